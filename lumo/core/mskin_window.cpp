/*
 * Routes the messages of a skinned window in a fixed order: erase and user-close are answered at
 * once, the rest go to the observer picked by Crack, then to the manager, and on to the chained
 * procedure when the manager returns 0. At start-up OnCreate trims the frame first, and
 * OnInitDialog later ties manager_ to the window before InitUI builds on it. OnSize keeps
 * client_rect_ current in layout units and hands it to UISize. Notifications from controls come
 * back through OnBaseMessage to OnMessage.
 */
#include "lumo/core/mskin_window.h"

MSkinWindow::MSkinWindow() = default;
MSkinWindow::~MSkinWindow() = default;

// ---- controls and look ---------------------------------------------------------------

MControl* MSkinWindow::CreateControl(const wchar_t* class_name, unsigned id, CRect rect, const wchar_t* title, int p1,
                                     int p2) {
  return manager_.CreateControl(1, this, class_name, id, rect, title, p1, p2);
}

MControl* MSkinWindow::CreateArea(const wchar_t* class_name, unsigned id, CRect rect, const wchar_t* title, int p1,
                                  int p2) {
  return manager_.CreateControl(0, this, class_name, id, rect, title, p1, p2);
}

void MSkinWindow::SetupBackTranslucent() {
  if (!IsValid()) return;
  // Alpha wins over the colour key: with alpha_ at 200 and a key set, the key is ignored. With
  // both at their "none" values nothing is touched, so a layered bit set earlier stays.
  if (alpha_ != 255) {
    // The layered bit has to be set first, because SetLayeredWindowAttributes fails on a window
    // without it. Repeated calls from OnSize are cheap, since ModifyExStyle returns early once the
    // bit is there.
    ModifyExStyle(0, WS_EX_LAYERED);
    SetLayeredWindowAttributes(window_, 0, static_cast<BYTE>(alpha_), LWA_ALPHA);
  } else if (colour_key_ != 0xFFFFFF) {
    ModifyExStyle(0, WS_EX_LAYERED);
    SetLayeredWindowAttributes(window_, colour_key_, 0, LWA_COLORKEY);
  }
}

// ---- MObject face -------------------------------------------------------------------

int MSkinWindow::OnBaseMessage(unsigned id, unsigned code, unsigned wparam, long lparam) {
  return OnMessage(id, code, wparam, lparam);
}

int MSkinWindow::OnControlUpdate(CRect rect, int redraw, MControl* control) {
  return manager_.OnControlUpdate(rect, redraw, control);
}

// ---- window overrides ------------------------------------------------------------------

void MSkinWindow::Crack(UINT msg, WPARAM wparam, LPARAM lparam) {
  const auto flags = static_cast<unsigned>(wparam);
  // Screen points for the hit test and the wheel, client points in layout units for the rest.
  const CPoint point = msg == WM_NCHITTEST || msg == WM_MOUSEWHEEL ? CPoint::FromLParam(lparam) : manager_.ToUnits(lparam);
  // Handler results are dropped, so an override can neither stop a message nor choose its answer.
  switch (msg) {
    case WM_CREATE: OnCreate(reinterpret_cast<CREATESTRUCTW*>(lparam)); break;
    case WM_DESTROY: OnDestroy(); break;
    // Width and height arrive here in pixels, unlike the mouse points, which are already in layout
    // units.
    case WM_SIZE: OnSize(flags, LOWORD(lparam), HIWORD(lparam)); break;
    case WM_PAINT: OnPaint(); break;
    case WM_CLOSE: OnClose(); break;
    case WM_WINDOWPOSCHANGING: OnWindowPosChanging(reinterpret_cast<WINDOWPOS*>(lparam)); break;
    case WM_WINDOWPOSCHANGED: OnWindowPosChanged(reinterpret_cast<WINDOWPOS*>(lparam)); break;
    case WM_NCACTIVATE: OnNcActivate(static_cast<int>(wparam)); break;
    case WM_NCHITTEST: OnNcHitTest(point); break;
    case WM_NCCALCSIZE: OnNcCalcSize(static_cast<int>(wparam), reinterpret_cast<NCCALCSIZE_PARAMS*>(lparam)); break;
    case WM_NCPAINT: OnNcPaint(); break;
    case WM_GETMINMAXINFO: OnGetMinMaxInfo(reinterpret_cast<MINMAXINFO*>(lparam)); break;
    case WM_TIMER: OnTimer(wparam); break;
    case WM_KEYDOWN: OnKeyDown(flags, LOWORD(lparam), HIWORD(lparam)); break;
    case WM_MOUSEMOVE: OnMouseMove(flags, point); break;
    // The delta is signed, 120 for one notch forward and -120 for one back. The key state shares
    // wparam with it, so flags can't be passed unsplit.
    case WM_MOUSEWHEEL: OnMouseWheel(GET_KEYSTATE_WPARAM(wparam), GET_WHEEL_DELTA_WPARAM(wparam), point); break;
    case WM_MOUSEHOVER: OnMouseHover(flags, static_cast<long>(lparam)); break;
    case WM_MOUSELEAVE: OnMouseLeave(flags, static_cast<long>(lparam)); break;
    case WM_LBUTTONDOWN: OnLButtonDown(flags, point); break;
    case WM_LBUTTONUP: OnLButtonUp(flags, point); break;
    case WM_LBUTTONDBLCLK: OnLButtonDblClk(flags, point); break;
    case WM_RBUTTONDOWN: OnRButtonDown(flags, point); break;
    case WM_RBUTTONUP: OnRButtonUp(flags, point); break;
    case WM_RBUTTONDBLCLK: OnRButtonDblClk(flags, point); break;
    default: break;
  }
}

