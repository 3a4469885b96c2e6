// The blinking text caret that the windowless rich edit draws through its
// window: a rectangle painted in the edit's text colour while the edit has
// the focus, toggled by window timer 6553. The system caret follows it so
// input methods place their windows correctly.
#pragma once
#include <windows.h>

#include "lumo/core/geometry.h"
#include "lumo/core/lumo_api.h"

class MControlFont;

class LUMO_API CaretState {
 public:
  static constexpr UINT_PTR kBlinkTimer = 6553;

  void Attach(HWND window) { window_ = window; }
  void Show(int show);
  // Creates the system caret and takes its size.
  bool Create(HBITMAP bitmap, int width, int height);
  // Moves the caret (system caret too) for the edit that owns it.
  void SetPos(MControlFont* object, int x, int y);
  MControlFont* Object() const { return object_; }
  // The owning edit is going away.
  void Forget() { object_ = nullptr; }
  // Blink tick; false for any other id.
  bool OnTimer(UINT_PTR id);
  // Paints the caret into the back buffer when it is on; stops blinking
  // when its edit or the window has lost the focus.
  void Draw(HDC hdc, const CRect& clip);
  void Stop();

  bool IsDrawn() const { return drawn_; }
  bool IsShown() const { return shown_; }
  CRect Rect() const { return rect_; }

 private:
  void Invalidate(const CRect& rect);

  HWND window_ = nullptr;
  CRect rect_;
  bool drawn_ = false;
  bool shown_ = false;
  MControlFont* object_ = nullptr;
};
