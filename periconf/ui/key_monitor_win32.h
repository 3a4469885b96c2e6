// KeyMonitor: the owner of the process's low-level keyboard hook while keys
// are being captured. Each hooked key is sent (message 1654: the keyboard
// message and the key's delivery number) to the monitor's windows; a window
// that answers non-zero keeps the key from every other program. The hook
// is process-wide: installing a monitor takes it over from any other, and
// destroying the monitor that holds it removes it. Window thread only.
#pragma once
#include <windows.h>

#include <vector>

constexpr UINT kKeyCaptureMessage = 1654;

struct KeyMonitorEntry {
  HWND window = nullptr;
  int enabled = 1;
  UINT message = kKeyCaptureMessage;
};

// One key event as the hook reported it.
struct HookedKey {
  unsigned message = 0;  // key down or up, system key down or up
  int vk = 0;
  int scan = 0;
  int flags = 0;
};

class KeyMonitor {
 public:
  KeyMonitor() = default;
  ~KeyMonitor() { Remove(); }
  KeyMonitor(const KeyMonitor&) = delete;
  KeyMonitor& operator=(const KeyMonitor&) = delete;

  // Hooks the keyboard for `window`; false when the system refused the
  // hook (the window then receives nothing).
  bool Install(HWND window);
  void Remove();
  bool installed() const { return installed_; }

  // The key a capture message carries: true only for the delivery number
  // this monitor's hook is handing out at this moment. A capture message
  // from anywhere else (another process knows no number and no record of
  // ours) gets false and must be ignored.
  bool TakeKey(LPARAM delivery, HookedKey* key) const;

  // The hook this process holds now, for tests: null when none.
  static HHOOK CurrentHook();

 private:
  static LRESULT CALLBACK HookProc(int code, WPARAM wparam, LPARAM lparam);

  std::vector<KeyMonitorEntry> entries_;
  bool installed_ = false;
};
