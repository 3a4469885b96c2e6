/*
 * Puts one icon in the notification area, takes it away again and runs its popup menu. Add fills
 * data_ and keeps it, because Remove passes the same window and id back to the shell to name the
 * icon; shown_ tells Remove whether there is anything to delete.
 */
#include "periconf/ui/window/tray_icon_win32.h"

#include <cwchar>

#include "lumo/core/render/render.h"

void TrayIcon::Add(HWND window, const std::wstring& icon_file, const std::wstring& tip) {
  Remove();
  // Built in place: the handle owner cannot be moved.
  icon_.reset(new ScopedIcon(MRender::LoadIconFromFile(icon_file)));
  data_ = NOTIFYICONDATAW{};
  data_.cbSize = sizeof data_;
  data_.hWnd = window;
  data_.uID = kIconId;
  data_.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
  data_.uCallbackMessage = kCallbackMessage;
  data_.hIcon = icon_->Get();
  // Copies at most 127 of the 128 characters; the last stays zero from the reset above, so a cut
  // tip is still terminated.
  std::wcsncpy(data_.szTip, tip.c_str(), sizeof data_.szTip / sizeof data_.szTip[0] - 1);
  shown_ = true;
  Shell_NotifyIconW(NIM_ADD, &data_);
}

void TrayIcon::Remove() {
  if (!shown_) return;
  shown_ = false;
  Shell_NotifyIconW(NIM_DELETE, &data_);
}

void ShowTrayMenu(HWND window, const std::wstring& close_behaviour_text, const std::wstring& exit_text) {
  HMENU menu = CreatePopupMenu();
  if (!menu) return;
  AppendMenuW(menu, MF_STRING, TrayIcon::kCloseBehaviourCommand, close_behaviour_text.c_str());
  AppendMenuW(menu, MF_STRING, TrayIcon::kExitCommand, exit_text.c_str());
  POINT at{};
  GetCursorPos(&at);
  // Without the foreground the menu would not close on a click elsewhere.
  SetForegroundWindow(window);
  TrackPopupMenu(menu, TPM_RIGHTBUTTON, at.x, at.y, 0, window, nullptr);
  // The empty message makes the window's thread switch tasks, without which the next menu may
  // close at once.
  PostMessageW(window, WM_NULL, 0, 0);
  DestroyMenu(menu);
}
