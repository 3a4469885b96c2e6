// PaintManager: message dispatch and the routing of mouse and key input to
// the top-level controls. Inside a control the tree routing of
// mcontrol_input.cpp takes over.
//
// What the window-level state reports after each event. C is a top-level
// control under the point that is visible and responding and whose
// OnCheckMouseResponse accepts the point. "–" means unchanged.
//
// | event                                 | hover             | left pressed | captured | focus                      | who is told
// |---------------------------------------|-------------------|--------------|----------|----------------------------|------------------------------------------
// | move over C (tracking active)         | C (last in list)  | –            | –        | –                          | every top-level control gets the move
// | move over no control                  | null              | –            | –        | –                          | every top-level control (resets its look)
// | move while hover still holds point    | –                 | –            | –        | –                          | only hover
// | move, left pressed on C, point off C  | C                 | yes          | yes      | –                          | only C (it may drag past its edge)
// | move without mouse tracking           | null              | –            | –        | –                          | nobody
// | mouse leaves the window               | null (kept while  | –            | –        | –                          | hover gets a move to (-1,-1)
// |                                       |   left pressed)   |              |          |                            |
// | left down on C                        | C                 | yes          | yes      | C, or kept when inside C;  | C gets the press (down the tree)
// |                                       |                   |              |          |   a deeper child takes it  |
// | left down on no control               | null              | no           | no       | cleared                    | the window is dragged (when enabled)
// | left down on C that refuses the point | C                 | no           | no       | kept when inside C         | the window is dragged (when enabled)
// | left up                               | C while the point | no           | no       | –                          | C gets the release, inside or not
// |                                       |   is inside C     |              |          |                            |
// | left double click on C                | C while inside    | –            | –        | –                          | C gets it (a press when dblClk is 0)
// | right down / up / double click        | as left           | –            | as left  | as left                    | as left; no window drag, no drag-out
// | wheel, delta d                        | –                 | –            | –        | –                          | per step: hover, else first top-level
// |                                       |                   |              |          |                            |   control that handles it
// | key down                              | –                 | –            | –        | –                          | focus, else hover, else first top-level
// |                                       |                   |              |          |                            |   that handles it; Esc unhandled closes
// |                                       |                   |              |          |                            |   an owned window (dialog, drop-down)
// | Tab / Shift+Tab                       | –                 | –            | –        | next / previous tab stop   | old SetControlFocus(0), new (1); the
// |                                       |                   |              |          |   of the whole tree        |   focus mark shows until a press
// | window deactivated during a press     | null              | no           | no       | –                          | C gets a left up at (-1,-1)
// | press lost: window disabled, or       | –                 | no           | no       | –                          | C is told the press was lost
// |   capture taken by another window     |                   |              |          |                            |
// | window deactivated otherwise          | null              | –            | no       | –                          | hover gets a move to (-1,-1)
//
// Sections: dispatch · mouse · buttons · wheel and keys · activation · Tab

#include "lumo/core/accessible_window.h"
#include "lumo/core/mcontrol.h"
#include "lumo/core/mskin_window.h"
#include "lumo/core/paint_manager.h"

unsigned PaintManager::KeyModifiers() {
  unsigned modifiers = 0;
  if (GetKeyState(VK_SHIFT) & 0x8000) modifiers |= 0x10;
  if (GetKeyState(VK_CONTROL) & 0x8000) modifiers |= 0x11;
  if (GetKeyState(VK_MENU) & 0x8000) modifiers |= 0x12;
  return modifiers;
}

// ---- dispatch --------------------------------------------------------------------

