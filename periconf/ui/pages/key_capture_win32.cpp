#include "periconf/ui/pages/key_capture_win32.h"

namespace {

// The capture the hook serves; the window thread only.
KeyCapture* g_capture = nullptr;

struct FixedName {
  int virtual_key;
  const wchar_t* name;
};
const FixedName kFixedNames[] = {
    {VK_PAUSE, L"Pause"},    {VK_SNAPSHOT, L"Print Screen"}, {VK_LWIN, L"Windows"}, {VK_RWIN, L"RWindows"},
    {VK_APPS, L"Application"}, {VK_SEPARATOR, L"Num Enter"}, {VK_NUMLOCK, L"Num Lock"}, {VK_LSHIFT, L"Shift"},
    {VK_RSHIFT, L"RShift"},  {VK_LCONTROL, L"Ctrl"},         {VK_RCONTROL, L"RCtrl"}, {VK_LMENU, L"Alt"},
    {VK_RMENU, L"RAlt"},
};

bool ExtendedKey(int vk) { return (vk >= VK_PRIOR && vk <= VK_DOWN) || vk == VK_INSERT || vk == VK_DELETE; }

// A thread hook sees the generic modifier codes; the scan code and the
// extended flag tell left from right.
int SidedKey(int vk, LPARAM lparam) {
  const UINT scan = (lparam >> 16) & 0xFF;
  const bool extended = (lparam >> 24) & 1;
  switch (vk) {
    case VK_SHIFT:
      return static_cast<int>(MapVirtualKeyW(scan, MAPVK_VSC_TO_VK_EX));
    case VK_CONTROL:
      return extended ? VK_RCONTROL : VK_LCONTROL;
    case VK_MENU:
      return extended ? VK_RMENU : VK_LMENU;
    default:
      return vk;
  }
}

}  // namespace

std::wstring CapturedKeyName(int virtual_key) {
  for (const FixedName& fixed : kFixedNames) {
    if (fixed.virtual_key == virtual_key) return fixed.name;
  }
  LONG scan = static_cast<LONG>(MapVirtualKeyExW(virtual_key, MAPVK_VK_TO_VSC, GetKeyboardLayout(0)));
  if (ExtendedKey(virtual_key)) scan |= 0x100;
  wchar_t buffer[260] = {};
  GetKeyNameTextW(scan << 16, buffer, 260);
  return buffer;
}

KeyCapture::KeyCapture(Handler handler) : handler_(std::move(handler)) {
  g_capture = this;
  hook_ = SetWindowsHookExW(WH_KEYBOARD, &KeyCapture::HookProc, nullptr, GetCurrentThreadId());
}

KeyCapture::~KeyCapture() {
  if (hook_) UnhookWindowsHookEx(hook_);
  if (g_capture == this) g_capture = nullptr;
}

LRESULT CALLBACK KeyCapture::HookProc(int code, WPARAM wparam, LPARAM lparam) {
  if (code != HC_ACTION || !g_capture) return CallNextHookEx(nullptr, code, wparam, lparam);
  const int vk = SidedKey(static_cast<int>(wparam), lparam);
  if (vk != 0) g_capture->handler_(vk, CapturedKeyName(vk));
  // The key was for the capture, not for the box or anyone else.
  return 1;
}
