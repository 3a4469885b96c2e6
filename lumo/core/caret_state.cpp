/*
 * Keeps a blinking rectangle in step with the system caret. Create gives the rectangle its size,
 * SetPos moves it and records the edit, OnTimer flips drawn_, and Draw fills it only while shown_
 * and drawn_ are both set. Show, SetPos and OnTimer merely invalidate the area and leave the
 * painting to Draw.
 */
#include "lumo/core/caret_state.h"

#include "lumo/core/mcontrol_font.h"
#include "lumo/core/render/render.h"

void CaretState::Invalidate(const CRect& rect) {
  if (window_ && !rect.IsRectEmpty()) ::InvalidateRect(window_, &rect, FALSE);
}

void CaretState::Show(int show) {
  // A repeated request leaves the running timer alone, so the blink rhythm is not restarted.
  if ((show != 0) == shown_) return;
  shown_ = show != 0;
  if (shown_) {
    if (window_) ::SetTimer(window_, kBlinkTimer, GetCaretBlinkTime(), nullptr);
    if (!drawn_) {
      Invalidate(rect_);
      drawn_ = true;
    }
    return;
  }
  if (window_) ::KillTimer(window_, kBlinkTimer);
  if (drawn_) Invalidate(rect_);
}

bool CaretState::Create(HBITMAP bitmap, int width, int height) {
  rect_.right = rect_.left + width;
  rect_.bottom = rect_.top + height;
  return window_ && ::CreateCaret(window_, bitmap, width, height);
}

void CaretState::SetPos(MControlFont* object, int x, int y) {
  // Both places need repainting, and the size set by Create carries over.
  const CRect old = rect_;
  ::SetCaretPos(x, y);
  rect_ = CRect(x, y, x + old.Width(), y + old.Height());
  object_ = object;
  Invalidate(old);
  Invalidate(rect_);
}

bool CaretState::OnTimer(UINT_PTR id) {
  if (id != kBlinkTimer) return false;
  drawn_ = !drawn_;
  Invalidate(rect_);
  return true;
}

void CaretState::Draw(HDC hdc, const CRect& clip) {
  if (!object_ || !object_->IsFocused() || !window_ || GetFocus() != window_) {
    ::KillTimer(window_, kBlinkTimer);
    if (drawn_) Invalidate(rect_);
    drawn_ = false;
    return;
  }
  if (!drawn_ || !shown_) return;
  const CRect r = rect_.Intersect(clip);
  if (r.IsRectEmpty()) return;
  const Gdiplus::ARGB colour = object_->GetTextColor().GetValue();
  // Alpha becomes 0xFE whatever the text colour carries: 0xFF102030 is drawn as 0xFE102030.
  MRender::DrawColor(hdc, r, (colour & 0x00FFFFFFu) | 0xFE000000u);
}

void CaretState::Stop() {
  if (window_) ::KillTimer(window_, kBlinkTimer);
  shown_ = false;
  drawn_ = false;
}
