// The transient message and progress box a window draws over its controls:
// a message holds for 3 s then fades; a progress bar animates toward its
// target and fades once it reaches 100. Driven by window timers 66 (hold),
// 88 (fade) and 99 (progress) of the owning window.
#pragma once
#include <windows.h>
#include <gdiplus.h>

#include <string>

#include "lumo/core/geometry.h"
#include "lumo/core/lumo_api.h"
#include "lumo/core/paint_enums.h"

class LUMO_API MessageOverlay {
 public:
  static constexpr UINT_PTR kHoldTimer = 66;
  static constexpr UINT_PTR kFadeTimer = 88;
  static constexpr UINT_PTR kProgressTimer = 99;

  void Attach(HWND window) { window_ = window; }
  // Shows the text at full opacity now and starts the 3 s hold.
  void SetMessage(const std::wstring& text, CRect rect, MsgLevel level);
  // Moves the bar toward percent; an empty rect means the bottom strip of client.
  void SetProgress(int percent, const std::wstring& text, CRect rect, const CRect& client);
  // Handles the overlay's own timer ids; false for any other id.
  bool OnTimer(UINT_PTR id);
  // Stops the overlay's timers (the window is going away).
  void Stop();

  bool IsShown() const { return alpha_ > 10 && !text_.empty(); }
  void Draw(HDC hdc, Gdiplus::FontFamily* family) const;

  int Alpha() const { return alpha_; }
  int Progress() const { return progress_; }
  int Target() const { return target_; }
  CRect Rect() const { return rect_; }
  MsgLevel Level() const { return level_; }

 private:
  void StartTimer(UINT_PTR id, UINT ms);
  void StopTimer(UINT_PTR id);
  void Invalidate(const RECT* rect);

  HWND window_ = nullptr;
  std::wstring text_;
  MsgLevel level_ = MsgInfo;
  int alpha_ = 0;
  int progress_ = 0;
  int target_ = 0;
  CRect rect_;
};
