/*
 * Turns a scroll range, position and page into a thumb rectangle, and mouse movement of that thumb
 * back into a position. The setters store their numbers and run Layout, which sizes and places the
 * thumb and may correct the position. Drags and clicks beside the thumb go through MoveRange,
 * which moves the rectangle first, derives the position from it and then notifies. Layout and
 * mouse code work along one axis through Start, End and Along, so the two concrete bars differ
 * just in axis, images and drawing.
 */
#include "lumo/controls/scroll.h"

#include <algorithm>

#include "lumo/controls/control_canvas.h"
#include "lumo/core/notify_codes.h"
#include "lumo/core/paint_manager.h"
#include "lumo/core/render/render.h"

namespace {
// A thumb never shrinks below this on short bars, so it stays grabbable.
constexpr int kMinThumb = 10;
// Length of the unstretched ends of the thumb and track images.
constexpr int kCap = 6;

// Multiplies before dividing, in 64 bits, so small fractions survive. A zero denominator gives 0,
// which covers a thumb that fills its bar and has no travel.
int Scale(long long value, long long numerator, long long denominator) {
  return denominator > 0 ? static_cast<int>(value * numerator / denominator) : 0;
}
}  // namespace

MScroll::MScroll(MObject* parent, unsigned id, CRect rect, int visible)
    : MControlFont(parent, id, rect, L"", visible, 1, 1) {}

int MScroll::SetScrollCurrentPos(int position) {
  position_ = position;
  SetRange();
  return 1;
}

int MScroll::SetScrollCurrentPosEx(int position) {
  position_ = position;
  SetRangeEx();
  return 1;
}

int MScroll::SetScrollMaxRange(int range) {
  range_ = range;
  // Page 0 makes Layout compute a page for the new range; a page set by the caller is kept.
  if (auto_page_) page_ = 0;
  SetRange();
  return 1;
}

int MScroll::SetScrollSize(int page, int step) {
  page_ = page;
  if (page) auto_page_ = 0;
  if (step) step_ = step;
  SetRange();
  return 1;
}

int MScroll::SetScrollInfo(int range, int position, int page, int step) {
  range_ = range;
  position_ = position;
  if (page) {
    page_ = page;
    auto_page_ = 0;
  }
  if (step) step_ = step;
  SetRange();
  return 1;
}

int MScroll::ScrollRow(int rows) {
  const int old = position_;
  // The upper bound is held at 0 or more because std::clamp needs its bounds in order.
  position_ = std::clamp(position_ + rows * step_, 0, std::max(range_, 0));
  SetRange();
  return position_ != old ? 1 : 0;
}

void MScroll::SetThumb(int start, int length) {
  thumb_ = IsVertical() ? CRect(rect_.left, start, rect_.right, start + length)
                        : CRect(start, rect_.top, start + length, rect_.bottom);
}

// Sizes the thumb from page and range, then places it by position / position_scale over the travel
// left beside it. SetRange and SetRangeEx differ in that scale alone.
int MScroll::Layout(int position_scale) {
  const int first = Start(rect_);
  const int last = End(rect_);
  const int length = last - first;
  if (page_ == 0) {
    // For a bar of 200, a range of 5000 gives a page of 500, while a range of 1500 gives 200.
    page_ = static_cast<long long>(length) * 10 < range_ ? range_ / 10 : length;
    auto_page_ = 1;
  }
  scrollable_ = page_ < range_ ? 1 : 0;
  // Leaves before the divisions by range_; the thumb then fills the bar.
  if (range_ <= 0 || length <= 0) {
    SetThumb(first, std::max(length, 0));
    return position_;
  }
  int thumb = static_cast<int>(static_cast<double>(page_) / range_ * length);
  // A computed thumb of 40 becomes 100 on a bar of 400 and 70 on a bar of 120. On a bar of 55 it
  // becomes 5, which the clamp raises to 10.
  if (thumb < 100) thumb = length - 50 > 100 ? 100 : length - 50;
  thumb = std::clamp(thumb, std::min(length, kMinThumb), length);
  const int travel = length - thumb;
  int start = first + (position_scale > 0 ? static_cast<int>(static_cast<double>(position_) / position_scale * travel) : 0);
  start = std::clamp(start, first, last);
  // A position past the end is pulled back with the thumb. With bar 400, thumb 100 and range 4000,
  // position 5000 puts the start at 375; it moves to 300 and the position becomes 4000.
  if (start + thumb > last) {
    start = last - thumb;
    position_ = Scale(start - first, range_, travel);
  }
  SetThumb(start, thumb);
  return position_;
}

int MScroll::SetRange() { return Layout(range_); }

// Here the thumb reaches the end at range minus bar length: with range 1000 and a bar of 400, at
// position 600.
int MScroll::SetRangeEx() { return Layout(range_ - (End(rect_) - Start(rect_))); }

int MScroll::MoveRange(int pixels) {
  if (pixels == 0) return 0;
  const int first = Start(rect_);
  const int last = End(rect_);
  const int start = Start(thumb_);
  const int length = End(thumb_) - start;
  // Limits the move to the room left on either side. The applied amount is returned, and dragging
  // relies on it.
  pixels = std::clamp(pixels, first - start, last - (start + length));
  if (pixels == 0) return 0;
  SetThumb(start + pixels, length);
  // With bar 400, thumb 100 and range 4000, a start 150 pixels in gives position 2000.
  position_ = Scale(start + pixels - first, range_, (last - first) - length);
  changing_ = 1;
  UpdateControl(1, 0);
  SendMessageW(NotifyScrolled, static_cast<unsigned>(position_), 0);
  changing_ = 0;
  return pixels;
}