LRESULT PaintManager::OnWindowMessage(UINT msg, WPARAM wparam, LPARAM lparam) {
  if (msg == TickMessage()) {
    RunTicks();
    return 1;
  }
  for (size_t i = 0; i < controls_.items.size(); ++i) {
    if (controls_.items[i]->OnWindowMessage(msg, wparam, lparam)) return 0;
  }
  const CPoint point = ToUnits(lparam);
  const auto flags = static_cast<unsigned>(wparam);
  switch (msg) {
    case WM_DPICHANGED:
      OnDpiChanged(HIWORD(wparam), *reinterpret_cast<const RECT*>(lparam));
      return 1;
    case WM_PAINT:
      return OnPaint();
    case WM_GETMINMAXINFO: {
      auto* info = reinterpret_cast<MINMAXINFO*>(lparam);
      if (min_size_.cx > 0) info->ptMinTrackSize.x = min_size_.cx;
      if (min_size_.cy > 0) info->ptMinTrackSize.y = min_size_.cy;
      if (max_size_.cx > 0) info->ptMaxTrackSize.x = info->ptMaxSize.x = max_size_.cx;
      if (max_size_.cy > 0) info->ptMaxTrackSize.y = info->ptMaxSize.y = max_size_.cy;
      return 1;
    }
    case WM_CREATE:
    case WM_DESTROY:
    case WM_SIZE:
    case WM_CHAR:
    case WM_MOUSEHOVER:
      return 1;
    case WM_NCDESTROY:
      DestroyData();
      return 1;
    case WM_NCACTIVATE:
      OnActivate(wparam != 0);
      return 1;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      OnKeyDown(static_cast<unsigned>(wparam));
      return 1;
    case WM_COMMAND:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC: {
      auto child = reinterpret_cast<HWND>(lparam);
      if (child && IsWindow(child) && IsChild(window_, child)) {
        return ::SendMessageW(child, msg + 0x2000, wparam, lparam);
      }
      return 0;
    }
    case WM_TIMER:
      OnTimer(wparam);
      return 0;
    case WM_MOUSEMOVE:
      OnMouseMove(flags, point);
      return 1;
    case WM_MOUSELEAVE:
      OnMouseLeave();
      return 1;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
      OnButtonDown(msg == WM_RBUTTONDOWN, flags, point);
      return 1;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
      OnButtonUp(msg == WM_RBUTTONUP, flags, point);
      return 1;
    case WM_CAPTURECHANGED:
      if (captured_ && reinterpret_cast<HWND>(lparam) != window_) OnPressLost();
      return 0;
    case WM_ENABLE:
      if (!wparam) OnPressLost();
      return 0;
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDBLCLK:
      OnButtonDblClk(msg == WM_RBUTTONDBLCLK, flags, point);
      return 1;
    case WM_MOUSEWHEEL:
      return OnMouseWheel(GET_KEYSTATE_WPARAM(wparam), GET_WHEEL_DELTA_WPARAM(wparam), point);
    case WM_GETOBJECT:
      if (static_cast<LONG>(lparam) != static_cast<LONG>(OBJID_CLIENT) || !accessible_source_) return 0;
      return AnswerClientObject(accessible_source_, window_, wparam);
    default:
      return 0;
  }
}

// ---- mouse -------------------------------------------------------------------------

bool PaintManager::Hovers(MControl* control, unsigned flags, CPoint point) {
  return control && control->IsVisible() && control->GetRresponse() && control->PtInRect(point) &&
         control->OnCheckMouseResponse(flags, point);
}

void PaintManager::OnMouseMove(unsigned flags, CPoint point) {
  if (!tracking_ && window_) {
    TRACKMOUSEEVENT track{sizeof(track), TME_LEAVE | TME_HOVER, window_, 400};
    tracking_ = TrackMouseEvent(&track) != 0;
  }
  if (drag_armed_ && (flags & MK_LBUTTON)) {
    StartDrag(point);
    return;
  }
  if (tracking_ && Hovers(hover_, flags, point)) {
    hover_->OnMouseMove(flags, point);
    return;
  }
  if (hover_) tooltip_.Clear();
  if (left_pressed_) {
    // The pressed control follows the mouse beyond its edge; nothing else hovers.
    if (hover_) hover_->OnMouseMove(flags, point);
    return;
  }
  if (!tracking_) {
    hover_ = nullptr;
    return;
  }
  MControl* found = nullptr;
  for (size_t i = 0; i < controls_.items.size(); ++i) {
    MControl* c = controls_.items[i];
    c->OnMouseMove(flags, point);
    if (c->PtInRect(point) && c->GetRresponse()) found = c;
  }
  hover_ = found;
}

void PaintManager::OnMouseLeave() {
  tooltip_.Clear();
  tracking_ = false;
  if (left_pressed_) return;
  if (hover_) hover_->OnMouseMove(0, CPoint(-1, -1));
  hover_ = nullptr;
}

// ---- buttons -------------------------------------------------------------------------

void PaintManager::OnButtonDown(bool right, unsigned flags, CPoint point) {
  if (keyboard_cues_) {
    InvalidateFocusMark();
    keyboard_cues_ = false;
  }
  // A focus inside the pressed control stays: the tree routing moves it if needed.
  if (focus_ && !MControl::IsWithin(focus_, hover_)) {
    MControl* old = focus_;
    focus_ = nullptr;
    old->SetControlFocus(0);
  }
  if (Hovers(hover_, flags, point)) {
    if (!right && hover_->IsDragDrop() && hover_->IsEnabled()) {
      drag_armed_ = true;
      drag_point_ = point;
      drag_bitmap_.Reset(hover_->GetControlDropBitmap());
    }
    if (!right) left_pressed_ = true;
    if (!MControl::IsWithin(focus_, hover_)) focus_ = hover_;
    const int handled = right ? hover_->OnRButtonDown(flags, point) : hover_->OnLButtonDown(flags, point);
    if (GetCapture() != window_) {
      if (hover_ && hover_->OnCheckMouseResponse(flags, point)) {
        ::SetCapture(window_);
        captured_ = 1;
        return;
      }
    }
    if (handled) return;
  }
  if (right || !wnd_drag_ || !window_) return;
  // A press on no control moves the window, as a press on a caption would.
  ::ReleaseCapture();
  POINT screen = scale_.ToPixels(point);
  ClientToScreen(window_, &screen);
  ::SendMessageW(window_, WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(screen.x, screen.y));
}

