/*
 * Runs the pop-up's life from creation through layout to closing. OnInitDialog sets up manager_
 * before InitUI builds the controls, and later size changes go to UISize.
 */
#include "lumo/core/mpopup_wnd.h"

#include "lumo/core/display_scale.h"
#include "lumo/core/mcontrol.h"
#include "lumo/core/scoped_handles.h"

MPopupWnd::MPopupWnd() { colour_key_ = 0xF1F1F1; }
MPopupWnd::~MPopupWnd() = default;

const wchar_t* MPopupWnd::GetClassNameW() const { return L"MPopupWnd"; }
const wchar_t* MPopupWnd::GetWindowClassName() const { return L"MPopupWnd"; }

int MPopupWnd::SendMessageToParent(unsigned code, unsigned wparam, long lparam) {
  // The opener may be a control or a skinned window, tried in that order; a null opener fails both
  // casts and yields 0.
  auto* control = dynamic_cast<MControl*>(parent_object_);
  if (control) return control->OnMessage(0, code, wparam, lparam);
  auto* window = dynamic_cast<MSkinWindow*>(parent_object_);
  return window ? window->OnMessage(0, code, wparam, lparam) : 0;
}

void MPopupWnd::SetupRegion(int r) {
  CRect rect;
  if (!GetWindowRect(rect)) return;
  // The window owns the region once it is set.
  const int corner = ScaleOfWindow(window_).ToPixels(r);
  // GDI leaves out a region's right and bottom edge, hence the extra pixel each way.
  ScopedRegion region(CreateRoundRectRgn(0, 0, rect.Width() + 1, rect.Height() + 1, corner, corner));
  if (SetWindowRgn(window_, region.Get(), TRUE)) region.Release();
}

int MPopupWnd::OnInitDialog() {
  manager_.Init(window_, this);
  manager_.EnableWndDrag(0);
  GetClientRect(client_rect_);
  InitUI(client_rect_);
  return 1;
}

int MPopupWnd::OnCreate(CREATESTRUCTW* create) {
  MSkinWindow::OnCreate(create);
  // Overwrites the whole extended style, so bits set earlier are dropped.
  SetWindowLongPtrW(window_, GWL_EXSTYLE, WS_EX_TOOLWINDOW);
  return 1;
}

int MPopupWnd::OnSize(unsigned, int, int) {
  GetClientRect(client_rect_);
  // A window collapsed to a pixel or less is not laid out.
  if (client_rect_.Width() > 1 && client_rect_.Height() > 1) UISize(client_rect_);
  manager_.Invalidate();
  return 0;
}

int MPopupWnd::OnNcActivate(int active) {
  // Posted, not sent, so the activation change finishes before the window closes.
  if (!active) PostMessageW(WM_CLOSE);
  return 0;
}

int MPopupWnd::OnWindowPosChanged(WINDOWPOS*) {
  // Without caption and sizing frame the client area changes, so it is measured afterwards and the
  // move and size messages are sent by hand.
  ModifyStyle(WS_CAPTION | WS_THICKFRAME, 0);
  CRect rect;
  GetWindowRect(rect);
  ::SendMessageW(window_, WM_MOVE, 0, MAKELPARAM(rect.left, rect.top));
  GetClientRect(client_rect_);
  ::SendMessageW(window_, WM_SIZE, SIZE_RESTORED, MAKELPARAM(client_rect_.Width(), client_rect_.Height()));
  return 1;
}
