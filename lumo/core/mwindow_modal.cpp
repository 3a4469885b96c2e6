// MWindow: the modal loop, destruction, centring, bringing to the front and
// the window icon.
#include "lumo/core/manager.h"
#include "lumo/core/mwindow.h"

// Runs its own message loop on the calling thread. With no owner window, parent_ is disabled
// instead. A WM_CLOSE delivered by SendMessage goes straight to the window procedure and bypasses
// the loop, so it leaves the result at 0.
UINT MWindow::ShowModal(int cmd_show) {
  if (!IsValid()) return static_cast<UINT>(-1);
  const HWND window = window_;
  HWND owner = GetWindow(window, GW_OWNER);
  if (!owner) owner = parent_;
  ShowWindow(cmd_show);
  if (owner) ::EnableWindow(owner, FALSE);

  UINT result = 0;
  bool quit = false;
  WPARAM exit_code = 0;
  MSG msg;
  while (::IsWindow(window)) {
    const BOOL got = GetMessageW(&msg, nullptr, 0, 0);
    if (got == 0) {
      quit = true;
      exit_code = msg.wParam;
      break;
    }
    if (got < 0) break;
    if (msg.message == WM_CLOSE && msg.hwnd == window) {
      result = static_cast<UINT>(msg.wParam);
      // The owner is enabled before the close is dispatched; were the window destroyed while its
      // owner is disabled, Windows would activate some other window.
      if (owner) {
        ::EnableWindow(owner, TRUE);
        ::SetFocus(owner);
      }
    }
    if (!PreTranslateMessage(&msg)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
  }
  if (owner) {
    ::EnableWindow(owner, TRUE);
    ::SetFocus(owner);
  }
  // GetMessageW has already removed the quit message, so an outer loop sees it only if it is
  // posted again.
  if (quit) PostQuitMessage(static_cast<int>(exit_code));
  return result;
}

int MWindow::DestroyWindow() { return IsValid() ? ::DestroyWindow(window_) : 0; }

void MWindow::CenterWindow(MWindow* relative_to) {
  if (!IsValid()) return;
  const bool child = (GetStyle() & WS_CHILD) != 0;
  HWND reference_window = relative_to && relative_to->IsValid() ? relative_to->GetSafeHwnd() : nullptr;
  if (!reference_window) reference_window = child ? ::GetParent(window_) : GetWindow(window_, GW_OWNER);

  CRect self;
  ::GetWindowRect(window_, &self);
  CRect bounds;
  CRect reference;
  if (child) {
    HWND parent = ::GetParent(window_);
    ::GetClientRect(parent, &bounds);
    if (reference_window) {
      ::GetClientRect(reference_window, &reference);
      MapWindowPoints(reference_window, parent, reinterpret_cast<POINT*>(&reference), 2);
    } else {
      reference = bounds;
    }
  } else {
    HMONITOR monitor = MonitorFromWindow(reference_window ? reference_window : window_, MONITOR_DEFAULTTONEAREST);
    MONITORINFO info{};
    info.cbSize = sizeof(info);
    GetMonitorInfoW(monitor, &info);
    bounds = info.rcWork;
    if (reference_window && ::IsWindowVisible(reference_window) && !::IsIconic(reference_window)) {
      ::GetWindowRect(reference_window, &reference);
    } else {
      reference = bounds;
    }
  }
  const CPoint centre = reference.CenterPoint();
  // With bounds 0,0-1920,1080, a reference of 1700,400-1900,600 and a window of 400 by 300, x is
  // 1800 - 200 = 1600; the right edge would be 2000, so x becomes 1520, while y stays 350.
  int x = centre.x - self.Width() / 2;
  int y = centre.y - self.Height() / 2;
  if (x + self.Width() > bounds.right) x = bounds.right - self.Width();
  if (y + self.Height() > bounds.bottom) y = bounds.bottom - self.Height();
  // Left and top are clamped last, so a window larger than the bounds keeps its top left corner in
  // view.
  if (x < bounds.left) x = bounds.left;
  if (y < bounds.top) y = bounds.top;
  ::SetWindowPos(window_, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void MWindow::BringToTop() {
  if (!IsValid()) return;
  HWND foreground = GetForegroundWindow();
  const DWORD foreground_thread = foreground ? GetWindowThreadProcessId(foreground, nullptr) : 0;
  const DWORD mine = GetCurrentThreadId();
  if (foreground_thread && foreground_thread != mine) {
    // Windows may refuse SetForegroundWindow to a background thread; sharing the foreground
    // thread's input state helps the call through. The detach ends the shared focus and key state.
    AttachThreadInput(mine, foreground_thread, TRUE);
    AllowSetForegroundWindow(ASFW_ANY);
    SetForegroundWindow(window_);
    AttachThreadInput(mine, foreground_thread, FALSE);
  } else {
    SetForegroundWindow(window_);
  }
  ::ShowWindow(window_, ::IsIconic(window_) ? SW_RESTORE : SW_SHOW);
}

void MWindow::SetIcon(unsigned res_id) {
  if (!IsValid()) return;
  for (const auto& size : {std::make_pair(ICON_BIG, SM_CXICON), std::make_pair(ICON_SMALL, SM_CXSMICON)}) {
    const int pixels = GetSystemMetrics(size.second);
    // LR_SHARED leaves the icon to the system, so no DestroyIcon follows. A size that fails to
    // load keeps the icon already set.
    HANDLE icon = LoadImageW(Manager::GetInstance(), MAKEINTRESOURCEW(res_id), IMAGE_ICON, pixels, pixels, LR_SHARED);
    if (icon) ::SendMessageW(window_, WM_SETICON, size.first, reinterpret_cast<LPARAM>(icon));
  }
}
