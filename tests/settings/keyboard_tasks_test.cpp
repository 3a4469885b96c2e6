// Task 6 against a real database file: the reports it sends byte for byte,
// what goes into the slots and the key table, and what is left out when a
// profile holds more than the keyboard can take.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "periconf/catalogue/key_catalogue.h"
#include "periconf/settings/keyboard_tasks.h"
#include "periconf/settings/macro_block.h"
#include "tests/storage/storage_fixture.h"

namespace storagetest {
namespace {

constexpr int kProfile = 1;

KeyAssignmentRecord Key(int key_code, int type, int value) { return KeyRow(kProfile, key_code, type, value); }

std::string Hex(const std::uint8_t* bytes, std::size_t count) {
  static const char kDigits[] = "0123456789ABCDEF";
  std::string text;
  for (std::size_t i = 0; i < count; ++i) {
    if (i) text += ' ';
    text += kDigits[bytes[i] >> 4];
    text += kDigits[bytes[i] & 0x0F];
  }
  return text;
}

class KeyboardTasksTest : public DatabaseTest {
 protected:
  // Every report as hex, and each pause as "pause N".
  std::vector<std::string> Send() {
    std::vector<std::string> log;
    SendKeyboardKeys({db, [&](const CommandFrame& f) {
                        log.push_back(Hex(f.data(), f.size()));
                        return TaskResult{};
                      },
                      [&](int ms) { log.push_back("pause " + std::to_string(ms)); }, kProfile});
    return log;
  }

