// Task 7 against the simulated K87 keyboard: the active mode, its per-key
// colours and its effect's frames reach the keyboard's memory; reports out of
// turn are refused and leave the memory as it was.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "periconf/product/task_codes.h"
#include "periconf/settings/dpi_settings.h"
#include "periconf/settings/keyboard_light_tasks.h"
#include "periconf/settings/light_page.h"
#include "tests/device/sim_worker_host.h"
#include "tests/storage/storage_fixture.h"
#include "tools/mouse-sim/sim_catalogue.h"

namespace storagetest {
namespace {

// Carries one lighting mode from a configuration database and a light frames database to a
// simulated device, then reads back the device's memory snapshot and frame log. The fixture stores
// the same data for each test, so a full transfer is one mode report, two key colour reports, two
// frame reports and a closing apply. The first test sends it through SendKeyboardLighting, the
// second reorders the built reports by hand, and the third posts the task to a worker pass. Memory
// is compared as hex text, so entries the transfer does not fill have to read as zeros.
constexpr int kProfile = 1;
constexpr int kMode = 2;

std::string Hex(const std::vector<std::uint8_t>& bytes) {
  std::string text;
  // Two digits and the terminator that snprintf writes.
  char pair[3];
  for (std::uint8_t byte : bytes) {
    std::snprintf(pair, sizeof pair, "%02X", byte);
    text += pair;
  }
  return text;
}

std::string Zeros(std::size_t bytes) { return std::string(2 * bytes, '0'); }

LayoutLight Layout() {
  LayoutLight light;
  light.default_mode = 1;
  light.default_brightness = 3;
  light.default_speed = 1;
  // Each entry gives name, name id, mode number and attribute. The default above is mode 1, while
  // the tests make kMode the active one, so a transfer that used the defaults would show up in the
  // expected bytes.
  light.modes = {{L"870", 870, 1, 0x21}, {L"871", 871, kMode, 0x23}};
  return light;
}

// The set-up asserts as it goes: if a step fails, GoogleTest skips the test body, so no test runs
// on half-filled databases. The folder names include the test's name, which keeps the tests' files
// apart.
class KeyboardLightSimTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(db.OpenForProduct(DataFolder("keyboard-light-db-" + Name()), kStem));
    const std::wstring frames_folder = DataFolder("keyboard-light-frames-" + Name());
    ASSERT_TRUE(frames.OpenLightLayer(frames_folder));
    ASSERT_TRUE(db.WriteDefaultConfig(kProfile));
    // Creates the records that GetLight reads next; the changed values are then written back over
    // the default brightness of 3.
    ASSERT_TRUE(CreateDefaultLightRecords(db, kProfile, Layout(), 0));
    LightRecord mode;
    ASSERT_TRUE(db.GetLight(kProfile, kMode, &mode));
    mode.brightness = 2;
    mode.speed = 1;
    mode.direction = 1;
    mode.color_value = 0x563412;  // red 12, green 34, blue 56
    ASSERT_TRUE(db.UpdateLight(kProfile, kMode, mode));
    ASSERT_TRUE(StoreIntSetting(db, kProfile, kKeyboardLightModeKey, kMode));
    // Seventeen keys take two key colour reports.
    std::vector<KeyLightRecord> keys;
    // Uses the light_id of the record read above, so these colours belong to kMode. The colours
    // run from 0x0000FF to 0x00010F, and the carry at i = 1 puts a value into the second colour
    // byte as well.
    for (int i = 0; i < 17; ++i) keys.push_back({0, kProfile, mode.light_id, 4 + i, 0x0000FF + i});
    ASSERT_EQ(db.AddKeyLights(keys), 17);
    // Thirteen frame entries of this mode take two frame reports; another
    // effect's row stays out. Frame 1 is listed first.
    RawDb(frames_folder + L"db" + kPathSeparator + L"lightlayer_v1.data")
        .Exec("INSERT INTO t_light_frames(light_id, frameIndex, key_value, rgb_value) VALUES (2, 1, 41, 16711680), "
              "(2, 0, 41, 255), (2, 0, 42, 65280), (2, 0, 43, 1), (2, 0, 44, 2), (2, 0, 45, 3), (2, 0, 46, 4), "
              "(2, 0, 47, 5), (2, 0, 48, 6), (2, 0, 49, 7), (2, 0, 50, 8), (2, 0, 51, 9), (2, 0, 52, 10), "
              "(7, 0, 41, 255)");
    keyboard_only.keyboard = true;
  }

