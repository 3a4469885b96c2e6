// The vocabulary of button and key assignments: function types, the values
// each type offers, key codes with their built-in names, the virtual-key
// mapping and the predefined shortcuts. Everything here is table data; the
// numbers are also the bytes the mouse receives.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace function_type {
enum : int {
  kDisabled = 1,
  kKey = 2,
  kMacro = 3,
  kMouse = 5,
  kMedia = 6,
  kShortcut = 7,
  kRunProgram = 8,
  kWebPage = 9,
  kPasteText = 10,
  kSwitchProfile = 11,
  kPickerKey = 12,
};
}  // namespace function_type

// The mouse's controls: left button 208 .. DPI- 214.
constexpr int kFirstMouseButton = 208;
constexpr int kLastMouseButton = 214;
// The keyboard's Fn key switches layers on the keyboard itself; it takes no
// function.
constexpr int kFnKeyCode = 175;
// Key-function picker values: keys below 500, functions from 500 on.
constexpr int kFirstPickerFunction = 500;
// The label of the left-click function, which one button must always keep.
constexpr int kLeftClickText = 820;
// Text numbers of the shortcut labels: 700 + shortcut value.
constexpr int kShortcutTextBase = 700;
constexpr int kShortcutCount = 15;

// One entry of a type or value box: item data and the text number of its label.
struct FunctionChoice {
  int value = 0;
  int label_text = 0;
};

// The mouse's type box in its order: 5, 2, 3, 6, 7.
const std::vector<FunctionChoice>& MouseFunctionTypes();
// The fixed values of a type in list order: 5 (mouse functions), 6 (media
// and DPI), 7 (shortcuts); empty for the other types.
const std::vector<FunctionChoice>& FunctionValues(int type);
// The label text of a type 5 or 6 value, 0 when the table has none.
int FunctionValueText(int type, int value);

// The keyboard family's mouse functions (type 5) in list order: 1, 2, 3, 7, 8.
const std::vector<FunctionChoice>& KeyboardMouseFunctions();
// The label text naming a function type (1 -> 202 ... 12 -> 205); 0 for a
// type without one (11 and unknown types).
int FunctionTypeText(int type);

// Built-in name of a key code; empty when it has none.
std::wstring KeyCodeName(int key_code);
// Key code of a Windows virtual-key code; 0 when unmapped.
int VirtualKeyToKeyCode(int virtual_key);

// A shortcut as two-byte events (key code, timing byte), 10 ms apart.
constexpr int kMostShortcutEvents = 6;
struct ShortcutKeys {
  std::array<std::uint8_t, 2 * kMostShortcutEvents> bytes{};
  int count = 0;  // events; 0 for a value outside 1..15
};
ShortcutKeys ShortcutEvents(int shortcut);

// The macro-name rule: a default name made under the other language gets
// this language's macro word (text 331) in place of the foreign one.
constexpr int kMacroWordText = 331;
std::wstring MacroDisplayName(const std::wstring& name, int language_id, const std::wstring& macro_word);
