/*
 * Runs one menu row: mouse events change state_, Look turns that state into a column number, and
 * DrawControl paints columns by that number. A press only arms the item through pressed_; the
 * release decides whether it was a click. Plain items notify on release, checkable ones at the
 * press. check_ outlives hovering and disabling, and StateFor derives the resting state from it.
 */
#include "lumo/controls/menu_item.h"

#include <algorithm>

#include "lumo/controls/control_canvas.h"
#include "lumo/core/control_registry.h"
#include "lumo/core/notify_codes.h"
#include "lumo/core/render/render.h"

LUMO_REGISTER_CONTROL(MenuItem, MakeTitledControl);

namespace {
// Looks of a checkable item beyond the four plain ones.
constexpr int kCheckedLook = 4;
// Columns and states are numbered apart: the state kCheckedHover is 6 but its column is 5, so Look
// has to translate.
constexpr int kCheckedHoverLook = 5;
}  // namespace

MenuItem::MenuItem(MObject* parent, unsigned id, CRect rect, const wchar_t* title, int visible, int enabled)
    : MControlFont(parent, id, rect, title, visible, enabled, 1) {
  frame_count_ = 3;
  v_align_ = 4;
  state_ = enabled ? kNormal : kDisabled;
}

// Sends no notification. The item must be made checkable first, or the call does nothing and
// returns 0.
int MenuItem::SetCheck(int check) {
  if (!checkable_) return 0;
  if (!enabled_) return check_;
  check_ = check ? 1 : 0;
  state_ = StateFor(false);
  UpdateControl(0, 0);
  return check_;
}

// A checked item at rest borrows kPressed, which Look then maps to column 4 rather than 2.
int MenuItem::StateFor(bool inside) const {
  if (checkable_ && check_) return inside ? kCheckedHover : kPressed;
  return inside ? kHover : kNormal;
}

int MenuItem::Look() const {
  if (!checkable_ || state_ == kDisabled) return state_;
  if (state_ == kCheckedHover) return kCheckedHoverLook;
  return state_ == kPressed ? kCheckedLook : state_;
}

bool MenuItem::ChangeState(int state) {
  if (state == state_) return false;
  state_ = state;
  UpdateControl(0, 0);
  return true;
}

int MenuItem::OnControlMouseMove(unsigned, CPoint point) {
  // While the button is held the look stays frozen, even if the pointer leaves the item.
  if (!enabled_ || pressed_ || separator_) return 0;
  return ChangeState(StateFor(rect_.PtInRect(point))) ? 1 : 0;
}

int MenuItem::OnControlLButtonDown(unsigned, CPoint point) {
  if (!enabled_ || separator_ || !rect_.PtInRect(point)) return 0;
  pressed_ = 1;
  if (checkable_) {
    ChangeState(check_ ? kCheckedHover : kHover);
    // Carries the check as it was before the release changes it: 0 for an item about to become
    // checked.
    SendMessageW(NotifyCheckKey, static_cast<unsigned>(check_), 1);
  } else {
    ChangeState(kPressed);
  }
  return 1;
}

int MenuItem::OnControlLButtonUp(unsigned, CPoint point) {
  if (!enabled_ || separator_) return 0;
  const bool inside = rect_.PtInRect(point);
  const bool clicked = inside && pressed_;
  pressed_ = 0;
  // With a group name a click can only check the item, so a second click leaves it checked. This
  // precedes StateFor, which reads check_.
  if (checkable_ && clicked) check_ = group_.empty() ? !check_ : 1;
  ChangeState(StateFor(inside));
  // Sent last, since a click makes MenuWnd close and its items may go with it; only a local is
  // read afterwards.
  if (clicked && !checkable_) SendMessageW(NotifyClicked, 0, 0);
  return clicked ? 1 : 0;
}

void MenuItem::SetControlEnabled(int enabled) {
  MControlFont::SetControlEnabled(enabled);
  // The pointer is taken to be outside, so a hover look returns only with the next mouse move.
  state_ = enabled ? StateFor(false) : kDisabled;
  UpdateControl(1, 0);
}

void MenuItem::DrawControl(HDC& hdc, CRect) {
  const int looks = separator_ ? 1 : checkable_ ? 6 : 4;
  DrawLookColumns(*this, hdc, looks, separator_ ? 0 : Look(), [this](LookColumn& column) {
    Gdiplus::Graphics& g = column.g;
    const CRect& box = column.box;
    if (separator_) {
      if (!image_) return;
      const int top = box.top + (box.Height() - frame_height_) / 2;
      // Tiles the image and crops the last piece: a box of 100 with frames of 30 gets 30, 30, 30
      // and 10. The step of at least 1 ends the loop even for a zero width.
      for (int x = box.left; x < box.right; x += std::max(frame_width_, 1)) {
        const int w = std::min(frame_width_, static_cast<int>(box.right) - x);
        MRender::DrawImagePart(g, image_, Gdiplus::Rect(x, top, w, frame_height_), 0, 0, w, frame_height_);
      }
      return;
    }
    const bool hover_look = checkable_ ? column.index == kHover || column.index == kCheckedHoverLook
                                       : column.index == kHover || column.index == kPressed;
    if (hover_look) {
      Gdiplus::SolidBrush fill(hover_colour_);
      g.FillRectangle(&fill, box.left + inset_, box.top, box.Width() - 2 * inset_, box.Height());
    }
    if (image_) {
      // Columns without a frame of their own, such as the checked ones of a four-frame strip, use
      // frame 0.
      const int frame = column.index < frame_count_ ? column.index : 0;
      DrawStripFrameAt(g, image_, frame_width_, frame_height_, frame, box.left + (indent_ - frame_width_) / 2,
                       box.top + (box.Height() - frame_height_) / 2);
    }
    const Gdiplus::Color colour(column.index == kDisabled ? 0xFE808080 : 0xFFFFFFFF);
    if (column.index >= kCheckedLook) {
      // The check mark sits in the indent, where a plain item has its icon.
      const Gdiplus::REAL cx = box.left + std::max(indent_, 12) / 2.0f;
      const Gdiplus::REAL cy = box.top + box.Height() / 2.0f;
      // The mark reaches 5 pixels to each side of cx, and the minimum of 12 keeps cx at 6 or more,
      // so it does not start left of the box.
      const Gdiplus::PointF mark[] = {{cx - 5, cy}, {cx - 1.5f, cy + 4}, {cx + 5, cy - 4}};
      Gdiplus::Pen pen(colour, 2.0f);
      g.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
      g.DrawLines(&pen, mark, 3);
      g.SetSmoothingMode(Gdiplus::SmoothingModeDefault);
    }
    const Gdiplus::RectF text(static_cast<Gdiplus::REAL>(box.left + indent_), static_cast<Gdiplus::REAL>(box.top),
                              static_cast<Gdiplus::REAL>(box.Width() - indent_), static_cast<Gdiplus::REAL>(box.Height()));
    DrawControlText(g, *this, title_, text, colour, Gdiplus::StringAlignmentNear, VerticalAlignment(v_align_));
  });
}