  // A macro of `count` events, pressing and releasing A in turn, 20 ms
  // apart; gives its number.
  int AddMacro(int count, int play_times) {
    const int id = db.AddMacroWithSettings({0, play_times, 1, 0, 0, 0, L"m"});
    std::vector<MacroEventRecord> events;
    for (int i = 0; i < count; ++i) events.push_back({0, id, i % 2 ? kEventKeyUp : kEventKeyDown, i, L"A", 'A', 20});
    db.AddMacroEvents(events);
    return id;
  }
};

std::string Frame(const std::string& start) {
  std::string text = start;
  for (std::size_t n = (start.size() + 1) / 3; n < kFrameSize; ++n) text += " 00";
  return text;
}

TEST_F(KeyboardTasksTest, ReportsOfAProfileByteForByte) {
  ASSERT_GT(db.SaveKeyAssignment(Key(4, function_type::kMouse, 1)), 0);
  ASSERT_GT(db.SaveKeyAssignment(Key(7, function_type::kShortcut, 2)), 0);  // slot, not table
  ASSERT_GT(db.SaveKeyAssignment(Key(5, function_type::kKey, 30)), 0);
  ASSERT_GT(db.SaveKeyAssignment(KeyRow(2, 6, function_type::kKey, 9)), 0);

  const std::vector<std::string> log = Send();
  ASSERT_EQ(log.size(), 1u + 16u + 1u + 1u + 3u);
  EXPECT_EQ(log[0], Frame("07 01 23 45 67"));
  // Slot 0: Ctrl+C (224 down, 6 down, 6 up, 224 up, 10 ms each), played once.
  EXPECT_EQ(log[1], Frame("07 88 00 00 07 01 E0 01 07 88 06 01 06 81 E0 81 07 88 00 00 00 00 00 00"
                          " 07 88 00 00 00 00 00 00 07 88 00 00 00 00 00 00 07 88 00 00 00 00 00 00"
                          " 07 88 00 00 00 00 00 00 07 88 00 00 00 00 00 00"));
  for (int i = 2; i <= 16; ++i) EXPECT_EQ(log[i].substr(0, 6), "07 88 ") << i;
  EXPECT_EQ(log[17], Frame("07 AB CD EF 00"));
  EXPECT_EQ(log[18], "pause 50");
  EXPECT_EQ(log[19], Frame("07 76 54 32 10"));
  std::string table = "07 99 04 05 00 00 00 00 07 99 00 00 00 00 00 00 07 99 01 1E";
  for (int g = 2; g < 8; ++g) table += g == 2 ? " 00 00 00 00" : " 07 99 00 00 00 00 00 00";
  EXPECT_EQ(log[20], Frame(table));
  EXPECT_EQ(log[21], Frame("07 FE DC BA 00"));
}

TEST_F(KeyboardTasksTest, SlotsHoldMacrosThenShortcutsAtMostThirtyEventsEach) {
  const int long_macro = AddMacro(31, 3);
  const int loud = AddMacro(1, 300);
  const int quiet = AddMacro(1, 0);
  // Table order puts a shortcut first: it still follows every macro.
  db.SaveKeyAssignment(Key(20, function_type::kShortcut, 15));
  db.SaveKeyAssignment(Key(21, function_type::kMacro, long_macro));
  db.SaveKeyAssignment(Key(22, function_type::kMacro, loud));
  db.SaveKeyAssignment(Key(23, function_type::kMacro, quiet));
  db.SaveKeyAssignment(Key(24, function_type::kMacro, 999));  // gone

  const SlotArea area = BuildSlotArea(db, kProfile);
  const std::uint8_t* slot = area.data();
  EXPECT_EQ(Hex(slot, 8), "00 00 15 03 04 02 04 82");
  for (int i = 0; i < kMostSlotEvents; ++i) EXPECT_EQ(slot[4 + 2 * i], 4) << i;
  // The 31st event would have been the first bytes of the next slot.
  EXPECT_EQ(Hex(area.data() + kSlotSize, 6), "00 00 16 FF 04 02");
  EXPECT_EQ(Hex(area.data() + 2 * kSlotSize, 6), "00 00 17 01 04 02");
  EXPECT_EQ(Hex(area.data() + 3 * kSlotSize, 6), "00 00 18 01 00 00");
  EXPECT_EQ(Hex(area.data() + 4 * kSlotSize, 8), "00 00 14 01 E2 01 3D 01");
  const std::vector<std::uint8_t> rest(area.begin() + 5 * kSlotSize, area.end());
  EXPECT_EQ(rest, std::vector<std::uint8_t>(rest.size(), 0));
}

TEST_F(KeyboardTasksTest, ALongMacroIsCutWhereNoKeyIsHeld) {
  // Fourteen taps of A, then A and B pressed together across the cut.
  const int id = db.AddMacroWithSettings({0, 1, 1, 0, 0, 0, L"m"});
  std::vector<MacroEventRecord> events;
  for (int i = 0; i < 28; ++i) events.push_back({0, id, i % 2 ? kEventKeyUp : kEventKeyDown, i, L"A", 'A', 20});
  for (const auto& [type, key] : {std::pair{kEventKeyDown, 'A'}, {kEventKeyDown, 'B'}, {kEventKeyUp, 'A'},
                                  {kEventKeyUp, 'B'}}) {
    events.push_back({0, id, type, static_cast<int>(events.size()), L"", key, 20});
  }
  ASSERT_TRUE(db.AddMacroEvents(events));
  db.SaveKeyAssignment(Key(20, function_type::kMacro, id));

  const SlotArea area = BuildSlotArea(db, kProfile);
  // The 28 events of the taps; the two presses that would end the slot
  // with A and B held down stay behind with their releases.
  EXPECT_EQ(Hex(area.data() + kSlotHeaderSize + 2 * 26, 4), "04 02 04 82");
  const std::vector<std::uint8_t> rest(area.begin() + kSlotHeaderSize + 2 * 28, area.begin() + kSlotSize);
  EXPECT_EQ(rest, std::vector<std::uint8_t>(rest.size(), 0));
}

TEST_F(KeyboardTasksTest, OnlyTwelveKeysReachTheTableAndTwelveTheSlots) {
  for (int i = 0; i < 13; ++i) db.SaveKeyAssignment(Key(4 + i, function_type::kKey, 30 + i));
  for (int i = 0; i < 13; ++i) db.SaveKeyAssignment(Key(40 + i, function_type::kShortcut, 1 + i));
  const KeyTable table = BuildKeyTable(db, kProfile);
  for (int i = 0; i < kKeyTableEntries; ++i) {
    EXPECT_EQ(table[i], 4 + i);
    EXPECT_EQ(table[kKeyTableEntries + i], 30 + i);
  }
  // The thirteenth entry would have overwritten the first value byte.
  const SlotArea area = BuildSlotArea(db, kProfile);
  EXPECT_EQ(area[11 * kSlotSize + 2], 51);

  const std::vector<std::string> log = Send();
  ASSERT_EQ(log.size(), 22u);
  EXPECT_EQ(log[20].substr(0, 24), "07 99 04 05 06 07 08 09 ");
  EXPECT_EQ(log[20].substr(48, 24), "07 99 1E 1F 20 21 22 23 ");
}

}  // namespace
}  // namespace storagetest
