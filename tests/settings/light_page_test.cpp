// The lighting page's records, page load and handlers against a real
// database file: what they store, what the page shows, which tasks they post.
#include <gtest/gtest.h>

#include <optional>
#include <utility>
#include <vector>

#include "periconf/product/light_features.h"
#include "periconf/product/task_codes.h"
#include "periconf/settings/dpi_settings.h"
#include "periconf/settings/light_page.h"
#include "periconf/settings/music_page.h"
#include "tests/storage/storage_fixture.h"

namespace {

// Calls the lighting page's logic directly and checks three results of each step: the records in
// the database, the view the page would show, and the tasks posted through a recording callback.
// LoadLightPage comes first in the lighting tests, because it creates the profile's mode records
// that the handlers then change. The handlers work on the current mode, which ShowLightMode or
// OnLightModeSelect sets and the database remembers for each profile. The last test does the same
// for the music page, whose settings also reach a Visualizer.
constexpr int kProfile = 1;
// Below the 700 boundary, so the full mode list is shown; the test with type 701 covers the other
// side.
constexpr int kMouseType = 601;

LayoutLight Layout() {
  LayoutLight light;
  light.default_mode = 4;
  light.default_brightness = 3;
  light.default_speed = 1;
  // The list position differs from the mode number: mode 4 is at index 2. Modes 9 and 10 are the
  // two that drop out for device types above 700.
  light.modes = {{L"870", 870, 1, 0x21},  {L"871", 871, 2, 0x23},  {L"873", 873, 4, 0x27},
                 {L"874", 874, 5, 0x081}, {L"875", 875, 6, 0x043}, {L"878", 878, 9, 0x400},
                 {L"879", 879, 10, 0x200}, {L"880", 880, 11, 0}};
  return light;
}

struct Post {
  int code;
  bool wait;
  // Lets EXPECT_EQ compare whole vectors of posts, so the order and the wait flag are checked
  // along with the code.
  bool operator==(const Post& o) const { return code == o.code && wait == o.wait; }
};

class LightPageTest : public storagetest::DatabaseTest {
 protected:
  void SetUp() override {
    DatabaseTest::SetUp();
    for (int profile : {1, 2}) db.WriteDefaultConfig(profile);
  }

  // Uses EXPECT because a fatal assertion cannot stand in a function that returns a value. If the
  // record is not found the test fails but goes on with a default LightRecord.
  LightRecord Record(int profile, int mode) {
    LightRecord record;
    EXPECT_TRUE(db.GetLight(profile, mode, &record));
    return record;
  }

