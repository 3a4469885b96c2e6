// CGifPicture: an animated GIF from the window's image cache, advanced one
// frame every fifth periodic tick (the picture must be registered for the
// window's ticks), optionally only while the mouse is over it.
#pragma once
#include "lumo/core/mcontrol_font.h"

class LUMO_API CGifPicture : public MControlFont {
 public:
  CGifPicture(MObject* parent, unsigned id, CRect rect, int visible, int enabled);

  // Takes the image and counts its animation frames; returns 0.
  int SetImage(const wchar_t* file, int count) override;
  using MControlFont::SetImage;
  // Only for animations (more than one frame): shows `frame` and runs or stops.
  int SetRunState(int run, int frame);
  void SetMouseMoveActive(bool on) { mouse_active_ = on; }
  int GetFrameCount() const { return frames_; }
  int GetCurrentFrame() const { return current_; }
  int IsRunning() const { return running_; }

  void DrawControl(HDC& hdc, CRect clip) override;
  int OnControlTimer() override;
  int OnControlMouseMove(unsigned flags, CPoint point) override;
  int OnControlLButtonDown(unsigned flags, CPoint point) override;
  int OnControlLButtonUp(unsigned flags, CPoint point) override;

 private:
  static constexpr int kTicksPerFrame = 5;

  int frames_ = 0;
  int current_ = 0;
  int ticks_ = 0;
  int running_ = 0;
  bool mouse_active_ = false;
  bool inside_ = false;
  bool pressing_ = false;
};
