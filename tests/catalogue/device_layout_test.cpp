/*
 * Feeds XML fixture files to ReadDeviceLayout and checks the filled DeviceLayout field by field,
 * then checks the two rectangle splitters on literal strings with no file involved. The device
 * type number given to the reader decides which sections it fills, so one file can be read as a
 * mouse and as a keyboard with different results. Sections held in optionals must be found present
 * before they are dereferenced, and lists must have the expected length before they are indexed;
 * those checks are ASSERTs, which end the test at that point.
 */
#include "base/utf8_text.h"
#include "periconf/catalogue/device_layout.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>

#include "periconf/catalogue/xml_cursor.h"
#include "tests/support/test_paths.h"

namespace {

// The path is joined as narrow UTF-8 text and widened at the end, because the reader is given wide
// paths.
std::wstring Fixture(const std::string& name) {
  return WideFromUtf8(testpaths::SourcePath("tests/catalogue/fixtures/" + name));
}

// Device types given to the reader. 601 gets the mouse sections; 600, like 501 further down, gets
// the keyboard ones, and 0 gets no keyboard keys.
const int kMouse = 601;
const int kKeyboard = 600;

TEST(DeviceLayoutTest, ReadsEverySectionOfAMouseLayout) {
  DeviceLayout layout;
  ASSERT_TRUE(ReadDeviceLayout(Fixture("layout_full.xml"), kMouse, &layout));
  EXPECT_EQ(layout.function, 3);
  EXPECT_EQ(layout.firmware.url, L"https://fw.example/");
  EXPECT_EQ(layout.firmware.file, L"Updater.exe");
  EXPECT_EQ(layout.firmware.version, L"7");

  ASSERT_TRUE(layout.light.has_value());
  const LayoutLight& light = *layout.light;
  EXPECT_EQ(light.rgb_keyboard, 1);
  EXPECT_EQ(light.show_sleeptime, 2);
  EXPECT_EQ(light.default_mode, 4);
  EXPECT_EQ(light.default_brightness, 3);
  EXPECT_EQ(light.default_speed, 1);
  // The two maxima are optionals. Comparing an empty optional with a plain number is unequal, so a
  // missing maximum fails here without a has_value check of its own.
  EXPECT_EQ(light.brightness_max, 5);
  EXPECT_EQ(light.speed_max, 6);
  ASSERT_EQ(light.modes.size(), 2u);
  EXPECT_EQ(light.modes[0].name, L"870");
  EXPECT_EQ(light.modes[0].name_id, 870);
  EXPECT_EQ(light.modes[0].mode, 1);
  EXPECT_EQ(light.modes[0].attribute, 0x21);
  // Stored as written; looked up by number.
  EXPECT_EQ(light.modes[1].name, L"0879");
  // The leading zero is dropped and the digits are read as decimal: "0879" gives 879, the number
  // used to look the text up.
  EXPECT_EQ(light.modes[1].name_id, 879);
  EXPECT_EQ(light.modes[1].attribute, 0x200);

  EXPECT_EQ(layout.mouse_image, L"mouse_x.png");

  ASSERT_TRUE(layout.keys.has_value());
  ASSERT_EQ(layout.keys->size(), 3u);
  const LayoutKey& left = (*layout.keys)[0];
  EXPECT_EQ(left.name, L"860");
  EXPECT_EQ(left.name_id, 860);
  EXPECT_EQ(left.key_value, 208);
  EXPECT_EQ(left.direction, 0);
  EXPECT_EQ(left.x1, 120);
  EXPECT_EQ(left.x2, 300);
  EXPECT_EQ(left.y, 85);
  EXPECT_EQ(left.func_desc, L"820");
  EXPECT_EQ(left.func_desc_id, 820);
  EXPECT_EQ(left.func_type, 5);
  EXPECT_EQ(left.func_value, 208);

  const LayoutKey& dpi_down = (*layout.keys)[1];
  EXPECT_EQ(dpi_down.key_value, 214);
  EXPECT_EQ(dpi_down.direction, 1);
  EXPECT_EQ(dpi_down.func_type, 6);
  EXPECT_EQ(dpi_down.func_value, 241);

  // The barest entry is still listed. A name that is no number keeps its text and gets id 0, and
  // the function fields come out as 0 or empty text.
  const LayoutKey& bare = (*layout.keys)[2];
  EXPECT_EQ(bare.name, L"x");
  EXPECT_EQ(bare.name_id, 0);
  EXPECT_EQ(bare.key_value, 213);
  EXPECT_EQ(bare.direction, 0);
  EXPECT_EQ(bare.func_desc, L"");
  EXPECT_EQ(bare.func_type, 0);
}

TEST(DeviceLayoutTest, KeyboardLayoutsHaveNoMaximaPictureOrButtons) {
  DeviceLayout layout;
  // Same file as in the mouse test, so a difference in the result can come from the type number
  // alone.
  ASSERT_TRUE(ReadDeviceLayout(Fixture("layout_full.xml"), kKeyboard, &layout));
  ASSERT_TRUE(layout.light.has_value());
  EXPECT_EQ(layout.light->default_mode, 4);
  EXPECT_EQ(layout.light->modes.size(), 2u);
  EXPECT_FALSE(layout.light->brightness_max.has_value());
  EXPECT_FALSE(layout.light->speed_max.has_value());
  EXPECT_FALSE(layout.mouse_image.has_value());
  EXPECT_FALSE(layout.keys.has_value());
}

// Without the sections the caller keeps the previous model's lists; the
// firmware element ahead of function is not found.
TEST(DeviceLayoutTest, MissingSectionsStayEmpty) {
  DeviceLayout layout;
  ASSERT_TRUE(ReadDeviceLayout(Fixture("layout_no_keys.xml"), kMouse, &layout));
  EXPECT_EQ(layout.function, 1);
  EXPECT_EQ(layout.firmware.url, L"");
  EXPECT_FALSE(layout.light.has_value());
  EXPECT_FALSE(layout.mouse_image.has_value());
  EXPECT_FALSE(layout.keys.has_value());
}

TEST(DeviceLayoutTest, UnreadableFilesGiveNothing) {
  for (const char* file : {"damaged.xml", "no_such_file.xml"}) {
    DeviceLayout layout;
    // Old values are planted first, one url and a list of one key, to show that a failed read also
    // clears what the structure held before.
    layout.firmware.url = L"stale";
    layout.keys.emplace(1);
    EXPECT_FALSE(ReadDeviceLayout(Fixture(file), kMouse, &layout)) << file;
    EXPECT_EQ(layout.firmware.url, L"") << file;
    EXPECT_FALSE(layout.light.has_value()) << file;
    EXPECT_FALSE(layout.keys.has_value()) << file;
  }
  // Well-formed but without a device.info root.
  DeviceLayout layout;
  // True means the file could be parsed, not that it held a layout. A caller has to look at the
  // sections themselves to learn whether there is anything to use.
  EXPECT_TRUE(ReadDeviceLayout(Fixture("catalogue_sparse.xml"), kMouse, &layout));
  EXPECT_FALSE(layout.light.has_value());
  EXPECT_FALSE(layout.keys.has_value());
}

TEST(DeviceLayoutTest, KeyboardLayoutsReadPictureKeysAndPickerItems) {
  DeviceLayout layout;
  ASSERT_TRUE(ReadDeviceLayout(Fixture("layout_keyboard.xml"), 501, &layout));
  EXPECT_EQ(layout.firmware.file, L"KUp.exe");
  ASSERT_TRUE(layout.light.has_value());
  EXPECT_FALSE(layout.light->brightness_max.has_value());
  EXPECT_FALSE(layout.mouse_image.has_value());
  EXPECT_FALSE(layout.keys.has_value());

  EXPECT_EQ(layout.keyboard_image.file, L"k.png");
  EXPECT_EQ(layout.keyboard_image.width, 900);
  EXPECT_EQ(layout.keyboard_image.height, 3);

  struct Key {
    int key_value;
    const wchar_t* caption;
    KeyboardKeyRect rect;
  };
  // Expected keys in list order, compared by index. An entry with key value 0 and an empty caption
  // still takes its place, a negative y is kept, and x may be as large as an int can hold.
  const Key keys[] = {
      {41, L"Esc", {10, 12, 40, 40}},
      {175, L"Fn", {500, 300, 44, 0}},
      {0, L"", {0, -5, 1, 0}},
      {4, L"\u00c4", {2147483647, 1, 2, 3}},
  };
  ASSERT_EQ(layout.keyboard_keys.size(), std::size(keys));
  for (size_t i = 0; i < std::size(keys); ++i) {
    const KeyboardKey& key = layout.keyboard_keys[i];
    EXPECT_EQ(key.key_value, keys[i].key_value) << i;
    EXPECT_EQ(key.caption, keys[i].caption) << i;
    EXPECT_EQ(key.rect.x, keys[i].rect.x) << i;
    EXPECT_EQ(key.rect.y, keys[i].rect.y) << i;
    EXPECT_EQ(key.rect.width, keys[i].rect.width) << i;
    EXPECT_EQ(key.rect.height, keys[i].rect.height) << i;
  }

  ASSERT_EQ(layout.key_functions.size(), 3u);
  // The middle item has values in all its fields; the first and last show that a name or value can
  // be 0 while the item stays in the list.
  const KeyFunctionItem& mute = layout.key_functions[1];
  EXPECT_EQ(mute.value, 520);
  EXPECT_EQ(mute.value2, 1);
  EXPECT_EQ(mute.value3, 2);
  EXPECT_EQ(mute.caption, L"Mute");
  EXPECT_EQ(mute.name, 235);
  EXPECT_EQ(layout.key_functions[0].value, 4);
  EXPECT_EQ(layout.key_functions[0].name, 0);
  EXPECT_EQ(layout.key_functions[2].value, 0);
  EXPECT_EQ(layout.key_functions[2].caption, L"bare");
}

TEST(DeviceLayoutTest, KeyboardSectionsAreReadForKeyboardTypesOnlyAndInOrder) {
  DeviceLayout mouse;
  ASSERT_TRUE(ReadDeviceLayout(Fixture("layout_keyboard.xml"), kMouse, &mouse));
  EXPECT_EQ(mouse.mouse_image, L"not_for_keyboards.png");
  EXPECT_EQ(mouse.keyboard_image.file, L"");
  EXPECT_TRUE(mouse.keyboard_keys.empty());
  EXPECT_TRUE(mouse.key_functions.empty());

  // Type 0 is no keyboard type either, so the same file gives no keys.
  DeviceLayout none;
  ASSERT_TRUE(ReadDeviceLayout(Fixture("layout_keyboard.xml"), 0, &none));
  EXPECT_TRUE(none.keyboard_keys.empty());

  // The picture is found here but the keys and functions are not. Sections have to come in the
  // order in which the reader asks for them, as it does not go back for one it has passed.
  DeviceLayout late;
  ASSERT_TRUE(ReadDeviceLayout(Fixture("layout_keyboard_order.xml"), kKeyboard, &late));
  EXPECT_EQ(late.keyboard_image.file, L"late.png");
  EXPECT_TRUE(late.keyboard_keys.empty());
  EXPECT_TRUE(late.key_functions.empty());
}

TEST(DeviceLayoutTest, SplitsKeyboardRectAtEveryHash) {
  struct Case {
    const char* rect;
    int x, y, width, height;
  };
  // Fields fill from the left and missing ones are 0, so "10#20" gives x 10, y 20 and no size; a
  // fifth number is ignored. Each part is read as a leading number: spaces and a sign are
  // accepted, "12px" gives 12, "0x10" stops at the x and gives 0, and "x9" gives 0. A number too
  // small for an int becomes the smallest int, written as -2147483647 - 1 because 2147483648
  // itself does not fit in an int.
  const Case cases[] = {
      {"10#20#30#40", 10, 20, 30, 40},
      {"10#20", 10, 20, 0, 0},
      {"", 0, 0, 0, 0},
      {"###", 0, 0, 0, 0},
      {" 7 #x9# -3#+4", 7, 0, -3, 4},
      {"1#2#3#4#5", 1, 2, 3, 4},
      {"-99999999999#0x10#12px#", -2147483647 - 1, 0, 12, 0},
  };
  for (const Case& c : cases) {
    const KeyboardKeyRect rect = SplitKeyboardRect(c.rect);
    EXPECT_EQ(rect.x, c.x) << c.rect;
    EXPECT_EQ(rect.y, c.y) << c.rect;
    EXPECT_EQ(rect.width, c.width) << c.rect;
    EXPECT_EQ(rect.height, c.height) << c.rect;
  }
}

TEST(DeviceLayoutTest, SplitsRectAtTheFirstTwoHashes) {
  struct Case {
    const char* rect;
    int x1, x2, y;
  };
  // Unlike the keyboard splitter, what is left after the last split goes to y, not to the next
  // field. "40#77" gives x1 40, then "77" has no further hash and becomes y, leaving x2 at 0.
  const Case cases[] = {
      {"120#300#85", 120, 300, 85},
      {"40#77", 40, 0, 77},     // the rest has no "#": it is y
      {"15", 0, 0, 15},         // no "#" at all
      {"", 0, 0, 0},
      {"1#2#3#4", 1, 2, 3},     // y reads the leading number of "3#4"
      {"a#-5# 9", 0, -5, 9},
      {"#", 0, 0, 0},
  };
  for (const Case& c : cases) {
    // Starting at -1 shows that the function writes all three results even where the expected
    // value is 0.
    int x1 = -1, x2 = -1, y = -1;
    SplitKeyRect(c.rect, &x1, &x2, &y);
    EXPECT_EQ(x1, c.x1) << c.rect;
    EXPECT_EQ(x2, c.x2) << c.rect;
    EXPECT_EQ(y, c.y) << c.rect;
  }
}

}  // namespace
