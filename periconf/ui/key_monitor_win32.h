// KeyMonitor: the owner of the process's low-level keyboard hook while keys
// are being captured. Each hooked key is sent (message 1654, the keyboard
// message and the hook's key record) to the monitor's windows; a window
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

  // The hook this process holds now, for tests: null when none.
  static HHOOK CurrentHook();

 private:
  static LRESULT CALLBACK HookProc(int code, WPARAM wparam, LPARAM lparam);

  std::vector<KeyMonitorEntry> entries_;
  bool installed_ = false;
};
