/*
 * Draws and drives a captioned two-state box and a radio variant whose checking clears the rest of
 * its group. The mouse handlers and check setters all settle on one number, state_, which joins
 * the check with the pointer look and picks the column to paint. A click runs press, release,
 * OnClicked, repaint and then the notifications, so a listener reads the new check.
 */
#include "lumo/controls/check_button.h"

#include <oleacc.h>

#include "lumo/controls/control_canvas.h"
#include "lumo/controls/sibling_group.h"
#include "lumo/core/control_registry.h"
#include "lumo/core/notify_codes.h"
#include "lumo/core/render/render.h"

LUMO_REGISTER_CONTROL(CCheckButton, MakeTitledControl);
LUMO_REGISTER_CONTROL(CRadioButton, MakeTitledControl);

namespace {
// kChecked is an offset added to one of the four looks: checked and hovered is 4 + 1 = 5, checked
// and disabled 4 + 3 = 7.
enum { kNormal = 0, kHover = 1, kPressed = 2, kDisabled = 3, kChecked = 4 };
}

CCheckButton::CCheckButton(MObject* parent, unsigned id, CRect rect, const wchar_t* title, int visible,
                           int enabled)
    : MControlFont(parent, id, rect, title, visible, enabled, 1) {
  tab_stop_ = 1;
  frame_count_ = 8;
  v_align_ = 4;
  state_ = RestingState();
}

int CCheckButton::RestingState() const { return (check_ ? kChecked : 0) + (enabled_ ? kNormal : kDisabled); }

int CCheckButton::SetCheck(int check) {
  if (!enabled_) return check_;
  const int old_state = state_;
  check_ = check ? 1 : 0;
  // RestingState drops any hover or pressed look, so a hovered empty box goes from 1 to 4 when
  // checked; an unchanged number needs no repaint.
  state_ = RestingState();
  if (state_ != old_state && visible_) UpdateControl(0, 0);
  return check_;
}

int CCheckButton::SetControlFocus(int focus) {
  if (!focus) MControlFont::SetControlFocus(0);
  if (!visible_ || !enabled_) return 0;
  keyboard_focus_ = focus ? 1 : 0;
  focused_ = keyboard_focus_;
  UpdateControl(1, 0);
  return 1;
}

int CCheckButton::OnControlMouseMove(unsigned, CPoint point) {
  if (!enabled_ || pressing_) return 0;
  const int state = (check_ ? kChecked : 0) + (rect_.PtInRect(point) ? kHover : kNormal);
  if (state == state_) return 0;
  state_ = state;
  if (visible_) UpdateControl(0, 0);
  return 1;
}

int CCheckButton::OnControlLButtonDown(unsigned, CPoint point) {
  if (!enabled_ || !rect_.PtInRect(point)) return 0;
  pressing_ = 1;
  state_ = (check_ ? kChecked : 0) + kPressed;
  if (visible_) UpdateControl(0, 0);
  return 1;
}

int CCheckButton::OnControlLButtonUp(unsigned, CPoint point) {
  if (!enabled_) return 0;
  const bool inside = rect_.PtInRect(point);
  const bool clicked = inside && pressing_;
  pressing_ = 0;
  // Has to run before state_ is computed, since the look is built from the new check. A release
  // without a press inside only refreshes the hover look.
  if (clicked) OnClicked();
  state_ = (check_ ? kChecked : 0) + (inside ? kHover : kNormal);
  if (visible_) UpdateControl(0, 0);
  if (clicked) NotifyAccessible(EVENT_OBJECT_STATECHANGE);
  if (clicked) SendMessageW(NotifyClicked, 0, 0);
  return clicked ? 1 : 0;
}

void CCheckButton::OnClicked() { check_ = !check_; }

int CCheckButton::OnControlKeyDown(unsigned vk, unsigned, unsigned modifiers) {
  if ((vk != VK_SPACE && vk != VK_RETURN) || modifiers != 0 || !keyboard_focus_) return 0;
  OnSpace();
  return 1;
}

void CCheckButton::OnSpace() {
  SetCheck(!check_);
  NotifyAccessible(EVENT_OBJECT_STATECHANGE);
  SendMessageW(NotifyCheckKey, 0, check_);
  // The page stores and posts as for a click.
  SendMessageW(NotifyClicked, 0, 0);
}