void PaintManager::OnButtonUp(bool right, unsigned flags, CPoint point) {
  const bool release = captured_ || GetCapture() == window_;
  captured_ = 0;
  if (!right) {
    left_pressed_ = false;
    drag_armed_ = false;
  }
  // Only after the press is over, so the capture change is not taken for a lost press.
  if (release) ::ReleaseCapture();
  if (!hover_) return;
  if (!hover_->IsVisible() || !hover_->GetRresponse()) {
    hover_ = nullptr;
    return;
  }
  const CRect rect = hover_->GetRect();
  if (right) {
    hover_->OnRButtonUp(flags, point);
  } else {
    hover_->OnLButtonUp(flags, point);
  }
  if (!rect.PtInRect(point)) hover_ = nullptr;
}

void PaintManager::OnPressLost() {
  if (!left_pressed_) return;
  left_pressed_ = false;
  drag_armed_ = false;
  captured_ = 0;
  if (hover_) hover_->OnPressLost();
}

void PaintManager::OnButtonDblClk(bool right, unsigned flags, CPoint point) {
  if (!hover_ || !hover_->IsVisible() || !hover_->GetRresponse()) {
    hover_ = nullptr;
    return;
  }
  if (right) {
    hover_->OnRButtonDblClk(flags, point);
  } else {
    hover_->OnLButtonDblClk(flags, point);
  }
  if (hover_ && !hover_->GetRect().PtInRect(point)) hover_ = nullptr;
}

// ---- wheel and keys --------------------------------------------------------------------

int PaintManager::OnMouseWheel(unsigned, int delta, CPoint screen_point) {
  POINT p = screen_point;
  if (window_) ScreenToClient(window_, &p);
  const CPoint point = scale_.ToUnits(CPoint(p));
  const int steps = delta / WHEEL_DELTA;
  const unsigned down = steps <= 0 ? 1 : 0;
  int handled = 0;
  for (int i = 0; i < (steps < 0 ? -steps : steps); ++i) {
    if (hover_ && hover_->OnScroll(1, down, point)) {
      handled = 1;
      continue;
    }
    for (size_t k = 0; k < controls_.items.size(); ++k) {
      if (controls_.items[k]->OnScroll(1, down, point)) {
        handled = 1;
        break;
      }
    }
  }
  return handled;
}

void PaintManager::OnKeyDown(unsigned vk) {
  const unsigned modifiers = KeyModifiers();
  if (vk == VK_TAB && (modifiers == 0 || modifiers == 0x10)) {
    MoveFocus(modifiers == 0 ? 1 : -1);
    return;
  }
  // A focus hidden with its page no longer takes keys.
  const bool focus_usable = focus_ && focus_->IsVisible() && focus_->IsEnabled() && focus_->IsParentVisible();
  if (focus_usable && focus_->OnKeyDown(vk, 1, modifiers)) return;
  if (hover_ && hover_->OnKeyDown(vk, 1, modifiers)) return;
  for (size_t i = 0; i < controls_.items.size(); ++i) {
    if (controls_.items[i]->OnKeyDown(vk, 1, modifiers)) return;
  }
  if (vk == VK_ESCAPE && modifiers == 0) CloseOnEscape();
}

int PaintManager::MoveFocus(int step) {
  MControl* next = step > 0 ? GetNextFocusableControl() : GetPrevFocusableControl();
  if (!keyboard_cues_) {
    keyboard_cues_ = true;
    InvalidateFocusMark();
  }
  if (!next || next == focus_) return 0;
  SetFocusControl(next);
  return 1;
}

bool PaintManager::CloseOnEscape() {
  if (!window_ || !GetWindow(window_, GW_OWNER)) return false;
  return ::PostMessageW(window_, kUserCloseMessage, IDCANCEL, 0) != 0;
}

// ---- activation --------------------------------------------------------------------------

void PaintManager::OnActivate(bool active) {
  if (!active) {
    tracking_ = false;
    captured_ = 0;
    if (left_pressed_) {
      left_pressed_ = false;
      if (hover_) hover_->OnLButtonUp(0, CPoint(-1, -1));
    } else if (hover_) {
      hover_->OnMouseMove(0, CPoint(-1, -1));
    }
    hover_ = nullptr;
  }
  Invalidate();
}

// ---- Tab -------------------------------------------------------------------------------

int PaintManager::PreTranslateMessage(MSG* msg) {
  if (!msg || !window_ || (msg->hwnd != window_ && !IsChild(window_, msg->hwnd))) return 0;
  switch (msg->message) {
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
    case WM_MOUSEWHEEL:
      tooltip_.Relay(msg);
      return 0;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      break;
    default:
      return 0;
  }
  if (msg->wParam != VK_TAB) return 0;
  const unsigned modifiers = KeyModifiers();
  if (modifiers != 0 && modifiers != 0x10) return 0;
  return MoveFocus(modifiers == 0 ? 1 : -1);
}
