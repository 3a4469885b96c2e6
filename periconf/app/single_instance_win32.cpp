#include "periconf/app/single_instance_win32.h"

bool AcquireSingleInstance(const std::wstring& name) {
  HANDLE mutex = CreateMutexW(nullptr, TRUE, name.c_str());
  if (mutex && GetLastError() == ERROR_ALREADY_EXISTS) {
    CloseHandle(mutex);
    return false;
  }
  // Never closed: the process end releases it.
  return true;
}

bool ActivateRunningCopy(const std::wstring& name) {
  for (HWND window = GetWindow(GetDesktopWindow(), GW_CHILD); IsWindow(window);
       window = GetWindow(window, GW_HWNDNEXT)) {
    if (!GetPropW(window, name.c_str())) continue;
    BringWindowBack(window);
    return true;
  }
  return false;
}

void BringWindowBack(HWND window) {
  SetForegroundWindow(window);
  ShowWindow(window, SW_SHOWNORMAL);
  UpdateWindow(window);
  BringWindowToTop(window);
}

void MarkMainWindow(HWND window, const std::wstring& name) {
  SetPropW(window, name.c_str(), reinterpret_cast<HANDLE>(1));
}
