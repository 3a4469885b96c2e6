/*
 * Lets the first copy hold a named mutex and lets a later one find the first copy's window by a
 * property of the same name. The main window must be marked before a search can find it.
 */
#include "periconf/app/single_instance_win32.h"

bool AcquireSingleInstance(const std::wstring& name) {
  HANDLE mutex = CreateMutexW(nullptr, TRUE, name.c_str());
  // Creation also succeeds for an existing mutex, so only the last error tells the copies apart.
  if (mutex && GetLastError() == ERROR_ALREADY_EXISTS) {
    CloseHandle(mutex);
    return false;
  }
  // Never closed: the process end releases it.
  return true;
}

namespace {

constexpr DWORD kAnswerMs = 500;
constexpr DWORD kLookAgainMs = 100;

HWND FindMarkedWindow(const std::wstring& name) {
  for (HWND window = GetWindow(GetDesktopWindow(), GW_CHILD); IsWindow(window);
       window = GetWindow(window, GW_HWNDNEXT)) {
    if (GetPropW(window, name.c_str())) return window;
  }
  return nullptr;
}

// A hung window would take the activation and never show.
bool Answers(HWND window) {
  DWORD_PTR ignored = 0;
  return SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_ABORTIFHUNG | SMTO_BLOCK, kAnswerMs, &ignored) != 0;
}

}  // namespace

bool ActivateRunningCopy(const std::wstring& name, DWORD wait_ms) {
  // Unsigned subtraction keeps the elapsed time right when the tick count wraps. A wait of 0 still
  // looks once, and a slow answer can add up to kAnswerMs.
  const DWORD start = GetTickCount();
  for (;;) {
    HWND window = FindMarkedWindow(name);
    if (window && Answers(window)) {
      BringWindowBack(window);
      return true;
    }
    if (GetTickCount() - start >= wait_ms) return false;
    Sleep(kLookAgainMs);
  }
}

void BringWindowBack(HWND window) {
  SetForegroundWindow(window);
  ShowWindow(window, SW_SHOWNORMAL);
  UpdateWindow(window);
  BringWindowToTop(window);
}

void MarkMainWindow(HWND window, const std::wstring& name) {
  // Any non-null value would do, since GetPropW returns null for a missing property.
  SetPropW(window, name.c_str(), reinterpret_cast<HANDLE>(1));
}
