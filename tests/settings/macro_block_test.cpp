// Macro and shortcut blocks byte for byte, the timing byte, long macros, and
// the six frames a block travels in, on a real database file.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "periconf/settings/macro_block.h"
#include "tests/storage/storage_fixture.h"

namespace storagetest {
namespace {

// The two letters the tests record, mapped as the key catalogue maps them.
int KeyCodeOf(int virtualKey) { return virtualKey == 'A' ? 0x04 : virtualKey == 'B' ? 0x05 : 0; }

// Copies the first `count` bytes so a test can compare only the part it cares about. `count` must
// not exceed the block's size, since the end iterator is not checked.
std::vector<std::uint8_t> Head(const MacroBlock& block, std::size_t count) {
  return {block.begin(), block.begin() + count};
}

TEST(MacroBlockTest, TimingByteEncodesReleaseUnitAndCount) {
  struct Case {
    bool release;
    int delay;
    std::uint8_t expected;
  };
  // Bit 7 marks a release, bits 5 and 6 choose the unit and the low five bits count units, rounded
  // down. The units are 10, 50, 100 and 1000 ms, and a larger one is taken once 31 of the smaller
  // no longer suffice: 310 is 31 x 10 (0x1F), 311 is 6 x 50 (0x26), 1551 is 15 x 100 (0x4F) and
  // 3101 is 3 x 1000 (0x63). Beyond 31000 the byte stays at 0x7F. Delays of 0 to 9 count as one
  // unit, while a negative delay gives a release the count 0.
  const Case cases[] = {
      {false, 0, 0x01},    {false, 5, 0x01},    {false, 10, 0x01},  {false, 11, 0x01},  {false, 120, 0x0C},
      {false, 310, 0x1F},  {false, 311, 0x26},  {false, 1550, 0x3F}, {false, 1551, 0x4F}, {false, 2000, 0x54},
      {false, 3100, 0x5F}, {false, 3101, 0x63}, {false, 31000, 0x7F}, {false, 40000, 0x7F}, {true, 10, 0x81},
      {true, 0, 0x81},     {false, -5, 0x01},   {true, -5, 0x80},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TimingByte(c.release, c.delay), c.expected) << (c.release ? "release " : "press ") << c.delay;
  }
}

TEST_F(DatabaseTest, StoredMacroBlockCarriesLoopModePlayCountAndEvents) {
  MacroRecord macro;
  macro.name = L"Copy";
  macro.play_times = 3;
  macro.delay_type = 1;
  macro.loop_type = 16;
  const int id = db.AddMacroWithSettings(macro);
  ASSERT_GT(id, 0);
  // A type the mouse does not play sits between the two key events.
  db.AddMacroEvents({{0, id, kEventKeyDown, 0, L"A", 'A', 120},
                     {0, id, 1, 1, L"wheel", 0, 50},
                     {0, id, kEventKeyUp, 2, L"A", 'A', 0}});

  const MacroBlock block = BuildStoredMacroBlock(db, id, 0x02, 0xD4, KeyCodeOf);
  // The first byte joins the 0x02 passed in with loop type 16 (0x10). After 0xD4 and the play
  // count 3 comes the number of events sent, 2 and not 3, because the wheel event is left out. The
  // pairs follow: key 0x04 pressed for 120 ms (0x0C), then released (0x81).
  EXPECT_EQ(Head(block, 8), (std::vector<std::uint8_t>{0x12, 0xD4, 0x03, 0x02, 0x04, 0x0C, 0x04, 0x81}));
  EXPECT_TRUE(std::all_of(block.begin() + 8, block.end(), [](std::uint8_t b) { return b == 0; }));

  ASSERT_TRUE(db.DeleteMacro(id));
  // A deleted macro still yields a block: the two bytes passed in stay, without any loop bits, and
  // the play count and event count are zero.
  const MacroBlock silent = BuildStoredMacroBlock(db, id, 0x02, 0xD4, KeyCodeOf);
  EXPECT_EQ(Head(silent, 5), (std::vector<std::uint8_t>{0x02, 0xD4, 0x00, 0x00, 0x00}));
}

TEST(MacroBlockTest, ShortcutBlockTakesItsEventsAsGiven) {
  // The pairs are already key code and timing byte, so they must come out in the same order and
  // unconverted. The fourth byte, 0x04, counts pairs and not bytes.
  const MacroBlock block = BuildBlock(0x01, 0xD5, 1, {{0xE2, 0x01}, {0x3D, 0x01}, {0x3D, 0x81}, {0xE2, 0x81}});
  EXPECT_EQ(Head(block, 12),
            (std::vector<std::uint8_t>{0x01, 0xD5, 0x01, 0x04, 0xE2, 0x01, 0x3D, 0x01, 0x3D, 0x81, 0xE2, 0x81}));
}

// Events written as the tests read them: "A" presses key code 1, "a"
// releases it, and so on through the alphabet.
std::vector<BlockEvent> Events(const std::string& keys) {
  std::vector<BlockEvent> events;
  for (char c : keys) {
    // Relies on lower-case letters having higher character codes than upper-case ones. "Ab"
    // becomes {1, 0x01}, {2, 0x81}.
    const bool release = c >= 'a';
    events.push_back({static_cast<std::uint8_t>((release ? c - 'a' : c - 'A') + 1),
                      static_cast<std::uint8_t>(release ? 0x81 : 0x01)});
  }
  return events;
}

std::string Repeat(const std::string& text, int times) {
  std::string all;
  for (int i = 0; i < times; ++i) all += text;
  return all;
}

struct Cut {
  const char* name;
  std::string events;
  // Expected value of the block's event count, which is also how many leading events must be found
  // unchanged.
  int sent;
};

TEST(MacroBlockTest, LongMacrosAreCutWhereNoKeyIsHeld) {
  // A block holds 67 events: 4 header bytes plus 67 pairs make 138 bytes, or six frames of 23. A
  // longer macro is cut at the last point within those 67 where no key is down. 34 taps are 68
  // events, and the 67th is a press, so 66 go out. With "ABab" after 32 taps some key is down at
  // 65, 66 and 67, which leaves 64. A repeated press needs just one release, and a release without
  // a press holds nothing.
  const Cut cuts[] = {
      {"taps that fit", Repeat("Aa", 33) + "B", 67},  // a macro that fits goes as it is
      {"taps, one too many", Repeat("Aa", 34), 66},
      {"a press that would be the last one sent", Repeat("Aa", 33) + "Bb", 66},
      {"two keys overlapping the cut", Repeat("Aa", 32) + "ABab", 64},
      {"a key held through it all", "S" + Repeat("Aa", 40) + "s", 0},
      {"a release of a key never pressed", "b" + Repeat("Aa", 40), 67},
      {"a press repeated by the keyboard", Repeat("AAa", 22) + "AAa", 66},
  };
  for (const Cut& cut : cuts) {
    SCOPED_TRACE(cut.name);
    const std::vector<BlockEvent> events = Events(cut.events);
    const MacroBlock block = BuildBlock(0x01, 0xD0, 1, events);
    EXPECT_EQ(block[3], cut.sent);
    for (int i = 0; i < cut.sent; ++i) {
      EXPECT_EQ(block[4 + 2 * i], events[i].key_code);
      EXPECT_EQ(block[5 + 2 * i], events[i].timing);
    }
    // Nothing lies beyond the events sent.
    EXPECT_TRUE(std::all_of(block.begin() + 4 + 2 * cut.sent, block.end(), [](std::uint8_t b) { return b == 0; }));
  }
}

TEST(MacroBlockTest, SixFramesWithTheirRepliesAndPauses) {
  MacroBlock block{};
  // Each byte holds its own index, so a frame that carries the wrong slice of the block, or the
  // right slice shifted, shows up in the comparison.
  for (std::size_t i = 0; i < block.size(); ++i) block[i] = static_cast<std::uint8_t>(i);
  struct Case {
    int connection;
    std::vector<std::uint8_t> header;  // frame bytes before the command ID
  };
  for (const Case& c : {Case{0, {0x00, 0x08}}, Case{2, {0x00, 0xBB, 0xAA, 0x99, 0x88, 0x09}}}) {
    SCOPED_TRACE(c.connection);
    std::vector<CommandFrame> sent;
    std::vector<int> pauses;
    ASSERT_TRUE(SendMacroBlock(
        block, c.connection,
        [&](CommandFrame* frame, bool wantReply) {
          EXPECT_TRUE(wantReply);
          sent.push_back(*frame);
          // An empty TaskResult has to count as success here, or sending would not run through all
          // six frames.
          return TaskResult{};
        },
        [&](int ms) { pauses.push_back(ms); }));
    ASSERT_EQ(sent.size(), 6u);
    // Six pauses for six frames means there is one after the last frame too, not only between
    // frames.
    EXPECT_EQ(pauses, std::vector<int>(6, kMacroBlockPauseMs));
    for (int k = 0; k < 6; ++k) {
      // A frame is the connection's header, the command ID 0xF0 to 0xF5, 23 bytes of the block,
      // then zeros up to kFrameSize. For connection 0 the data starts at byte 3, for connection 2
      // at byte 7.
      std::vector<std::uint8_t> expected = c.header;
      expected.push_back(static_cast<std::uint8_t>(0xF0 + k));
      for (int i = 0; i < 23; ++i) expected.push_back(static_cast<std::uint8_t>(23 * k + i));
      expected.resize(kFrameSize, 0);
      EXPECT_EQ(std::vector<std::uint8_t>(sent[k].begin(), sent[k].end()), expected) << "frame " << k;
    }
  }
  int calls = 0;
  // A negative connection is refused before anything happens. Both callbacks raise the same
  // counter, so zero proves that neither a frame nor a pause was asked for.
  EXPECT_FALSE(SendMacroBlock(block, -1, [&](CommandFrame*, bool) {
                ++calls;
                return TaskResult{};
              }, [&](int) { ++calls; }));
  EXPECT_EQ(calls, 0);
}

}  // namespace
}  // namespace storagetest