void MScroll::SetControlRect(CRect rect) {
  MControlFont::SetControlRect(rect);
  SetRange();
}

int MScroll::OnControlMouseMove(unsigned, CPoint point) {
  if (!scrollable_ || !enabled_) return 0;
  if (thumb_state_ == 2) {
    // The anchor advances by the pixels applied, not those asked for. When the pointer overshoots
    // the end, the thumb waits until the pointer is back at the spot where it was gripped.
    anchor_ += MoveRange(Along(point) - anchor_);
    return 1;
  }
  const int over = rect_.PtInRect(point) ? 1 : 0;
  const int on_thumb = thumb_.PtInRect(point) ? 1 : 0;
  if (over == over_ && on_thumb == thumb_state_ && update_) return 0;
  over_ = over;
  thumb_state_ = on_thumb;
  UpdateControl(1, 0);
  return 1;
}

int MScroll::OnControlLButtonDown(unsigned, CPoint point) {
  if (!scrollable_ || !enabled_ || !rect_.PtInRect(point)) return 0;
  if (thumb_.PtInRect(point)) {
    thumb_state_ = 2;
    anchor_ = Along(point);
    UpdateControl(1, 0);
    return 1;
  }
  // Page size as a share of the bar: page 400 of range 4000 on a bar of 400 moves the thumb 40
  // pixels.
  const int page_pixels = Scale(End(rect_) - Start(rect_), page_, range_);
  return MoveRange(Along(point) < Start(thumb_) ? -page_pixels : page_pixels);
}

int MScroll::OnControlLButtonUp(unsigned, CPoint point) {
  if (!scrollable_ || !enabled_) return 0;
  anchor_ = -1;
  const int on_thumb = thumb_.PtInRect(point) ? 1 : 0;
  // State 2 matches neither result, so the end of a drag goes on to repaint.
  if (on_thumb == thumb_state_) return 0;
  thumb_state_ = on_thumb;
  UpdateControl(1, 0);
  return 1;
}

void MScroll::DrawControl(HDC& hdc, CRect) {
  DrawLookColumns(*this, hdc, 1, 0, [this](LookColumn& column) {
    if (scrollable_) DrawBar(column.g, column.box);
  });
}

// ---- CScrollVertical -----------------------------------------------------------

CScrollVertical::CScrollVertical(MObject* parent, unsigned id, CRect rect, int visible)
    : MScroll(parent, id, rect, visible) {}

void CScrollVertical::InitControl(PaintManager* manager) {
  if (!manager) return;
  if (manager->GetScrollVID()) {
    SetImage(manager->GetScrollVID(), L"PNG", 4);
  } else {
    SetImage(L"img_scroll_v.png", 1);
  }
}

void CScrollVertical::DrawBar(Gdiplus::Graphics& g, const CRect& box) {
  if (!image_) return;
  // Three frames side by side: track, thumb under the mouse, thumb.
  const int fw = static_cast<int>(image_->GetWidth()) / 3;
  const int fh = static_cast<int>(image_->GetHeight());
  MRender::DrawImageFrameMID(g, image_, box, 0, 0, fw, fh, 0, kCap, 0, kCap);
  CRect thumb = thumb_;
  // thumb_ shares the coordinates of rect_, so it is shifted to where the box lies on the drawing
  // surface.
  thumb.OffsetRect(box.left - rect_.left, box.top - rect_.top);
  // Frame 1 serves state 1; resting and dragged thumbs both use frame 2.
  MRender::DrawImageFrameMID(g, image_, thumb, (thumb_state_ == 1 ? 1 : 2) * fw, 0, fw, fh, 0, kCap, 0, kCap);
}

// ---- CScrollHorizontal -----------------------------------------------------------

CScrollHorizontal::CScrollHorizontal(MObject* parent, unsigned id, CRect rect, int visible)
    : MScroll(parent, id, rect, visible) {}

void CScrollHorizontal::InitControl(PaintManager* manager) {
  if (!manager) return;
  if (manager->GetScrollHID()) {
    SetImage(manager->GetScrollHID(), L"PNG", 4);
  } else {
    SetImage(L"img_scroll_h.png", 1);
  }
}

void CScrollHorizontal::DrawBar(Gdiplus::Graphics& g, const CRect& box) {
  const int middle = box.top + box.Height() / 2;
  Gdiplus::Pen track(Gdiplus::Color(0xC8141414), 1.0f);
  g.DrawLine(&track, box.left, middle, box.right - 1, middle);
  // The track line is drawn before this test, so it appears even without an image.
  if (!image_) return;
  // Four rows over the full width: track, thumb, under the mouse, dragged.
  const int w = static_cast<int>(image_->GetWidth());
  const int rh = static_cast<int>(image_->GetHeight()) / 4;
  CRect thumb = thumb_;
  thumb.OffsetRect(box.left - rect_.left, box.top - rect_.top);
  // States 0, 1 and 2 pick rows 1, 2 and 3. Row 0 is not used because the line above stands for
  // the track.
  MRender::DrawImageFrameMID(g, image_, thumb, 0, (thumb_state_ + 1) * rh, w, rh, kCap, 0, kCap, 0);
}
