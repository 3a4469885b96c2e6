// DownloadButton: a push button that becomes a progress bar with the
// percentage while a download runs, and a plain button again when the
// progress returns to 0.
#pragma once
#include "lumo/controls/button.h"

class LUMO_API DownloadButton : public MButton {
 public:
  DownloadButton(MObject* parent, unsigned id, CRect rect, const wchar_t* title, int visible, int enabled);

  // Percent; 0 (or less) means no download. Repaints when it changed.
  void SetDownloadProcess(int percent);
  int GetDownloadProcess() const { return percent_; }

 protected:
  void RenderLook(LookColumn& column) override;

 private:
  // Strip frame 0 over the button, frame 1 over the part done, the percentage.
  void RenderProgress(LookColumn& column);

  int percent_ = 0;
};