  std::vector<Post> posted;
  bool queue_empty = true;
  // The callbacks capture the fixture and read queue_empty at each call, so a test can change it
  // halfway through.
  LightPageLogic logic{db, {[this](int code, bool wait) { posted.push_back({code, wait}); },
                            [this] { return queue_empty; }}};
};

TEST_F(LightPageTest, NewProfileStartsWithTheDefaultModeAndWhiteModes) {
  logic.LoadLightPage(kProfile, kMouseType, Layout());
  ASSERT_EQ(db.CountLights(kProfile), 8);
  EXPECT_EQ(db.GetActiveLightMode(kProfile), 4);
  for (const LayoutLightMode& mode : Layout().modes) {
    const LightRecord r = Record(kProfile, mode.mode);
    EXPECT_EQ(r.name, mode.name);
    EXPECT_EQ(r.config_func, mode.attribute);
    EXPECT_EQ(r.color_value, 0xFFFFFF);
    EXPECT_EQ(r.brightness, 3);
    EXPECT_EQ(r.speed, 1);
  }
  const LightPageView& view = logic.view();
  ASSERT_EQ(view.modes.size(), 8u);
  EXPECT_EQ(view.modes[2].name_id, 873);
  // An index into view.modes, while current_mode on the next line is the mode's own number.
  EXPECT_EQ(view.selected, 2);
  EXPECT_EQ(view.current_mode, 4);
  EXPECT_EQ(view.light_flags, 0x27);
  EXPECT_TRUE(posted.empty());
  // A second load adds nothing.
  logic.LoadLightPage(kProfile, kMouseType, Layout());
  EXPECT_EQ(db.CountLights(kProfile), 8);
}

TEST_F(LightPageTest, SliderMaximaComeFromTheLayout) {
  struct Case {
    std::optional<int> brightness_max, speed_max;
    int brightness_shown, speed_shown;
  } cases[] = {{std::nullopt, std::nullopt, 3, 2}, {5, 4, 5, 4}, {1, std::nullopt, 1, 2}};
  // The records exist after the first load, yet each pass shows new maxima, so these come from the
  // layout on every load and not from the database. Where the layout gives none, 3 and 2 apply. A
  // maximum of 1 stands even though the default brightness is 3.
  for (const Case& c : cases) {
    LayoutLight layout = Layout();
    layout.brightness_max = c.brightness_max;
    layout.speed_max = c.speed_max;
    logic.LoadLightPage(kProfile, kMouseType, layout);
    EXPECT_EQ(logic.view().brightness_max, c.brightness_shown);
    EXPECT_EQ(logic.view().speed_max, c.speed_shown);
  }
}

TEST_F(LightPageTest, DevicesAboveSevenHundredListNoLiveModes) {
  logic.LoadLightPage(kProfile, 701, Layout());
  std::vector<int> modes;
  for (const LightModeItem& item : logic.view().modes) modes.push_back(item.mode);
  EXPECT_EQ(modes, (std::vector<int>{1, 2, 4, 5, 6, 11}));
}

TEST_F(LightPageTest, ShowingAModeSetsItsGroupsValuesAndHiddenSlidersToZero) {
  logic.LoadLightPage(kProfile, kMouseType, Layout());
  db.UpdateLight(kProfile, 1, {0, kProfile, L"870", 1, 2, 2, 1, 5, 0, 0x123456, 0x21, 0, 0});
  // Stored as decimal text; 4660 is 0x1234.
  db.SetConfigValue(kProfile, AreaColourKey(3), L"4660");
  struct Case {
    int mode;
    int flags, brightness, speed;
  } cases[] = {{4, 0x27, 3, 1}, {1, 0x21, 2, 0}, {6, 0x43, 3, 1}, {9, 0x400, 0, 0}, {11, 0, 0, 0}};
  // Across these cases brightness is shown where the flags contain 0x01 and speed where they
  // contain 0x02; otherwise the view gets 0. Mode 1 with 0x21 therefore shows its brightness of 2
  // but a speed of 0.
  for (const Case& c : cases) {
    EXPECT_TRUE(logic.ShowLightMode(kProfile, c.mode)) << c.mode;
    EXPECT_EQ(logic.view().light_flags, c.flags) << c.mode;
    EXPECT_EQ(logic.view().brightness, c.brightness) << c.mode;
    EXPECT_EQ(logic.view().speed, c.speed) << c.mode;
    // Showing a mode also stores it as the profile's active one, so ShowLightMode is not a
    // read-only call.
    EXPECT_EQ(db.GetActiveLightMode(kProfile), c.mode);
  }
  logic.ShowLightMode(kProfile, 1);
  EXPECT_EQ(logic.view().colour, 0x123456u);
  // The lowest byte is red: 0x123456 splits into 56, 34, 12.
  EXPECT_EQ(logic.view().rgb, (std::array<int, 3>{0x56, 0x34, 0x12}));
  logic.ShowLightMode(kProfile, 5);
  // Nothing was stored for area 0 in this test, so this is its starting colour.
  EXPECT_EQ(logic.view().areas[0], 255u);
  EXPECT_EQ(logic.view().areas[3], 4660u);
  // A mode without a record changes nothing.
  EXPECT_FALSE(logic.ShowLightMode(kProfile, 42));
  EXPECT_EQ(logic.view().current_mode, 5);
}

TEST_F(LightPageTest, EachProfileKeepsItsOwnActiveMode) {
  logic.LoadLightPage(1, kMouseType, Layout());
  logic.OnLightModeSelect(1, 2);
  logic.LoadLightPage(2, kMouseType, Layout());
  logic.OnLightModeSelect(2, 6);
  // One logic object serves both profiles, so its view holds profile 2's mode at this point. The
  // reload has to fetch mode 2 from the database.
  logic.LoadLightPage(1, kMouseType, Layout());
  EXPECT_EQ(logic.view().current_mode, 2);
  EXPECT_EQ(logic.view().light_flags, 0x23);
  logic.LoadLightPage(2, kMouseType, Layout());
  EXPECT_EQ(logic.view().current_mode, 6);
}

TEST_F(LightPageTest, AProfileWithoutAnActiveModeSelectsNothingAndKeepsTheGroups) {
  logic.LoadLightPage(1, kMouseType, Layout());
  // Clears the active mark on all the records, a state the handlers used here do not produce.
  storagetest::RawDb(path).Exec("UPDATE t_light_data SET status = 0");
  logic.LoadLightPage(1, kMouseType, Layout());
  EXPECT_EQ(logic.view().selected, -1);
  // Left over from the first load, which showed the default mode 4 with attribute 0x27.
  EXPECT_EQ(logic.view().light_flags, 0x27);
}

TEST_F(LightPageTest, HandlersStoreTheCurrentModeAndSendWhenTheQueueIsEmpty) {
  logic.LoadLightPage(kProfile, kMouseType, Layout());
  logic.OnLightModeSelect(kProfile, 6);
  logic.OnBrightness(kProfile, 1);
  logic.OnSpeed(kProfile, 2);
  logic.OnDirection(kProfile, false);
  logic.OnPresetColour(kProfile, 7);
  logic.OnColourWheel(kProfile, 0x00FF8040);
  const LightRecord r = Record(kProfile, 6);
  EXPECT_EQ(r.brightness, 1);
  EXPECT_EQ(r.speed, 2);
  // The flag is stored inverted: false becomes 1.
  EXPECT_EQ(r.direction, 1);
  EXPECT_EQ(r.colorful, 7);
  EXPECT_EQ(r.color_value, 0xFF8040);
  // The wheel's value has blue on top: 0xFF8040 is red 40, green 80, blue FF.
  EXPECT_EQ(logic.view().rgb, (std::array<int, 3>{0x40, 0x80, 0xFF}));
  EXPECT_EQ(Record(kProfile, 4).brightness, 3);
  const Post select{task::kSendLighting, false}, send{task::kSendLighting, true};
  // One post for the selection, then one each for brightness, speed, direction, preset and wheel.
  // Only the selection posts without the wait flag.
  EXPECT_EQ(posted, (std::vector<Post>{select, send, send, send, send, send}));

  // With a task waiting only the record changes; a selection still posts.
  posted.clear();
  queue_empty = false;
  logic.OnBrightness(kProfile, 2);
  logic.OnColourEdit(kProfile, {1, 2, 3});
  EXPECT_TRUE(posted.empty());
  EXPECT_EQ(Record(kProfile, 6).brightness, 2);
  // Selecting does not ask whether the queue is empty, unlike the two handlers above, which stored
  // their values but posted nothing.
  logic.OnLightModeSelect(kProfile, 1);
  EXPECT_EQ(posted, (std::vector<Post>{select}));
}

TEST_F(LightPageTest, ColourEditsAreLimitedToAByte) {
  logic.LoadLightPage(kProfile, kMouseType, Layout());
  logic.OnColourEdit(kProfile, {300, -4, 17});
  EXPECT_EQ(logic.view().rgb, (std::array<int, 3>{255, 0, 17}));
  // 300 becomes 255 and -4 becomes 0, so the stored colour is 0x1100FF. Without the limit, 300
  // would carry into green.
  EXPECT_EQ(Record(kProfile, 4).color_value, 255 + 17 * 65536);
}

TEST_F(LightPageTest, AreaColoursAreStoredForTheSelectedAreaOnly) {
  logic.LoadLightPage(kProfile, kMouseType, Layout());
  logic.OnLightModeSelect(kProfile, 5);
  logic.OnAreaButton(2);
  logic.OnAreaEdit(kProfile, {999, 0, 16});
  logic.OnAreaWheel(kProfile, 0x0000FF00);
  // Area 2 stays selected, so the edit that follows lands there too; {0, 255, 0} packs to
  // 0x00FF00.
  logic.OnAreaButton(9);  // no such area: the selection stays
  logic.OnAreaEdit(kProfile, {0, 255, 0});
  EXPECT_EQ(ReadIntSetting(db, kProfile, AreaColourKey(2)), 0x00FF00);
  EXPECT_EQ(ReadIntSetting(db, kProfile, AreaColourKey(1)), 65535);
  EXPECT_EQ(logic.view().areas[2], 0x00FF00u);
  // Area colours live under their own setting keys, so the mode's record is still white.
  EXPECT_EQ(Record(kProfile, 5).color_value, 0xFFFFFF);
}

TEST_F(LightPageTest, MusicSettingsGoToTheCurrentProfilesLayer) {
  Visualizer visualizer;
  MusicPageLogic music(db, visualizer);
  music.LoadMusicPage(1);
  music.LoadMusicPage(2);
  EXPECT_EQ(music.view().effect, 13);
  EXPECT_EQ(music.view().amplitude, 60);
  // The gain is five times the amplitude: 60 gives 300, and 100 gives 500 further down.
  EXPECT_EQ(visualizer.gain(), 300);
  music.OnMusicEffect(2, 19);
  music.OnMusicAmplitude(2, 100);
  EXPECT_EQ(visualizer.bar_effect(), 19);
  EXPECT_EQ(visualizer.gain(), 500);

  music.ShowMusicLayer(1);
  // Profile 1 still has its first effect, so the changes above went to profile 2's layer alone.
  EXPECT_EQ(music.view().effect, 13);
  EXPECT_EQ(visualizer.gain(), 300);
  music.ShowMusicLayer(2);
  EXPECT_EQ(music.view().effect, 19);
  EXPECT_EQ(music.view().amplitude, 100);
  EXPECT_EQ(storagetest::RawDb(path).Value("SELECT count(*) FROM t_musiclayer_data"), "2");
  // A profile without a layer shows the first values and changes nothing.
  music.ShowMusicLayer(3);
  EXPECT_EQ(music.view().amplitude, 200);
  // The view shows an amplitude of 200, but the gain stays at profile 2's 500: values shown for a
  // profile without a layer are not passed to the visualizer.
  EXPECT_EQ(visualizer.gain(), 500);
}

}  // namespace
