/*
 * Places the dialog's overlay messages and bubbles, working out default positions before passing
 * them to manager_, and switches the window between its minimised, maximised and restored states.
 */
#include "lumo/core/mdialog.h"

#include "lumo/core/mcontrol.h"

MDialog::MDialog() = default;
MDialog::~MDialog() = default;

const wchar_t* MDialog::GetClassNameW() const { return L"MDialog"; }
const wchar_t* MDialog::GetWindowClassName() const { return L"MDialog"; }

void MDialog::SetMessage(const std::wstring& text, CRect rect, MsgLevel level) {
  // Only this default box is moved by message_offset_; a caller's own rect is used as given. In an
  // 800 × 600 client area the box runs from (300, 540) to (500, 598) before the offset.
  if (rect.IsRectEmpty() || rect.IsRectNull()) {
    CRect client;
    GetClientRect(client);
    const int left = client.left + (client.Width() - 200) / 2;
    rect = CRect(left, client.bottom - 60, left + 200, client.bottom - 2);
    rect.OffsetRect(0, message_offset_);
  }
  manager_.SetMessage(text, rect, level);
}

POINT MDialog::GetAirBladderPoint(MControl* control, unsigned type) {
  POINT point{0, 0};
  if (!control) return point;
  const CRect rect = control->GetRect();
  point.y = rect.bottom;
  point.x = type == 1 ? rect.left + rect.Width() / 2 : type == 2 ? rect.right : rect.left;
  ClientToScreen(point);
  return point;
}

int MDialog::SetAirBladderMsg(const wchar_t* text, POINT point, AIRBLADDER_TYPE type) {
  // GetAirBladderPoint returns (0, 0) for a null control, so its result can be passed straight in
  // and no bubble appears.
  if (point.x == 0 || point.y == 0) return 0;
  manager_.SetAirBladderMsg(text, point, type, AirBladderModeBelow);
  manager_.ShowAirBladder(1, 0);
  return 1;
}

void MDialog::OnMinimize() {
  if (IsValid()) ::ShowWindow(window_, SW_MINIMIZE);
}

void MDialog::OnMaximize() {
  if (!IsValid()) return;
  ::ShowWindow(window_, IsZoomed(window_) ? SW_RESTORE : SW_MAXIMIZE);
}
