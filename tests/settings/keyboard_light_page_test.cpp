// The keyboard lighting page's logic against a real database file: its modes
// go by task 7, and each mode keeps its own key colours.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "periconf/product/task_codes.h"
#include "periconf/settings/dpi_settings.h"
#include "periconf/settings/keyboard_light_page.h"
#include "periconf/settings/keyboard_light_tasks.h"
#include "tests/storage/storage_fixture.h"

namespace {

constexpr int kProfile = 1;
constexpr int kKeyboardType = 501;
constexpr int kEsc = 41;
constexpr int kF1 = 58;

// Two modes are enough to tell the active one from the default, which is mode 1. Each test gets
// its own copy and may change it.
LayoutLight Layout() {
  LayoutLight light;
  light.default_mode = 1;
  light.default_brightness = 3;
  light.default_speed = 3;
  light.modes = {{L"870", 870, 1, 0x21}, {L"871", 871, 2, 0x23}};
  return light;
}

class KeyboardLightPageTest : public storagetest::DatabaseTest {
 protected:
  // The base fixture goes first because the next line needs its open database. Load comes last, so
  // a test begins with the keyboard's modes in place and mode 1 active.
  void SetUp() override {
    DatabaseTest::SetUp();
    db.WriteDefaultConfig(kProfile);
    logic.Load(kProfile, kKeyboardType, Layout());
  }

  // Key colours hang on the light record, not on the profile and mode, so the record's light_id is
  // looked up first. Sorting them by key code makes the comparison independent of the order of the
  // rows.
  std::map<int, int> StoredKeys(int mode) {
    LightRecord record;
    EXPECT_TRUE(db.GetLight(kProfile, mode, &record));
    std::vector<KeyLightRecord> rows;
    db.ListKeyLights(record.light_id, &rows);
    std::map<int, int> keys;
    for (const KeyLightRecord& row : rows) keys[row.key_code] = row.key_rgb;
    return keys;
  }

