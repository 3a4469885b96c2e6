/*
 * Runs the push-button state machine and draws its looks. Mouse handlers move state_ through
 * ChangeState, call the virtual hooks and send the pressed and clicked notifications; the keyboard
 * handler sends the same ones without touching state_. DrawControl has RenderLook draw four
 * columns, whose indexes equal the State values, and shows the one ShownLook names. CImageButton
 * replaces the drawing and uses the hover hook to show its title in a bubble.
 */
#include "lumo/controls/button.h"

#include <oleacc.h>

#include "lumo/controls/control_canvas.h"
#include "lumo/controls/picture_image.h"
#include "lumo/core/manager.h"
#include "lumo/core/notify_codes.h"
#include "lumo/core/paint_manager.h"
#include "lumo/core/render/render.h"
#include "lumo/core/render/skin_paths.h"
#include "lumo/core/control_registry.h"

LUMO_REGISTER_CONTROL(MButton, MakeTitledControl);
LUMO_REGISTER_CONTROL(CImageButton, MakeTitledControl);

MButton::MButton(MObject* parent, unsigned id, CRect rect, const wchar_t* title, int visible, int enabled)
    : MControlFont(parent, id, rect, title, visible, enabled, 1) {
  h_align_ = 1;
  tab_stop_ = 1;
  // Set directly, since nothing has been drawn yet that would need a repaint.
  if (!enabled) state_ = kDisabled;
}

MButton::~MButton() = default;

int MButton::SetIconImage(const wchar_t* file, int count) {
  // A failed load returns before icon_count_ changes and without a repaint.
  if (!LoadIconStrip(file, count, &icon_, &icon_width_, &icon_height_)) return 0;
  icon_count_ = count;
  if (visible_) UpdateControl(1, 0);
  return 1;
}

void MButton::SetFrameSize(int corner) { corner_ = corner; }

void MButton::SetTextRect(CRect rect) { text_rect_ = rect; }

bool MButton::ChangeState(int state) {
  if (state == state_) return false;
  // The state is stored even while the button is hidden; only the repaint is left out.
  state_ = state;
  if (visible_) UpdateControl(0, 0);
  return true;
}

int MButton::OnControlMouseMove(unsigned, CPoint point) {
  // Moves are ignored while pressed, so dragging outside keeps the pressed look until the release
  // decides.
  if (!enabled_ || state_ == kPressed) return 0;
  const bool inside = rect_.PtInRect(point);
  SetCursorEx(inside ? L"hand" : L"arrow");
  // The hook runs only when the state changes, not on each move within the button.
  if (!ChangeState(inside ? kHover : kNormal)) return 0;
  OnHoverChanged();
  return 1;
}

int MButton::OnControlLButtonDown(unsigned, CPoint point) {
  if (!enabled_ || !rect_.PtInRect(point)) return 0;
  SetCursorEx(L"hand");
  ChangeState(kPressed);
  OnPressed();
  SendMessageW(NotifyPressed, 0, 0);
  return 1;
}

int MButton::OnControlLButtonUp(unsigned, CPoint point) {
  if (!enabled_) return 0;
  const bool inside = rect_.PtInRect(point);
  // Read before ChangeState overwrites the state. A release inside without an earlier press is no
  // click, yet OnReleased still runs, with false.
  const bool clicked = inside && state_ == kPressed;
  ChangeState(inside ? kHover : kNormal);
  OnReleased(clicked);
  if (clicked) SendMessageW(NotifyClicked, 0, 0);
  return clicked ? 1 : 0;
}

// Keeps the mouse's order of hooks and notifications: pressed, released, clicked. Any modifier, or
// a missing focus, leaves the key unhandled.
int MButton::OnControlKeyDown(unsigned vk, unsigned, unsigned modifiers) {
  if ((vk != VK_SPACE && vk != VK_RETURN) || modifiers != 0 || !enabled_ || !IsFocusControl()) return 0;
  OnPressed();
  SendMessageW(NotifyPressed, 0, 0);
  OnReleased(true);
  SendMessageW(NotifyClicked, 0, 0);
  return 1;
}

