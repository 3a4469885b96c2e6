/*
 * Plays an animated picture in a small window centred on its parent's rectangle, driven by a timer
 * tick.
 */
#include "periconf/ui/dialogs/wait_dlg.h"

#include "lumo/controls/gif_picture.h"
#include "lumo/controls/make_control.h"
#include "periconf/ui/dialogs/dialog_window.h"

namespace {
// All three bytes are equal, so COLORREF's reversed channel order makes no difference.
constexpr COLORREF kBack = 0x333333;
constexpr unsigned kTickMs = 10;
}  // namespace

bool WaitDlg::Create(HWND parent) {
  return MDialog::Create(parent, L"WaitDlg", kDialogStyle, WS_EX_TOOLWINDOW, CentredRect(parent, kSize, kSize)) !=
         nullptr;
}

void WaitDlg::InitUI(CRect) {
  SetLayeredWindow(1);
  manager_.SetBackColor(kBack, kBack);
  EnableWndDrag(1);
  // Leaves a one-pixel border inside the 102-pixel window.
  auto* loading = Make<CGifPicture>(*this, kAnimation, CRect(1, 1, 101, 101));
  loading->SetImage(L"loading.gif", 1);
  loading->SetRunState(1, 0);
  manager_.AddMTimer(loading);
  SetMTimer(kTickMs);
}

int WaitDlg::OnInitDialog() {
  MDialog::OnInitDialog();
  MakeTopmost(*this);
  return 1;
}
