// Another process's part in the custom key action tests: posts one message
// to a window.  window_message_sender <window> <message> <lparam>
#include <windows.h>

#include <cstdlib>

int main(int argc, char** argv) {
  if (argc != 4) return 2;
  const auto window = reinterpret_cast<HWND>(static_cast<INT_PTR>(std::strtoll(argv[1], nullptr, 10)));
  const auto message = static_cast<UINT>(std::strtoul(argv[2], nullptr, 10));
  const auto lparam = static_cast<LPARAM>(std::strtoll(argv[3], nullptr, 10));
  return PostMessageW(window, message, 0, lparam) ? 0 : 1;
}
