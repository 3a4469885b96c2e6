// UpgradeButton: a push button that can carry a red "1" badge at its
// top-right corner, meaning that an update is available.
#pragma once
#include "lumo/controls/button.h"

class LUMO_API UpgradeButton : public MButton {
 public:
  static constexpr int kBadgeSize = 16;
  static constexpr int kBadgeFontSize = 8;

  UpgradeButton(MObject* parent, unsigned id, CRect rect, const wchar_t* title, int visible, int enabled);

  // 0: no update; any other value shows the badge. Repaints when it changed.
  void SetUpgradeStatus(int status);
  int GetUpgradeStatus() const { return status_; }

 protected:
  void RenderLook(LookColumn& column) override;

 private:
  int status_ = 0;
};
