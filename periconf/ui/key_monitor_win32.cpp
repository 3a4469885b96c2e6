#include "periconf/ui/key_monitor_win32.h"

#include <algorithm>
#include <string>

#include "base/log_file.h"

namespace {

// The key the hook is handing out: its delivery number is valid only while
// the hook's sent messages are under way.
struct Delivery {
  LPARAM number = 0;
  HookedKey key;
};

// The hook, the monitor it serves and its delivery; touched on the window
// thread only.
HHOOK g_hook = nullptr;
KeyMonitor* g_served = nullptr;
Delivery g_delivery;
LPARAM g_last_number = 0;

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

bool KeyMonitor::TakeKey(LPARAM delivery, HookedKey* key) const {
  if (g_served != this || delivery == 0 || delivery != g_delivery.number) return false;
  *key = g_delivery.key;
  return true;
}

HHOOK KeyMonitor::CurrentHook() { return g_hook; }

LRESULT CALLBACK KeyMonitor::HookProc(int code, WPARAM wparam, LPARAM lparam) {
  if (code == HC_ACTION && g_served && lparam) {
    const auto* record = reinterpret_cast<const KBDLLHOOKSTRUCT*>(lparam);
    // A window that answers may pump messages, and a key hooked meanwhile
    // has its own delivery; this one is handed out again afterwards.
    const Delivery outer = g_delivery;
    g_delivery = {++g_last_number,
                  {static_cast<unsigned>(wparam), static_cast<int>(record->vkCode), static_cast<int>(record->scanCode),
                   static_cast<int>(record->flags)}};
    // A window may end the capture while it answers; the entries are copied first.
    const std::vector<KeyMonitorEntry> entries = g_served->entries_;
    bool kept = false;
    for (const KeyMonitorEntry& entry : entries) {
      if (entry.enabled != 1 || !IsWindow(entry.window)) continue;
      if (SendMessageW(entry.window, entry.message, wparam, g_delivery.number) != 0) {
        kept = true;
        break;
      }
    }
    g_delivery = outer;
    if (kept) return 1;
  }
  return CallNextHookEx(nullptr, code, wparam, lparam);
}
