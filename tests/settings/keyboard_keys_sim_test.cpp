// Task 6 through a worker pass to the simulated K87 keyboard: its key table
// and slots are what the profile holds, including a macro longer than a
// slot, and a restored profile empties both.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "periconf/catalogue/key_catalogue.h"
#include "periconf/product/task_codes.h"
#include "periconf/settings/keyboard_tasks.h"
#include "periconf/settings/macro_block.h"
#include "tests/device/sim_worker_host.h"
#include "tests/storage/storage_fixture.h"
#include "tools/mouse-sim/sim_catalogue.h"

namespace storagetest {
namespace {

constexpr int kProfile = 1;

// The snapshot is hex text with two digits to a byte, hence twice as many characters as bytes.
std::string Zeros(int bytes) { return std::string(2 * bytes, '0'); }

std::string Repeat(const std::string& part, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += part;
  return text;
}

TEST(KeyboardKeysSimTest, TheKeyboardHoldsTheProfilesTableAndSlots) {
  ConfigDatabase db(DatabaseKind::kConfiguration);
  ASSERT_TRUE(db.OpenForProduct(DataFolder("keyboard-keys-db"), kStem));
  const int macro = db.AddMacroWithSettings({0, 2, 1, 0, 0, 0, L"Long"});
  std::vector<MacroEventRecord> events;
  // Even events press and odd ones release, so the 31st, with i = 30, is a press without its
  // release. It is the one that must not reach the slot.
  for (int i = 0; i < 31; ++i) events.push_back({0, macro, i % 2 ? kEventKeyUp : kEventKeyDown, i, L"A", 'A', 20});
  db.AddMacroEvents(events);
  ASSERT_GT(db.SaveKeyAssignment(KeyRow(kProfile, 4, function_type::kMouse, 1)), 0);
  ASSERT_GT(db.SaveKeyAssignment(KeyRow(kProfile, 6, function_type::kMacro, macro)), 0);
  ASSERT_GT(db.SaveKeyAssignment(KeyRow(kProfile, 5, function_type::kKey, 30)), 0);
  ASSERT_GT(db.SaveKeyAssignment(KeyRow(kProfile, 7, function_type::kShortcut, 15)), 0);
  // This row belongs to profile 2 and must leave no trace in the table or the slots.
  ASSERT_GT(db.SaveKeyAssignment(KeyRow(2, 8, function_type::kKey, 9)), 0);

  // Neither mouse link is plugged in, so the keyboard is the device that Rediscover has to find.
  mousesim::ControlSettings keyboard_only = mousesim::Plugged(false, false);
  keyboard_only.keyboard = true;
  SimRig rig("keyboard-keys", keyboard_only, {SimulatedKeyboardMode()});
  ASSERT_TRUE(rig.loaded()) << SimLibraryPath();
  rig.link->Rediscover();
  ASSERT_EQ(rig.link->state().device_type, kSimulatedKeyboardType);

  SimWorkerHost host(rig);
  WorkerPass pass(&host);
  SimTasks tasks(rig, db, host);
  tasks.InstallInto(&pass);
  pass.PostTask(task::kKeyboardKeys);
  pass.Run();

  auto memory = mousesim::ReadMemorySnapshot(rig.folder);
  // The table has 2 + 10 + 2 + 34 = 48 bytes. The 1E in its second entry is 30, the key given to
  // key 5.
  EXPECT_EQ(memory["keyboard.table"], "0405" + Zeros(10) + "011E" + Zeros(34));
  // The macro's first 30 events, fifteen taps of A, fill its slot; the
  // shortcut's slot follows untouched by the 31st.
  const std::string macro_slot = "00000602" + Repeat("04020482", kMostSlotEvents / 2);
  // Each slot has 64 bytes: 4 of header and 15 * 4 of events for the macro, 4 + 8 + 52 for the
  // shortcut. The third header byte is the key code, 06 or 07. With ten empty slots behind them
  // that makes 768 bytes. A press and its release differ in bit 0x80, as in 0402 and 0482.
  const std::string shortcut_slot = "00000701" "E2013D013D81E281" + Zeros(52);
  EXPECT_EQ(memory["keyboard.slots"], macro_slot + shortcut_slot + Zeros(10 * 64));
  EXPECT_EQ(memory["keyboard.transfers"], "1");
  int applied = 0;
  for (const auto& frame : rig.Frames()) {
    // Answered frames are queries and change nothing, so only the rest count towards the 21.
    if (frame.device != "keyboard" || frame.outcome == "answered") continue;
    EXPECT_EQ(frame.outcome, "applied");
    ++applied;
  }
  EXPECT_EQ(applied, 21);
  // The host records its pauses, so their number and order are checked too.
  EXPECT_EQ(host.sleeps, (std::vector<int>{kSlotsToTablePauseMs, 100}));

  // With no keys left, the task still sends both areas in full. Zeros have to overwrite the old
  // contents, and the transfer count rises to 2.
  db.ClearProfileKeys(kProfile);
  pass.PostTask(task::kKeyboardKeys);
  pass.Run();
  memory = mousesim::ReadMemorySnapshot(rig.folder);
  EXPECT_EQ(memory["keyboard.table"], Zeros(48));
  EXPECT_EQ(memory["keyboard.slots"], Zeros(768));
  EXPECT_EQ(memory["keyboard.transfers"], "2");
}

}  // namespace
}  // namespace storagetest
