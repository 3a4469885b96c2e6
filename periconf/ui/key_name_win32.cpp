/*
 * Looks a key up in a fixed table first, then asks the current keyboard layout for its name.
 */
#include "periconf/ui/key_name_win32.h"

#include <windows.h>

namespace {

struct FixedName {
  int vk;
  const wchar_t* name;
};
constexpr FixedName kFixedNames[] = {
    {VK_PAUSE, L"Pause"},     {VK_SNAPSHOT, L"Print Screen"}, {VK_LWIN, L"Windows"},  {VK_RWIN, L"RWindows"},
    {VK_APPS, L"Application"}, {VK_SEPARATOR, L"Num Enter"},  {VK_NUMLOCK, L"Num Lock"}, {VK_LSHIFT, L"Shift"},
    {VK_RSHIFT, L"RShift"},    {VK_LCONTROL, L"Ctrl"},        {VK_RCONTROL, L"RCtrl"}, {VK_LMENU, L"Alt"},
    {VK_RMENU, L"RAlt"},
};

bool IsExtendedKey(int vk) { return (vk >= VK_PRIOR && vk <= VK_DOWN) || vk == VK_INSERT || vk == VK_DELETE; }

}  // namespace

std::wstring KeyName(int vk) {
  for (const FixedName& fixed : kFixedNames) {
    if (fixed.vk == vk) return fixed.name;
  }
  UINT scan = MapVirtualKeyExW(static_cast<UINT>(vk), MAPVK_VK_TO_VSC, GetKeyboardLayout(0));
  // Bit 8 becomes bit 24 after the shift, the extended-key flag GetKeyNameTextW expects. Insert's
  // scan code 0x52 turns into 0x152; without the flag it would be named as the numeric pad key.
  if (IsExtendedKey(vk)) scan |= 0x100;
  wchar_t buffer[260] = {};
  const int length = GetKeyNameTextW(static_cast<LONG>(scan << 16), buffer, 260);
  return std::wstring(buffer, length > 0 ? static_cast<std::size_t>(length) : 0);
}