  // current_test_info() is null unless a test is running, so call this from SetUp or a test body
  // and not from a static initialiser.
  static std::string Name() { return testing::UnitTest::GetInstance()->current_test_info()->name(); }

  ConfigDatabase db{DatabaseKind::kConfiguration};
  ConfigDatabase frames{DatabaseKind::kLightFrames};
  mousesim::ControlSettings keyboard_only = mousesim::Plugged(false, false);
};

TEST_F(KeyboardLightSimTest, TheKeyboardHoldsTheModeKeyColoursAndFrames) {
  SimRig rig("keyboard-light", keyboard_only, {SimulatedKeyboardMode()});
  ASSERT_TRUE(rig.loaded()) << SimLibraryPath();
  rig.link->Rediscover();
  // Both callbacks hold the rig by reference, so the target must not outlive it. Feature reports
  // and the closing write take separate routes through the manager.
  const KeyboardLightTarget target{db, frames,
                                   [&rig](const CommandFrame& frame) { return rig.manager->SendFeature(frame); },
                                   [&rig](const Payload& payload) { return rig.manager->WriteWithRetry(payload); },
                                   kProfile};
  EXPECT_TRUE(SendKeyboardLighting(target).ok());

  auto memory = mousesim::ReadMemorySnapshot(rig.folder);
  EXPECT_EQ(memory["keyboard.light_transfers"], "1");
  // The last three bytes are the colour, lowest byte first: 0x563412 is held as 12 34 56.
  EXPECT_EQ(memory["keyboard.light"], "0202010100123456");
  std::vector<std::uint8_t> keys;
  for (int i = 0; i < 17; ++i) {
    const int colour = 0x0000FF + i;
    // Four bytes a key: key code, then the colour from its lowest byte up, then a zero. For i = 1
    // the colour is 0x000100, which gives 05 00 01 00.
    keys.insert(keys.end(), {std::uint8_t(4 + i), std::uint8_t(colour), std::uint8_t(colour >> 8), 0});
  }
  // The table has room for 128 keys. Seventeen are filled, so 111 entries, or 444 bytes, must
  // still be zero.
  EXPECT_EQ(memory["keyboard.key_colours"], Hex(keys) + Zeros((128 - 17) * 4));
  // Frame 0 first, in the order stored; frame 1 after it.
  std::vector<std::uint8_t> steps = {0, 41, 0xFF, 0, 0, 0, 42, 0, 0xFF, 0};
  for (int k = 43; k <= 52; ++k) steps.insert(steps.end(), {0, std::uint8_t(k), std::uint8_t(k - 42), 0, 0});
  steps.insert(steps.end(), {1, 41, 0, 0, 0xFF});
  // Room for 192 entries, of which 13 are used. The row stored for light 7 would take a fourteenth
  // and break the zeros.
  EXPECT_EQ(memory["keyboard.light_frames"], Hex(steps) + Zeros((192 - 13) * 5));

  std::vector<std::string> outcomes;
  // Entries marked "answered" are left out, so the count below covers the reports of the transfer
  // and would also expose one that was refused.
  for (const auto& entry : rig.Frames()) {
    if (entry.device == "keyboard" && entry.outcome != "answered") outcomes.push_back(entry.outcome);
  }
  // Mode, two key colour reports, two frame reports, then apply.
  EXPECT_EQ(outcomes, std::vector<std::string>(6, "applied"));
}

