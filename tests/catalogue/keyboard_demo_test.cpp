// The demo files of the simulated K87 keyboard (tools/mouse-sim/keyboard) as
// the program reads them: the catalogue agrees with the tests' helper, and
// the layout is a whole tenkeyless keyboard whose keys fit its picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "base/utf8_text.h"
#include "periconf/catalogue/device_catalogue.h"
#include "periconf/catalogue/device_layout.h"
#include "tests/support/test_paths.h"
#include "tools/mouse-sim/sim_catalogue.h"

namespace {

std::wstring DemoFile(const std::string& name) {
  return WideFromUtf8(testpaths::SourcePath("tools/mouse-sim/keyboard/" + name));
}

// The comparisons are strict, so keys that merely touch do not overlap: with one key at x 0 and
// width 40 and the next at x 40, 40 < 40 is false.
bool Overlap(const KeyboardKeyRect& a, const KeyboardKeyRect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

TEST(KeyboardDemoTest, CatalogueListsTheKeyboardBeforeTheMouseAsTheTestsDo) {
  DeviceCatalogue read;
  ASSERT_TRUE(ReadDeviceCatalogue(DemoFile("config.xml"), &read));
  const DeviceCatalogue helper = SimulatedKeyboardCatalogue();
  // The lists are compared by index, so order matters as well as content. Equal sizes have to be
  // certain first, because the loop indexes both lists with the length of one.
  ASSERT_EQ(read.devices.size(), helper.devices.size());
  for (size_t i = 0; i < read.devices.size(); ++i) {
    EXPECT_EQ(read.devices[i].name, helper.devices[i].name);
    EXPECT_EQ(read.devices[i].device_type, helper.devices[i].device_type);
  }
  ASSERT_EQ(read.items.size(), helper.items.size());
  for (size_t i = 0; i < read.items.size(); ++i) {
    EXPECT_EQ(read.items[i].device_type, helper.items[i].device_type) << i;
    EXPECT_EQ(read.items[i].mode, helper.items[i].mode) << i;
    EXPECT_EQ(read.items[i].vid, helper.items[i].vid) << i;
    EXPECT_EQ(read.items[i].pid, helper.items[i].pid) << i;
    EXPECT_EQ(read.items[i].interface_pattern, helper.items[i].interface_pattern) << i;
  }
  // The first device names the layout whose file, layouts/K87.xml, the next test reads.
  EXPECT_EQ(read.devices.front().layout_name, L"K87");
}

TEST(KeyboardDemoTest, LayoutIsAWholeKeyboardThatFitsItsPicture) {
  DeviceLayout layout;
  ASSERT_TRUE(ReadDeviceLayout(DemoFile("layouts/K87.xml"), kSimulatedKeyboardType, &layout));
  EXPECT_EQ(layout.keyboard_image.file, L"k87.png");
  const int width = layout.keyboard_image.width;
  const int height = layout.keyboard_image.height;
  ASSERT_EQ(layout.keyboard_keys.size(), 87u);

  // Serves two checks: insert reports a repeated key code here, and further down the finished set
  // is compared with the keys that can be chosen as remaps.
  std::set<int> codes;
  for (size_t i = 0; i < layout.keyboard_keys.size(); ++i) {
    const KeyboardKey& key = layout.keyboard_keys[i];
    EXPECT_TRUE(codes.insert(key.key_value).second) << "twice: " << key.key_value;
    const KeyboardKeyRect& r = key.rect;
    // A key may end exactly at the right or bottom edge of the picture, but it must have a size: a
    // key of width or height 0 could not be seen.
    EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.width > 0 && r.height > 0 && r.x + r.width <= width &&
                r.y + r.height <= height)
        << "key " << key.key_value << " leaves the picture";
    // Comparing with the earlier keys alone covers each pair once, 87 * 86 / 2 = 3741 pairs, and
    // keeps a key from being compared with itself.
    for (size_t j = 0; j < i; ++j) {
      EXPECT_FALSE(Overlap(r, layout.keyboard_keys[j].rect))
          << key.key_value << " overlaps " << layout.keyboard_keys[j].key_value;
    }
  }
  EXPECT_EQ(codes.count(175), 1u) << "Fn";

  // Every key but Fn can be chosen as a remap; functions follow.
  std::set<int> remaps;
  std::set<int> functions;
  for (const KeyFunctionItem& item : layout.key_functions) {
    // Values below 500 are key codes to remap to and must exist on this keyboard. From 500 up they
    // are functions, which have no key to match.
    if (item.value < 500) {
      EXPECT_EQ(codes.count(item.value), 1u) << "remap to a key the keyboard lacks: " << item.value;
      EXPECT_FALSE(item.caption.empty()) << item.value;
      remaps.insert(item.value);
    } else {
      functions.insert(item.value);
    }
  }
  // Fn was counted above, so taking it out leaves 86 codes. The equality then works both ways: no
  // key is missing from the remaps and no remap lacks a key.
  codes.erase(175);
  EXPECT_EQ(remaps, codes);
  for (int value = 512; value <= 518; ++value) {
    auto item = std::find_if(layout.key_functions.begin(), layout.key_functions.end(),
                             [value](const KeyFunctionItem& f) { return f.value == value; });
    // Has to stop the test when nothing is found, because the next line dereferences the iterator.
    ASSERT_NE(item, layout.key_functions.end()) << value;
    // The text numbers run in step with the values: 512 goes with 230 and 518 with 236.
    EXPECT_EQ(item->name, 230 + value - 512) << "its media text";
  }
  // 520 lies outside the run 512 to 518, so it is looked up by itself.
  EXPECT_EQ(functions.count(520), 1u);
}

}  // namespace
