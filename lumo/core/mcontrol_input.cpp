// MControl: drawing order and the routing of mouse, wheel, key and timer
// events down the control tree. The window-level rules (which top-level
// control is hovered, pressed, captured, focused) are in
// paint_manager_input.cpp, with the table of what each reports.
//
// Inside a control, per event:
//   move        hover child keeps the move while it contains the point, or
//               while this control holds a press (pressedInside); else all
//               children see it and the last one that reacts and contains
//               the point becomes the hover child
//   press       the last visible, enabled, responding child under the point
//               becomes the hover child and takes the press; with none, this
//               control takes it and the focus
//   release     clears pressedInside; to the hover child, else to this control
//   dbl click   to the hover child (as a press when its dblClk is 0); else
//               to this control, as a press when its own dblClk is 0
//   wheel       hover child under the point, else this control, else the
//               first child under the point that handles it
//   key         down the chain of focused children; at the deepest level the
//               hover child, this control, then the first child that handles it
//
// Sections: drawing · mouse move · buttons · wheel · keys · timer
#include <windows.h>

#include "lumo/core/mcontrol.h"
#include "lumo/core/paint_manager.h"

// ---- drawing -------------------------------------------------------------------

void MControl::Draw(HDC& hdc, CRect clip) {
  if (!visible_ || !rect_.Intersects(clip)) return;
  // A look cached at another display scale would be blurred or cut.
  if (cache_.IsValid() && cache_.Scale().dpi != CurrentPaintScale().dpi) update_ = 0;
  for (size_t i = 0; i < areas_.items.size(); ++i) {
    MControl* area = areas_.items[i];
    if (area->GetRect().Intersects(rect_)) area->Draw(hdc, clip);
  }
  DrawControl(hdc, clip);
  DrawSubControls(hdc, clip);
}

CPoint MControl::ChildPoint(const MControl* child, CPoint point, CPoint shifted) {
  const unsigned id = child->GetControlID();
  return id == 1 || id == 2 ? point : shifted;
}

// ---- mouse move ----------------------------------------------------------------

int MControl::OnMouseMove(unsigned flags, CPoint point) {
  if (!visible_ || !response_) return 0;
  CPoint shifted = point;
  OnMousePointChange(shifted);

  if (hover_child_) {
    const CPoint p = ChildPoint(hover_child_, point, shifted);
    if ((hover_child_->PtInRect(p) && hover_child_->OnCheckMouseResponse(flags, p)) ||
        pressed_inside_) {
      return hover_child_->OnMouseMove(flags, p);
    }
  }
  MControl* old_hover = hover_child_;
  hover_child_ = nullptr;

  if (!tooltip_.empty() && rect_.PtInRect(point) && OnCheckMouseResponse(flags, point) && manager_ &&
      manager_->GetTooltipCtrlID() != static_cast<int>(id_)) {
    manager_->SetTooltip(tooltip_.c_str(), rect_);
    manager_->SetTooltipCtrlID(static_cast<int>(id_));
  }

  OnControlSetCursor(flags, point);
  int result = OnControlMouseMove(flags, point);
  if (pressed_inside_) return result;

  for (size_t i = 0; i < children_.items.size(); ++i) {
    MControl* child = children_.items[i];
    const CPoint p = ChildPoint(child, point, shifted);
    if (child->OnMouseMove(flags, p) && child->PtInRect(p)) {
      hover_child_ = child;
      result = 1;
    }
  }
  return hover_child_ || old_hover ? 1 : result;
}

// ---- buttons -------------------------------------------------------------------

int MControl::OnLButtonDown(unsigned flags, CPoint point) { return RouteButtonDown(Button::kLeft, flags, point); }
int MControl::OnRButtonDown(unsigned flags, CPoint point) { return RouteButtonDown(Button::kRight, flags, point); }
int MControl::OnLButtonUp(unsigned flags, CPoint point) { return RouteButtonUp(Button::kLeft, flags, point); }
int MControl::OnRButtonUp(unsigned flags, CPoint point) { return RouteButtonUp(Button::kRight, flags, point); }
int MControl::OnLButtonDblClk(unsigned flags, CPoint point) { return RouteButtonDblClk(Button::kLeft, flags, point); }
int MControl::OnRButtonDblClk(unsigned flags, CPoint point) { return RouteButtonDblClk(Button::kRight, flags, point); }

int MControl::ControlButtonDown(Button button, unsigned flags, CPoint point) {
  return button == Button::kLeft ? OnControlLButtonDown(flags, point) : OnControlRButtonDown(flags, point);
}