long CCheckButton::AccessibleRole() const { return ROLE_SYSTEM_CHECKBUTTON; }

long CCheckButton::AccessibleState() const {
  return MControlFont::AccessibleState() | (check_ ? STATE_SYSTEM_CHECKED : 0);
}

void CCheckButton::SetControlEnabled(int enabled) {
  MControlFont::SetControlEnabled(enabled);
  state_ = RestingState();
}

void CCheckButton::DrawControl(HDC& hdc, CRect) {
  DrawLookColumns(*this, hdc, 8, state_, [this](LookColumn& column) { RenderLook(column); });
}

void CCheckButton::RenderLook(LookColumn& column) {
  // A strip with fewer frames than looks repeats its last one: with 4 frames, look 5 draws frame
  // 3.
  const int frame = column.index < frame_count_ ? column.index : frame_count_ - 1;
  const int top = column.box.top + (column.box.Height() - frame_height_) / 2;
  DrawStripFrameAt(column.g, image_, frame_width_, frame_height_, frame, column.box.left, top);
  if (title_.empty()) return;
  // GDI+ may still hold queued drawing; it must reach the surface before GDI writes the text, or
  // the two could land in the wrong order.
  column.g.Flush(Gdiplus::FlushIntentionSync);
  CRect box(column.box.left + frame_width_ + 8, top, column.box.right, top + frame_height_);
  // With no frame height the box above would be empty, so the text takes the whole column, 8
  // pixels in from the left.
  if (frame_height_ <= 0) box = CRect(column.box.left + 8, column.box.top, column.box.right, column.box.bottom);
  const bool grey = column.index == kDisabled || column.index == kChecked + kDisabled;
  MRender::DrawTextW(column.dc, box, title_.c_str(), grey ? 0x808080 : ColorRefFromArgb(text_colour_.GetValue()),
                     GetGDIFont(), h_align_ | v_align_ | DT_SINGLELINE | DT_WORD_ELLIPSIS);
}

// ---- CRadioButton ------------------------------------------------------------

CRadioButton::CRadioButton(MObject* parent, unsigned id, CRect rect, const wchar_t* title, int visible,
                           int enabled)
    : CCheckButton(parent, id, rect, title, visible, enabled) {}

int CRadioButton::SetCheck(int check) {
  const int value = check ? 1 : 0;
  if (value == check_) return check_;
  check_ = value;
  state_ = RestingState();
  ResetGroupCheck();
  if (visible_) UpdateControl(0, 0);
  return check_;
}

void CRadioButton::SetControlCheck(int check) {
  check_ = check ? 1 : 0;
  state_ = RestingState();
  if (visible_) UpdateControl(0, 0);
}

// No step here skips this button, so GroupSiblings has to leave it out, or the button just checked
// would be cleared. Buttons without a group name share the empty one and so form a group together.
int CRadioButton::ResetGroupCheck() {
  if (!parent_) return 0;
  for (MControl* sibling : GroupSiblings(*this)) {
    if (!sibling->IsClass(GetClassNameW())) continue;
    auto* radio = dynamic_cast<CRadioButton*>(sibling);
    if (!radio || radio->group_ != group_ || !radio->check_) continue;
    // The fields are written directly: SetCheck(0) on the sibling would start this walk again from
    // there and clear the button just checked.
    radio->check_ = 0;
    radio->state_ = radio->enabled_ ? kNormal : kDisabled;
    if (radio->visible_) radio->UpdateControl(0, 0);
  }
  return 1;
}

// Sets instead of toggling, so a click on a checked button leaves it checked; the release handler
// computes the look afterwards.
void CRadioButton::OnClicked() {
  check_ = 1;
  ResetGroupCheck();
}

long CRadioButton::AccessibleRole() const { return ROLE_SYSTEM_RADIOBUTTON; }

void CRadioButton::OnSpace() {
  SetCheck(1);
  NotifyAccessible(EVENT_OBJECT_STATECHANGE);
  SendMessageW(NotifyCheckKey, 0, 1);
  SendMessageW(NotifyClicked, 0, 0);
}
