/*
 * Converts between a level and a row of segments: SegmentRect gives the place of a segment for
 * drawing, LevelAt the level under the mouse. Mouse and keys both end in Choose, which stores
 * through SetLevel and then notifies the parent, while a direct SetLevel stays silent. The level
 * stays within 0 and the maximum, and the maximum is never below 1, which the divisions in
 * SegmentRect rely on.
 */
#include "lumo/controls/level_ctrl.h"

#include <algorithm>

#include "lumo/controls/control_canvas.h"
#include "lumo/core/control_registry.h"
#include "lumo/core/manager.h"
#include "lumo/core/notify_codes.h"

LUMO_REGISTER_CONTROL(MLevelCtrl, MakePlainControl);

namespace {
// Without a skin strip the segments are drawn flat in the skin's colours.
constexpr Gdiplus::ARGB kUnlitFill = 0xFF262C36;
constexpr Gdiplus::ARGB kDisabledFill = 0xFF4A525E;
constexpr int kCorner = 2;
}  // namespace

MLevelCtrl::MLevelCtrl(MObject* parent, unsigned id, CRect rect, int visible, int enabled)
    : MControlFont(parent, id, rect, L"", visible, enabled, 1) {
  frame_count_ = 3;
}

void MLevelCtrl::SetLevel(int level) {
  level = std::clamp(level, 0, maximum_);
  if (level == level_) return;
  level_ = level;
  if (visible_) UpdateControl(1, 0);
}

void MLevelCtrl::SetMaxLevel(int maximum) {
  maximum_ = std::max(1, maximum);
  level_ = std::min(level_, maximum_);
  // Repaints even when the level stayed the same, because the segment widths depend on the
  // maximum.
  if (visible_) UpdateControl(1, 0);
}

CRect MLevelCtrl::SegmentRect(int index) const {
  const int width = rect_.Width();
  // Multiplying before dividing spreads the leftover pixels. With width 103 and maximum 5 the
  // segments start at 0, 20, 41, 61 and 82, and the last one, which has no gap, ends exactly at
  // 103.
  const int left = rect_.left + width * index / maximum_;
  const int right = rect_.left + width * (index + 1) / maximum_ - (index + 1 < maximum_ ? kGap : 0);
  // When a segment is narrower than the gap, right would fall before left; the maximum makes it
  // empty instead of negative.
  return CRect(left, rect_.top, std::max(left, right), rect_.bottom);
}

int MLevelCtrl::LevelAt(int x) const {
  if (x < rect_.left) return 0;
  if (rect_.Width() <= 0) return maximum_;
  // With width 100 and maximum 5, offsets 0 to 19 give 1 and 20 gives 2, while 150 would give 8
  // and is cut to 5. The gap after a segment counts as part of it.
  return std::min(maximum_, static_cast<int>((x - rect_.left) * maximum_ / rect_.Width()) + 1);
}

void MLevelCtrl::Choose(int level) {
  // Clamping before the comparison means that a step past either end is no change and sends
  // nothing.
  level = std::clamp(level, 0, maximum_);
  if (level == level_) return;
  SetLevel(level);
  SendMessageW(NotifyClicked, static_cast<unsigned>(level_), 0);
}

int MLevelCtrl::SetControlFocus(int focus) {
  focused_ = focus && enabled_ ? 1 : 0;
  return focused_;
}

int MLevelCtrl::OnControlMouseMove(unsigned, CPoint point) {
  if (!enabled_ || !dragging_) return 0;
  // A drag is followed outside the row too, so pulling past the left edge reaches 0.
  Choose(LevelAt(point.x));
  return 1;
}

int MLevelCtrl::OnControlLButtonDown(unsigned, CPoint point) {
  if (!enabled_ || !rect_.PtInRect(point)) return 0;
  // The window hands the focus to the pressed control without telling it.
  focused_ = 1;
  dragging_ = 1;
  Choose(LevelAt(point.x));
  return 1;
}

int MLevelCtrl::OnControlLButtonUp(unsigned, CPoint) {
  // The result tells whether this release ended a drag begun here.
  const int was = dragging_;
  dragging_ = 0;
  return was;
}

void MLevelCtrl::OnControlPressLost() { dragging_ = 0; }

int MLevelCtrl::OnControlKeyDown(unsigned vk, unsigned, unsigned) {
  if (!focused_ || !enabled_) return 0;
  switch (vk) {
    case VK_LEFT:
    case VK_DOWN:
      // At level 0 this asks for -1, which Choose discards; the key still counts as handled.
      Choose(level_ - 1);
      return 1;
    case VK_RIGHT:
    case VK_UP:
      Choose(level_ + 1);
      return 1;
    case VK_HOME:
      Choose(0);
      return 1;
    case VK_END:
      Choose(maximum_);
      return 1;
    default:
      return 0;
  }
}

void MLevelCtrl::DrawControl(HDC& hdc, CRect) {
  DrawLookColumns(*this, hdc, 1, 0, [this](LookColumn& column) {
    const int lit = enabled_ ? kLit : kLitDisabled;
    for (int i = 0; i < maximum_; ++i) {
      CRect segment = SegmentRect(i);
      // SegmentRect works in window coordinates, so the segment is shifted to where this column's
      // box lies on the drawing surface.
      segment.OffsetRect(column.box.left - rect_.left, column.box.top - rect_.top);
      const int frame = i < level_ ? lit : kUnlit;
      if (image_) {
        // A strip with fewer frames uses its last one: with two frames, the disabled lit look
        // takes frame 1.
        DrawStripFrame(column.g, image_, frame_width_, frame_height_, std::min(frame, frame_count_ - 1), segment,
                       kCorner);
        continue;
      }
      const Gdiplus::ARGB fill =
          frame == kUnlit ? kUnlitFill : frame == kLit ? Manager::GetSelectColor() : kDisabledFill;
      Gdiplus::SolidBrush brush{Gdiplus::Color(fill)};
      column.g.FillRectangle(&brush, segment.left, segment.top, segment.Width(), segment.Height());
    }
  });
}