int MControl::ChildButtonDown(Button button, MControl* child, unsigned flags, CPoint point) {
  return button == Button::kLeft ? child->OnLButtonDown(flags, point) : child->OnRButtonDown(flags, point);
}

int MControl::RouteButtonDown(Button button, unsigned flags, CPoint point) {
  if (!visible_ || !response_) return 0;
  CPoint shifted = point;
  OnMousePointChange(shifted);
  pressed_inside_ = rect_.PtInRect(point) ? 1 : 0;

  MControl* target = nullptr;
  for (MControl* child : children_.items) {
    if (child->PtInRect(ChildPoint(child, point, shifted)) && child->IsEnabled() && child->GetRresponse()) {
      target = child;
    }
  }
  hover_child_ = target;
  if (target) return ChildButtonDown(button, target, flags, ChildPoint(target, point, shifted));

  if (manager_ && manager_->GetFocusControl() != this) manager_->SetFocusControl(this);
  return ControlButtonDown(button, flags, point);
}

int MControl::RouteButtonUp(Button button, unsigned flags, CPoint point) {
  CPoint shifted = point;
  OnMousePointChange(shifted);
  pressed_inside_ = 0;
  if (hover_child_) {
    const CPoint p = ChildPoint(hover_child_, point, shifted);
    return button == Button::kLeft ? hover_child_->OnLButtonUp(flags, p) : hover_child_->OnRButtonUp(flags, p);
  }
  return button == Button::kLeft ? OnControlLButtonUp(flags, point) : OnControlRButtonUp(flags, point);
}

void MControl::OnPressLost() {
  pressed_inside_ = 0;
  if (hover_child_) {
    hover_child_->OnPressLost();
    return;
  }
  OnControlPressLost();
}

int MControl::RouteButtonDblClk(Button button, unsigned flags, CPoint point) {
  CPoint shifted = point;
  OnMousePointChange(shifted);
  pressed_inside_ = 0;
  if (hover_child_) {
    MControl* child = hover_child_;
    const CPoint p = ChildPoint(child, point, shifted);
    // A child that does not take double clicks sees a second press.
    if (!child->GetDblClk()) return ChildButtonDown(button, child, flags, p);
    return button == Button::kLeft ? child->OnLButtonDblClk(flags, p) : child->OnRButtonDblClk(flags, p);
  }
  if (!dbl_clk_) return ControlButtonDown(button, flags, point);
  return button == Button::kLeft ? OnControlLButtonDblClk(flags, point) : OnControlRButtonDblClk(flags, point);
}

// ---- wheel ---------------------------------------------------------------------

int MControl::OnScroll(int bar, unsigned down, CPoint point) {
  if (!visible_ || !response_ || !enabled_) return 0;
  CPoint shifted = point;
  OnMousePointChange(shifted);
  if (hover_child_) {
    const CPoint p = ChildPoint(hover_child_, point, shifted);
    if (hover_child_->PtInRect(p) && hover_child_->OnCheckMouseResponse(0, p)) {
      return hover_child_->OnScroll(bar, down, p);
    }
  }
  if (!rect_.PtInRect(point)) return 0;
  if (OnControlScroll(bar, down, point)) return 1;
  for (size_t i = 0; i < children_.items.size(); ++i) {
    MControl* child = children_.items[i];
    const CPoint p = ChildPoint(child, point, shifted);
    if (child->PtInRect(p) && child->OnScroll(bar, down, p)) return 1;
  }
  return 0;
}

// ---- keys ----------------------------------------------------------------------

int MControl::OnKeyDown(unsigned vk, unsigned repeat, unsigned modifiers) {
  if (!visible_ || !response_) return 0;
  MControl* focused_child = nullptr;
  for (MControl* child : children_.items) {
    if (child->IsFocused()) {
      focused_child = child;
      break;
    }
  }
  if (focused_child) return focused_child->OnKeyDown(vk, repeat, modifiers);

  if (hover_child_ && hover_child_->OnKeyDown(vk, repeat, modifiers)) return 1;
  if (OnControlKeyDown(vk, repeat, modifiers)) return 1;
  for (size_t i = 0; i < children_.items.size(); ++i) {
    if (children_.items[i]->OnKeyDown(vk, repeat, modifiers)) return 1;
  }
  return 0;
}

// ---- timer ---------------------------------------------------------------------

int MControl::OnTimer() {
  int result = OnControlTimer();
  for (size_t i = 0; i < children_.items.size(); ++i) {
    MControl* child = children_.items[i];
    if (child->IsRunTimer() && child->IsVisible() && child->OnTimer()) result = 1;
  }
  return result ? 1 : 0;
}
