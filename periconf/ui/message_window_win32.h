// A message-only window that hands its messages to a function: how a part
// of the program that is no window receives sent and posted messages.
#pragma once
#include <windows.h>

#include <functional>

class MessageWindow {
 public:
  // True, with the result set, for a message it handled.
  using Handler = std::function<bool(UINT message, WPARAM wparam, LPARAM lparam, LRESULT* result)>;

  explicit MessageWindow(Handler handler);
  ~MessageWindow();
  MessageWindow(const MessageWindow&) = delete;
  MessageWindow& operator=(const MessageWindow&) = delete;

  HWND handle() const { return window_; }

 private:
  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam);

  Handler handler_;
  HWND window_ = nullptr;
};
