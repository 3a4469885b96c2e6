// Carrying out custom key actions for real: a text pasted into the focused
// edit of a window with Ctrl+V, the user's clipboard given back afterwards,
// and the profile switch handed to the page.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <string>

#include "periconf/settings/custom_key_action_win32.h"

namespace {

void SetClipboardText(const std::wstring& text) {
  ASSERT_TRUE(OpenClipboard(nullptr));
  EmptyClipboard();
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t));
  std::memcpy(GlobalLock(memory), text.c_str(), (text.size() + 1) * sizeof(wchar_t));
  GlobalUnlock(memory);
  SetClipboardData(CF_UNICODETEXT, memory);
  CloseClipboard();
}

std::wstring ClipboardText() {
  std::wstring text;
  if (!OpenClipboard(nullptr)) return L"<busy>";
  if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
    text = static_cast<const wchar_t*>(GlobalLock(data));
    GlobalUnlock(data);
  }
  CloseClipboard();
  return text;
}

std::wstring WindowText(HWND window) {
  wchar_t text[256] = {};
  GetWindowTextW(window, text, 256);
  return text;
}

TEST(CustomKeyActionWin32Test, PastedTextReachesTheFocusedEditAndTheClipboardComesBack) {
  HWND frame = CreateWindowExW(0, L"STATIC", L"paste target", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 400, 200,
                               nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
  ASSERT_NE(frame, nullptr);
  HWND edit = CreateWindowExW(0, L"EDIT", L"", WS_CHILD | WS_VISIBLE | WS_BORDER, 10, 10, 300, 30, frame, nullptr,
                              GetModuleHandleW(nullptr), nullptr);
  ASSERT_NE(edit, nullptr);
  SetForegroundWindow(frame);
  SetFocus(edit);
  SetClipboardText(L"the user's own");

  RunCustomKeyAction({CustomKeyActionKind::kPasteText, L"Best regards"}, nullptr);
  EXPECT_EQ(WindowText(edit), L"Best regards");
  EXPECT_EQ(ClipboardText(), L"the user's own");

  // Refused actions and the profile switch touch neither.
  int switched = 0;
  RunCustomKeyAction({}, [&](int profile) { switched = profile; });
  RunCustomKeyAction({CustomKeyActionKind::kSwitchProfile, L"", 2}, [&](int profile) { switched = profile; });
  EXPECT_EQ(switched, 2);
  EXPECT_EQ(WindowText(edit), L"Best regards");
  EXPECT_EQ(ClipboardText(), L"the user's own");
  DestroyWindow(frame);
}

}  // namespace
