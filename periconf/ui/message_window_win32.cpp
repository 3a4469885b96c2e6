/*
 * Creates a message-only window under a class registered on first use and passes what it receives
 * to the handler, falling back to DefWindowProcW for whatever the handler declines.
 */
#include "periconf/ui/message_window_win32.h"

namespace {
constexpr wchar_t kClassName[] = L"PericonfMessageWindow";

void RegisterOnce() {
  static const bool registered = [] {
    WNDCLASSEXW wc = {};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = DefWindowProcW;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = kClassName;
    return RegisterClassExW(&wc) != 0;
  }();
  (void)registered;
}
}  // namespace

MessageWindow::MessageWindow(Handler handler) : handler_(std::move(handler)) {
  RegisterOnce();
  window_ = CreateWindowExW(0, kClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, GetModuleHandleW(nullptr),
                            nullptr);
  if (!window_) return;
  // The pointer is stored before the procedure is swapped, so Procedure finds it there; messages
  // sent during creation reach DefWindowProcW only.
  SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  SetWindowLongPtrW(window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&MessageWindow::Procedure));
}

MessageWindow::~MessageWindow() {
  // The handler still runs for the destroy messages, since handler_ outlives this body.
  if (window_) DestroyWindow(window_);
}

LRESULT CALLBACK MessageWindow::Procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  auto* self = reinterpret_cast<MessageWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  LRESULT result = 0;
  if (self && self->handler_(message, wparam, lparam, &result)) return result;
  return DefWindowProcW(window, message, wparam, lparam);
}