LRESULT MSkinWindow::OnWindowMessage(UINT msg, WPARAM wparam, LPARAM lparam) {
  // Non-zero tells Windows that the background is done, so nothing is filled in before the manager
  // paints. No handler sees this message.
  if (msg == WM_ERASEBKGND) return 1;
  if (msg == kUserCloseMessage) return OnUserCloseWindow(wparam, lparam);
  Crack(msg, wparam, lparam);
  const LRESULT handled = manager_.OnWindowMessage(msg, wparam, lparam);
  // A manager that consumes a message has to return non-zero, and that value becomes the window's
  // answer.
  if (handled) return handled;
  return CallChained(msg, wparam, lparam);
}

int MSkinWindow::PreTranslateMessage(MSG* msg) { return manager_.PreTranslateMessage(msg); }

int MSkinWindow::OnInitDialog() {
  // Must come before InitUI, whose overrides create controls through manager_.
  manager_.Init(window_, this);
  GetClientRect(client_rect_);
  InitUI(client_rect_);
  return 1;
}

void MSkinWindow::OnDestroyMessage(HWND window) {
  // The handle comes in as a parameter because Dispatch has already cleared window_ by now.
  if (window == manager_.GetPaintWnd()) manager_.DestroyData();
  PostNcDestroy();
}

// ---- handlers --------------------------------------------------------------------

void MSkinWindow::InitUI(CRect) {}
void MSkinWindow::UISize(CRect) {}
int MSkinWindow::OnMessage(unsigned, unsigned, unsigned, long) { return 0; }

LRESULT MSkinWindow::OnUserCloseWindow(WPARAM wparam, LPARAM lparam) {
  // Posted, not sent, so the current message finishes before WM_CLOSE is handled.
  PostMessageW(WM_CLOSE, wparam, lparam);
  return 1;
}

int MSkinWindow::OnCreate(CREATESTRUCTW*) {
  // SWP_FRAMECHANGED makes Windows recompute the client area; without it the old caption and
  // border would keep their space.
  ModifyStyle(WS_CAPTION | WS_THICKFRAME, WS_CLIPSIBLINGS | WS_CLIPCHILDREN | 0x8, SWP_FRAMECHANGED);
  return 1;
}

int MSkinWindow::OnSize(unsigned type, int, int) {
  if (type != SIZE_MINIMIZED) SetupBackTranslucent();
  // Read again instead of using the message's size, which is in pixels.
  GetClientRect(client_rect_);
  // A minimized or collapsed window has an empty client area, and laying controls out in it would
  // squash them.
  if (client_rect_.Width() > 1 && client_rect_.Height() > 1) UISize(client_rect_);
  manager_.Invalidate();
  return 0;
}

int MSkinWindow::OnMouseMove(unsigned, CPoint) { return 0; }
int MSkinWindow::OnMouseLeave(unsigned, long) { return 0; }
int MSkinWindow::OnMouseHover(unsigned, long) { return 0; }
int MSkinWindow::OnMouseWheel(unsigned, short, CPoint) { return 0; }
int MSkinWindow::OnLButtonDown(unsigned, CPoint) { return 0; }
int MSkinWindow::OnLButtonUp(unsigned, CPoint) { return 0; }
int MSkinWindow::OnLButtonDblClk(unsigned, CPoint) { return 0; }
int MSkinWindow::OnRButtonDown(unsigned, CPoint) { return 0; }
int MSkinWindow::OnRButtonUp(unsigned, CPoint) { return 0; }
int MSkinWindow::OnRButtonDblClk(unsigned, CPoint) { return 0; }
int MSkinWindow::OnKeyDown(unsigned, unsigned, unsigned) { return 0; }
int MSkinWindow::OnNcHitTest(CPoint) { return 0; }
int MSkinWindow::OnGetMinMaxInfo(MINMAXINFO*) { return 0; }
int MSkinWindow::OnNcCalcSize(int, NCCALCSIZE_PARAMS*) { return 0; }
int MSkinWindow::OnNcActivate(int) { return 0; }
int MSkinWindow::OnWindowPosChanging(WINDOWPOS*) { return 1; }
int MSkinWindow::OnWindowPosChanged(WINDOWPOS*) { return 1; }
int MSkinWindow::OnPaint() { return 0; }
void MSkinWindow::OnTimer(UINT_PTR) {}
int MSkinWindow::OnNcPaint() { return 0; }
int MSkinWindow::OnClose() { return 1; }
int MSkinWindow::OnDestroy() { return 0; }
// OnDestroyMessage touches no member after this call, so an override may delete the object.
int MSkinWindow::PostNcDestroy() { return 0; }
