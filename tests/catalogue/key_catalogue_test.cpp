// The function catalogue read back through its operations: the virtual-key
// mapping and names of a full keyboard, shortcut events, value labels and
// the macro-name rule.
#include <gtest/gtest.h>

#include "periconf/catalogue/key_catalogue.h"
#include "periconf/product/language_ids.h"

namespace {

// One row of the mapping. The virtual keys up to 0xFE are Windows virtual-key codes, and the key
// codes of the ordinary keys are USB HID keyboard usages: 'A' is 4 and Enter is 40.
struct KeyCase {
  int virtual_key;
  int key_code;
  const wchar_t* name;
};

TEST(KeyCatalogueTest, EveryKeyOfAFullKeyboardHasACodeAndAName) {
  // Both steps are checked in each row, from virtual key to code and from code to name. A code may
  // lack a name, as 100 and 231 do, and two codes may share one, as 40 and 88 both give "Enter".
  // The last row groups show the edges: 666, 301 and 302 lie beyond the one-byte range yet have
  // codes, 0x88 comes back unchanged, and 0xFF, 0 and -1 give 0.
  const KeyCase cases[] = {
      {'A', 4, L"A"},         {'Q', 20, L"Q"},          {'Z', 29, L"Z"},        {'1', 30, L"1"},
      {'9', 38, L"9"},        {'0', 39, L"0"},          {0x0D, 40, L"Enter"},   {0x1B, 41, L"Esc"},
      {0x08, 42, L"Backspace"}, {0x09, 43, L"Tab"},     {0x20, 44, L"Space"},   {0xBD, 45, L"-"},
      {0xDC, 49, L"\\"},      {0xC0, 53, L"`"},         {0xBF, 56, L"/"},       {0x14, 57, L"Caps Lock"},
      {0x70, 58, L"F1"},      {0x7B, 69, L"F12"},       {0x7C, 104, L"F13"},    {0x87, 115, L"F24"},
      {0x2C, 70, L"Print Screen"}, {0x91, 71, L"Scrlk"}, {0x13, 72, L"Pause"},  {0x2D, 73, L"Insert"},
      {0x24, 74, L"Home"},    {0x21, 75, L"Page Up"},   {0x2E, 76, L"Delete"},  {0x23, 77, L"End"},
      {0x22, 78, L"Page Down"}, {0x27, 79, L"Right"},   {0x25, 80, L"Left"},    {0x28, 81, L"Down"},
      {0x26, 82, L"Up"},      {0x90, 83, L"Num"},       {0x6F, 84, L"//"},      {0x6A, 85, L"Num *"},
      {0x6D, 86, L"Num -"},   {0x6B, 87, L"Num +"},     {0x6C, 88, L"Enter"},   {0x61, 89, L"Num 1"},
      {0x69, 97, L"Num 9"},   {0x60, 98, L"Num 0"},     {0x6E, 99, L"Num Del"}, {0xA2, 224, L"Ctrl"},
      {0xA0, 225, L"Shift"},  {0xA4, 226, L"Alt"},      {0x5B, 227, L"Windows"}, {0xA3, 228, L"RCtrl"},
      {0xA5, 230, L"RAlt"},   {0x5C, 231, L""},         {0x5D, 101, L"Application"}, {0xFE, 175, L"Fn"},
      {0xE2, 100, L""},       {666, 50, L""},           {301, 236, L"Stop"},    {302, 235, L"Mute"},
      {0x88, 0x88, L""},      {0, 0, L""},              {0xFF, 0, L""},         {-1, 0, L""},
  };
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.virtual_key);
    EXPECT_EQ(VirtualKeyToKeyCode(c.virtual_key), c.key_code);
    EXPECT_EQ(KeyCodeName(c.key_code), c.name);
  }
  // These two codes have names although no row above leads to them; 250 has none and gives empty
  // text.
  EXPECT_EQ(KeyCodeName(214), L"DPI-");
  EXPECT_EQ(KeyCodeName(249), L"DPI");
  EXPECT_EQ(KeyCodeName(250), L"");
}

TEST(KeyCatalogueTest, ShortcutsAreChordsOfPressesAndReleases10MsApart) {
  const ShortcutKeys altF4 = ShortcutEvents(15);
  ASSERT_EQ(altF4.count, 4);
  // Two bytes per event: the key code, then 0x01 for a press or 0x81 for a release. 0xE2 is 226,
  // Alt, and 0x3D is 61, F4, three after F1 at 58. Four events therefore take eight bytes.
  const std::uint8_t altF4Bytes[] = {0xE2, 0x01, 0x3D, 0x01, 0x3D, 0x81, 0xE2, 0x81};
  EXPECT_TRUE(std::equal(std::begin(altF4Bytes), std::end(altF4Bytes), altF4.bytes.begin()));

  const ShortcutKeys maximise = ShortcutEvents(13);
  ASSERT_EQ(maximise.count, 6);
  // Alt, Space (0x2C, 44) and X (0x1B, 27) go down in turn and come up in reverse order, so Alt is
  // held for the whole chord.
  const std::uint8_t maximiseBytes[] = {0xE2, 0x01, 0x2C, 0x01, 0x1B, 0x01, 0x1B, 0x81, 0x2C, 0x81, 0xE2, 0x81};
  EXPECT_TRUE(std::equal(std::begin(maximiseBytes), std::end(maximiseBytes), maximise.bytes.begin()));

  EXPECT_EQ(ShortcutEvents(10).count, 4);
  // 0 and 16 lie just outside the fifteen shortcuts and give no events.
  EXPECT_EQ(ShortcutEvents(0).count, 0);
  EXPECT_EQ(ShortcutEvents(16).count, 0);
}

TEST(KeyCatalogueTest, TypeAndValueBoxesInTheirOrder) {
  std::vector<int> types;
  for (const FunctionChoice& c : MouseFunctionTypes()) types.push_back(c.value);
  // The order counts as well as the content, since the vectors are compared element by element.
  EXPECT_EQ(types, (std::vector<int>{5, 2, 3, 6, 7}));
  EXPECT_EQ(FunctionValues(function_type::kMouse).size(), 6u);
  EXPECT_EQ(FunctionValues(function_type::kMedia).size(), 18u);
  EXPECT_EQ(FunctionValues(function_type::kShortcut).size(), 15u);
  EXPECT_TRUE(FunctionValues(function_type::kKey).empty());
  EXPECT_EQ(FunctionValueText(function_type::kMedia, 241), 273);
  // A value that is not in the list gives text number 0 instead of a failure.
  EXPECT_EQ(FunctionValueText(function_type::kMedia, 250), 0);
  EXPECT_EQ(FunctionValueText(function_type::kMouse, 213), 835);
  EXPECT_EQ(FunctionValues(function_type::kShortcut).back().label_text, 715);
}

TEST(KeyCatalogueTest, DefaultMacroNamesFollowTheLanguage) {
  // The default word in front of the number is swapped for the one passed in, and " 2" is kept.
  // "Mac" is just the start of the default word, so it counts as a name of its own and stays.
  EXPECT_EQ(MacroDisplayName(L"Macro 2", language::kChinese, L"宏"), L"宏 2");
  EXPECT_EQ(MacroDisplayName(L"宏 2", language::kEnglish, L"Macro"), L"Macro 2");
  EXPECT_EQ(MacroDisplayName(L"Macro 2", language::kEnglish, L"Macro"), L"Macro 2");
  EXPECT_EQ(MacroDisplayName(L"Mac", language::kChinese, L"宏"), L"Mac");
}

}  // namespace