  std::vector<std::pair<int, bool>> posted;
  bool queue_empty = true;
  KeyboardLightPageLogic logic{db, {[this](int code, bool wait) { posted.push_back({code, wait}); },
                                    [this] { return queue_empty; }}};
};

TEST_F(KeyboardLightPageTest, AKeyTakesTheModesColourAndGivesItBack) {
  // Red goes into the lowest byte, so 0x12, 0x34, 0x56 is stored as 0x563412.
  logic.modes().OnColourEdit(kProfile, {0x12, 0x34, 0x56});
  // A colour edit posts a task too. Emptying the list here leaves the six posts counted below:
  // four key presses and two more edits.
  posted.clear();
  logic.OnKey(kProfile, kEsc);
  EXPECT_EQ(StoredKeys(1), (std::map<int, int>{{kEsc, 0x563412}}));
  EXPECT_EQ(logic.KeyColour(kEsc), 0x563412u);

  // Another colour: the key takes it; the same colour again: it goes back to the mode's.
  logic.modes().OnColourEdit(kProfile, {255, 0, 0});
  logic.OnKey(kProfile, kEsc);
  EXPECT_EQ(StoredKeys(1), (std::map<int, int>{{kEsc, 0x0000FF}}));
  // Esc has a colour of its own and stays red when the mode turns green.
  logic.modes().OnColourEdit(kProfile, {0, 255, 0});
  EXPECT_EQ(logic.KeyColour(kEsc), 0x0000FFu);
  EXPECT_EQ(logic.KeyColour(kF1), 0x00FF00u) << "keys without a colour of their own show the mode's";
  logic.OnKey(kProfile, kF1);
  // The second press finds the key already in the mode's colour and removes its row, so only Esc
  // is left.
  logic.OnKey(kProfile, kF1);
  EXPECT_EQ(StoredKeys(1), (std::map<int, int>{{kEsc, 0x0000FF}}));

  for (const auto& [code, wait] : posted) {
    EXPECT_EQ(code, task::kKeyboardLighting);
    EXPECT_TRUE(wait);
  }
  EXPECT_EQ(posted.size(), 6u);
  // With a task still waiting, the press is stored but not posted.
  queue_empty = false;
  logic.OnKey(kProfile, kF1);
  EXPECT_EQ(posted.size(), 6u) << "a queued task 7 sends the newest colours";
  EXPECT_EQ(StoredKeys(1).count(kF1), 1u);
}

TEST_F(KeyboardLightPageTest, EachModeKeepsItsOwnKeysAndSelectionGoesByTaskSeven) {
  // Mode 1 is active, so the colour of Esc belongs to it and must neither show in mode 2 nor be
  // lost there.
  logic.OnKey(kProfile, kEsc);
  logic.OnLightModeSelect(kProfile, 2);
  EXPECT_TRUE(logic.key_colours().empty());
  // Selecting a mode posts with the wait flag off, unlike colour edits and key presses.
  EXPECT_EQ(posted.back(), (std::pair<int, bool>{task::kKeyboardLighting, false}));
  logic.OnKey(kProfile, kF1);
  EXPECT_EQ(StoredKeys(2).count(kF1), 1u);
  EXPECT_EQ(StoredKeys(2).count(kEsc), 0u);
  logic.OnLightModeSelect(kProfile, 1);
  EXPECT_EQ(logic.key_colours().count(kEsc), 1u);
  EXPECT_EQ(logic.key_colours().count(kF1), 0u);
  // A reload shows the active mode's keys, and the keyboard's slider maxima.
  KeyboardLightPageLogic again{db, {[](int, bool) {}, [] { return true; }}};
  // A second page logic knows nothing of the first, so what it shows must come from the database.
  again.Load(kProfile, kKeyboardType, Layout());
  EXPECT_EQ(again.view().current_mode, 1);
  EXPECT_EQ(again.key_colours().count(kEsc), 1u);
  EXPECT_EQ(again.view().brightness_max, 4);
  EXPECT_EQ(again.view().speed_max, 3);
}

TEST_F(KeyboardLightPageTest, AnActiveModeTheLayoutLacksGivesWayToItsDefault) {
  // Mode 2 is made active first, so ending up in mode 1 shows that the layout's default is used
  // and not the last selection.
  logic.OnLightModeSelect(kProfile, 2);
  ASSERT_TRUE(StoreIntSetting(db, kProfile, kKeyboardLightModeKey, 7));
  logic.Load(kProfile, kKeyboardType, Layout());
  EXPECT_EQ(logic.view().selected, 0);
  EXPECT_EQ(logic.view().current_mode, 1);
}

TEST_F(KeyboardLightPageTest, TheMouseAndTheKeyboardKeepTheirOwnModesInOneProfile) {
  // SetUp has already stored modes 1 and 2 for the keyboard, the same numbers the mouse uses here,
  // so those rows are removed first.
  storagetest::RawDb(path).Exec("DELETE FROM t_light_data");
  LayoutLight mouse = Layout();
  LayoutLight keyboard = Layout();
  // Moves the keyboard's modes to 101 and 102, so the two devices share the profile without
  // sharing a mode number.
  for (LayoutLightMode& mode : keyboard.modes) mode.mode += 100;
  keyboard.default_mode = 102;
  LightPageLogic mouse_page{db, {[](int, bool) {}, [] { return true; }}};
  mouse_page.LoadLightPage(kProfile, 601, mouse);
  mouse_page.OnLightModeSelect(kProfile, 2);

  logic.Load(kProfile, kKeyboardType, keyboard);
  ASSERT_EQ(logic.view().modes.size(), 2u);
  EXPECT_EQ(logic.view().modes[0].mode, 101);
  EXPECT_EQ(logic.view().current_mode, 102);
  logic.OnLightModeSelect(kProfile, 101);
  EXPECT_EQ(db.GetActiveLightMode(kProfile), 2) << "the keyboard leaves the mouse's active mode";

  mouse_page.LoadLightPage(kProfile, 601, mouse);
  // The profile now holds the modes of both devices, and each page must list just the two of its
  // own layout.
  ASSERT_EQ(mouse_page.view().modes.size(), 2u);
  EXPECT_EQ(mouse_page.view().modes[1].mode, 2);
  EXPECT_EQ(mouse_page.view().current_mode, 2);
  logic.Load(kProfile, kKeyboardType, keyboard);
  // The mouse page was loaded in between and must not have changed the keyboard's selection.
  EXPECT_EQ(logic.view().current_mode, 101);
}

}  // namespace
