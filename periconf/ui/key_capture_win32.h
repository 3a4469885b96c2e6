// A page's capture of the keyboard: from Start until End every key typed,
// in any program, reaches the page's handler first, and a key the handler
// keeps reaches no other program. A page ends its capture in
// Page::EndCapture, so keys typed once the user turned elsewhere reach
// their program. Window thread only.
#pragma once
#include <windows.h>

#include <functional>
#include <memory>

#include "periconf/ui/key_monitor_win32.h"
#include "periconf/ui/message_window_win32.h"
#include "periconf/ui/self_post_win32.h"

enum class KeyAnswer {
  kPass,      // the key goes on to the other programs
  kKeep,      // the key is the page's alone
  kKeepLast,  // kept, and the capture ends at once
};

class KeyCapture {
 public:
  // Runs inside the system's keyboard hook: no database, no dialog.
  using KeyHandler = std::function<KeyAnswer(const HookedKey& key)>;
  // After a kKeepLast, once the hook has returned.
  using EndHandler = std::function<void()>;

  explicit KeyCapture(KeyHandler on_key, EndHandler on_last_key = nullptr);
  ~KeyCapture() { End(); }
  KeyCapture(const KeyCapture&) = delete;
  KeyCapture& operator=(const KeyCapture&) = delete;

  // Takes the keyboard, anew when it already had it; false when the system
  // refused the hook.
  bool Start();
  void End();
  bool active() const { return monitor_ != nullptr; }

 private:
  LRESULT OnHookedKey(LPARAM delivery);

  KeyHandler on_key_;
  EndHandler on_last_key_;
  MessageWindow sink_;
  SelfPost last_key_;
  std::unique_ptr<KeyMonitor> monitor_;
};