TEST_F(KeyboardLightSimTest, ReportsOutOfTurnAreRefusedAndLeaveTheMemory) {
  const KeyboardLightReports reports = BuildKeyboardLightReports(db, frames, kProfile);
  // Has to be fatal: the cases below index the reports up to 4.
  ASSERT_EQ(reports.features.size(), 5u);
  struct Case {
    const char* what;
    std::vector<int> order;  // indexes into the feature reports; apply follows
  } cases[] = {
      {"a key colour report missing", {0, 1, 3, 4}},
      {"key colour reports swapped", {0, 2, 1, 3, 4}},
      {"frames before the key colours", {0, 3, 4, 1, 2}},
      {"a frame report twice", {0, 1, 2, 3, 3, 4}},
      {"no mode report", {1, 2, 3, 4}},
      {"apply before the last frames", {0, 1, 2, 3}},
  };
  for (const Case& c : cases) {
    // The case's position in the array gives each rig its own name. This needs c to be a
    // reference, since the address of a copy would not point into cases.
    SimRig rig(std::string("keyboard-light-order-") + std::to_string(&c - cases), keyboard_only,
               {SimulatedKeyboardMode()});
    ASSERT_TRUE(rig.loaded());
    rig.link->Rediscover();
    for (int index : c.order) rig.manager->SendFeature(reports.features[index]);
    // The write itself succeeds although the keyboard turns the transfer down, so its result says
    // nothing about acceptance. That has to be read from the memory and the log.
    EXPECT_TRUE(rig.manager->WriteWithRetry(reports.apply)) << c.what;
    auto memory = mousesim::ReadMemorySnapshot(rig.folder);
    EXPECT_EQ(memory["keyboard.light_transfers"], "0") << c.what;
    EXPECT_EQ(memory["keyboard.light"], Zeros(8)) << c.what;
    const auto log = rig.Frames();
    ASSERT_FALSE(log.empty());
    // Apply was sent last, so the last log entry is the keyboard's verdict on the whole sequence.
    EXPECT_EQ(log.back().outcome, "rejected") << c.what;
    // The whole transfer in turn is taken afterwards.
    for (const CommandFrame& frame : reports.features) rig.manager->SendFeature(frame);
    rig.manager->WriteWithRetry(reports.apply);
    // A count of 1 shows both that the refused attempt was not counted and that it left nothing
    // behind to block a correct transfer.
    EXPECT_EQ(mousesim::ReadMemorySnapshot(rig.folder)["keyboard.light_transfers"], "1") << c.what;
  }
}

TEST_F(KeyboardLightSimTest, TaskSevenRunsForTheKeyboardOnly) {
  for (bool keyboard : {true, false}) {
    SimRig rig(keyboard ? "keyboard-light-task" : "keyboard-light-mouse",
               keyboard ? keyboard_only : mousesim::Plugged(true, false), {SimulatedKeyboardMode()});
    ASSERT_TRUE(rig.loaded());
    rig.link->Rediscover();
    SimWorkerHost host(rig);
    WorkerPass pass(&host);
    SimTasks tasks(rig, db, host);
    tasks.InstallInto(&pass);
    pass.PostTask(task::kKeyboardLighting);
    pass.Run();
    // Holds for the mouse run too: with no keyboard plugged in the task sends nothing and does not
    // count as failed.
    EXPECT_TRUE(tasks.failures.empty());
    EXPECT_EQ(mousesim::ReadMemorySnapshot(rig.folder)["keyboard.light_transfers"], keyboard ? "1" : "0");
    int feature_reports = 0;
    // Adds one for each logged frame longer than a byte that starts with 07. The size test comes
    // first so that an empty entry is never indexed.
    for (const auto& entry : rig.Frames()) feature_reports += entry.bytes.size() > 1 && entry.bytes[0] == 0x07;
    EXPECT_EQ(feature_reports > 0, keyboard);
  }
}

}  // namespace
}  // namespace storagetest
