/*
 * Takes keyboard events from a low-level hook, turns each into a virtual key and a readable name,
 * and gives both to the handler. The hook procedure is static and receives no object, so it finds
 * the running capture through g_capture, which the constructor sets and the destructor clears.
 * Windows calls such a hook on the installing thread, which must therefore keep pumping messages.
 */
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

// Navigation keys share scan codes with the keypad and need the extended bit to get their own
// names.
bool ExtendedKey(int vk) { return (vk >= VK_PRIOR && vk <= VK_DOWN) || vk == VK_INSERT || vk == VK_DELETE; }

// Keypad keys without the extended flag are the digits whatever the Num
// Lock state; keypad Enter is the extended Return.
int KeypadKey(const KBDLLHOOKSTRUCT& key) {
  const bool extended = key.flags & LLKHF_EXTENDED;
  if (!extended) {
    struct Pad {
      DWORD scan;
      int vk;
    };
    const Pad pads[] = {{71, VK_NUMPAD7}, {72, VK_NUMPAD8}, {73, VK_NUMPAD9}, {75, VK_NUMPAD4},
                        {76, VK_NUMPAD5}, {77, VK_NUMPAD6}, {79, VK_NUMPAD1}, {80, VK_NUMPAD2},
                        {81, VK_NUMPAD3}, {82, VK_NUMPAD0}, {83, VK_DECIMAL}};
    for (const Pad& pad : pads) {
      if (pad.scan == key.scanCode) return pad.vk;
    }
  } else if (key.scanCode == 28) {
    // Both Enter keys arrive as VK_RETURN; this code keeps them apart, and kFixedNames holds its
    // name.
    return VK_SEPARATOR;
  }
  return static_cast<int>(key.vkCode);
}

}  // namespace

std::wstring CapturedKeyName(int virtual_key) {
  for (const FixedName& fixed : kFixedNames) {
    if (fixed.virtual_key == virtual_key) return fixed.name;
  }
  LONG scan = static_cast<LONG>(MapVirtualKeyExW(virtual_key, MAPVK_VK_TO_VSC, GetKeyboardLayout(0)));
  // GetKeyNameTextW wants the scan code in bits 16 to 23 and the extended flag in bit 24. Insert,
  // scan 0x52, becomes 0x152 and after the shift 0x1520000.
  if (ExtendedKey(virtual_key)) scan |= 0x100;
  wchar_t buffer[260] = {};
  // If the call finds no name, the zeroed buffer gives an empty string.
  GetKeyNameTextW(scan << 16, buffer, 260);
  return buffer;
}

KeyCapture::KeyCapture(Handler handler) : handler_(std::move(handler)) {
  g_capture = this;
  hook_ = SetWindowsHookExW(WH_KEYBOARD_LL, &KeyCapture::HookProc, GetModuleHandleW(nullptr), 0);
}

KeyCapture::~KeyCapture() {
  if (hook_) UnhookWindowsHookEx(hook_);
  // A newer capture may have taken the pointer over; it must stay then.
  if (g_capture == this) g_capture = nullptr;
}

LRESULT CALLBACK KeyCapture::HookProc(int code, WPARAM wparam, LPARAM lparam) {
  if (code != HC_ACTION || !g_capture) return CallNextHookEx(nullptr, code, wparam, lparam);
  const int vk = KeypadKey(*reinterpret_cast<const KBDLLHOOKSTRUCT*>(lparam));
  if (vk != 0) g_capture->handler_(vk, CapturedKeyName(vk));
  // The key was for the capture, not for the box or anyone else.
  return 1;
}
