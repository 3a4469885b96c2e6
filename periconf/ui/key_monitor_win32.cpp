#include "periconf/ui/key_monitor_win32.h"

#include <algorithm>
#include <string>

#include "base/log_file.h"

namespace {
// The hook and the monitor it serves; touched on the window thread only.
HHOOK g_hook = nullptr;
KeyMonitor* g_served = nullptr;
}  // namespace

bool KeyMonitor::Install(HWND window) {
  if (g_hook) {
    UnhookWindowsHookEx(g_hook);
    g_hook = nullptr;
    if (g_served) g_served->installed_ = false;
  }
  g_served = this;
  g_hook = SetWindowsHookExW(WH_KEYBOARD_LL, &KeyMonitor::HookProc, GetModuleHandleW(nullptr), 0);
  installed_ = g_hook != nullptr;
  // That it was installed, never which keys it saw.
  ProgramLog().Write(installed_ ? std::string("keyboard hook installed")
                                : "keyboard hook not installed: system error " + std::to_string(GetLastError()));
  const bool listed = std::any_of(entries_.begin(), entries_.end(), [window](const KeyMonitorEntry& e) {
    return e.window == window && e.message == kKeyCaptureMessage && e.enabled == 1;
  });
  if (!listed) entries_.push_back({window, 1, kKeyCaptureMessage});
  return installed_;
}

void KeyMonitor::Remove() {
  if (g_served == this) g_served = nullptr;
  if (!installed_) return;
  UnhookWindowsHookEx(g_hook);
  g_hook = nullptr;
  installed_ = false;
}

HHOOK KeyMonitor::CurrentHook() { return g_hook; }

LRESULT CALLBACK KeyMonitor::HookProc(int code, WPARAM wparam, LPARAM lparam) {
  if (code == HC_ACTION && g_served) {
    // A window may end the capture while it answers; the entries are copied first.
    const std::vector<KeyMonitorEntry> entries = g_served->entries_;
    for (const KeyMonitorEntry& entry : entries) {
      if (entry.enabled != 1 || !IsWindow(entry.window)) continue;
      if (SendMessageW(entry.window, entry.message, wparam, lparam) != 0) return 1;
    }
  }
  return CallNextHookEx(nullptr, code, wparam, lparam);
}
