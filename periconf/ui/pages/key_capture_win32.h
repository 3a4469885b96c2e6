// Key capture for the button page's key box: while it lives, every key
// pressed or released is named and handed to the page instead of reaching
// the focused box or any other program (a low-level keyboard hook, served
// on the window's thread); one capture at a time.
#pragma once
#include <windows.h>

#include <functional>
#include <string>

// Name of a key as the key box shows it: the keyboard layout's name with
// the program's fixed names for modifiers and a few special keys.
std::wstring CapturedKeyName(int virtual_key);

class KeyCapture {
 public:
  using Handler = std::function<void(int virtual_key, const std::wstring& name)>;

  explicit KeyCapture(Handler handler);
  ~KeyCapture();
  KeyCapture(const KeyCapture&) = delete;
  KeyCapture& operator=(const KeyCapture&) = delete;

 private:
  static LRESULT CALLBACK HookProc(int code, WPARAM wparam, LPARAM lparam);

  Handler handler_;
  HHOOK hook_ = nullptr;
};
