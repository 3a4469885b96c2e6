// Asks the shell whether a window's notification-area icon is there: only
// an existing icon can be changed.
#pragma once
#include <windows.h>
#include <shellapi.h>

#include <cwchar>

inline bool TrayIconShown(HWND window, UINT id = 109) {
  NOTIFYICONDATAW data{};
  data.cbSize = sizeof data;
  data.hWnd = window;
  data.uID = id;
  data.uFlags = NIF_TIP;
  std::wcscpy(data.szTip, L"Tolvarin R480 Gaming Mouse");
  return Shell_NotifyIconW(NIM_MODIFY, &data) != FALSE;
}