long MButton::AccessibleRole() const { return ROLE_SYSTEM_PUSHBUTTON; }

void MButton::SetControlEnabled(int enabled) {
  MControlFont::SetControlEnabled(enabled);
  // Enabling starts from normal even under the pointer; the next mouse move brings the hover look.
  state_ = enabled ? kNormal : kDisabled;
}

void MButton::DrawControl(HDC& hdc, CRect) {
  DrawLookColumns(*this, hdc, 4, ShownLook(), [this](LookColumn& column) { RenderLook(column); });
}

void MButton::RenderLook(LookColumn& column) {
  // A strip with fewer frames repeats its last one: with three frames, the disabled look (3) uses
  // frame 2.
  const int frame = column.index < frame_count_ ? column.index : frame_count_ - 1;
  DrawStripFrame(column.g, image_, frame_width_, frame_height_, frame, column.box, corner_);
  if (icon_) DrawIcon(column, column.index, 0, 0);
  CRect box = column.box;
  if (!text_rect_.IsRectEmpty()) {
    box = text_rect_;
    // The title box is relative to the control, so it is shifted to the column being drawn.
    box.OffsetRect(column.box.left, column.box.top);
  }
  // The pressed look sinks its title by one pixel.
  if (column.index == kPressed) box.OffsetRect(1, 1);
  const Gdiplus::Color colour = column.index == kDisabled ? Gdiplus::Color(0xFF808080) : text_colour_;
  DrawControlText(column.g, *this, DisplayTitle(), ToRectF(box), colour, Gdiplus::StringAlignmentCenter,
                  Gdiplus::StringAlignmentCenter);
}

void MButton::DrawIcon(LookColumn& column, int frame, int dx, int dy) {
  // Centred by the size difference: a 24-pixel icon in a 100-pixel column starts 38 pixels in,
  // before dx is added.
  const int x = column.box.left + (column.box.Width() - icon_width_) / 2 + dx;
  const int y = column.box.top + (column.box.Height() - icon_height_) / 2 + dy;
  DrawStripFrameAt(column.g, icon_.get(), icon_width_, icon_height_, frame < icon_count_ ? frame : icon_count_ - 1,
                   x, y);
}

// ---- CImageButton ------------------------------------------------------------

CImageButton::CImageButton(MObject* parent, unsigned id, CRect rect, const wchar_t* title, int visible,
                           int enabled)
    : MButton(parent, id, rect, title, visible, enabled) {}

// The strip frame is placed at the column's corner and no title is drawn; the title serves the
// bubble instead.
void CImageButton::RenderLook(LookColumn& column) {
  const int frame = column.index < frame_count_ ? column.index : frame_count_ - 1;
  DrawStripFrameAt(column.g, image_, frame_width_, frame_height_, frame, column.box.left, column.box.top);
  // The skin's icons sit slightly right of and above the centre.
  if (icon_) DrawIcon(column, 0, 2, -4);
}

void CImageButton::OnHoverChanged() {
  if (bubble_mode_ == AirBladderModeNone || title_.empty() || !manager_) return;
  // The hook also runs when the pointer leaves, and that call hides the bubble.
  if (state_ != kHover) {
    manager_->ShowAirBladder(0, static_cast<int>(id_));
    return;
  }
  // The anchor is the middle of the chosen edge: top 10 and bottom 40 give 25. It is converted
  // because the bubble expects screen coordinates.
  POINT anchor{bubble_mode_ == AirBladderModeRight ? rect_.right : rect_.left, (rect_.top + rect_.bottom) / 2};
  ::ClientToScreen(manager_->GetPaintWnd(), &anchor);
  // Text and place are set before showing, so the bubble does not appear with its previous
  // content.
  manager_->SetAirBladderMsg(title_.c_str(), anchor, AirBladderTypeButton, bubble_mode_);
  manager_->ShowAirBladder(1, static_cast<int>(id_));
}
