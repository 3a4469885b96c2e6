// A stored macro's block reaches the simulated mouse's button by cable and
// through the receiver; after the macro is deleted the button's block
// carries no events.
#include <gtest/gtest.h>

#include "periconf/settings/macro_block.h"
#include "tests/device/sim_worker_host.h"
#include "tests/storage/storage_fixture.h"

namespace storagetest {
namespace {

// Builds a block from a macro in the database, sends it to a simulated mouse, and compares the
// button's memory with the block. The same steps run over the cable and through the receiver, each
// with its own rig and database. The macro is then deleted and a block for the same id is sent
// again, which has to replace the earlier events with zeros.
constexpr int kProfile = 2;
// Appears as D4 in the block's second byte and as decimal 212 in the name of the memory entry.
constexpr std::uint8_t kButton = 0xD4;  // 212

// Maps 'A' to 0x04 and 'Z' to 0x1D; the events below use capital letters only, which keeps it in
// range.
int KeyCodeOf(int virtualKey) { return virtualKey - 'A' + 0x04; }  // letters only

std::string Hex(const MacroBlock& block) {
  static const char kDigits[] = "0123456789ABCDEF";
  std::string text;
  // Stops at the bytes that are sent, since the mouse's memory can match no more than those.
  for (std::size_t i = 0; i < kMacroBlockSentBytes; ++i) {
    text += kDigits[block[i] >> 4];
    text += kDigits[block[i] & 0x0F];
  }
  return text;
}

TEST(MacroBlockSimTest, ButtonHoldsTheMacroAndLosesItsEventsWithTheMacro) {
  for (const bool cable : {true, false}) {
    SCOPED_TRACE(cable ? "cable" : "receiver");
    const std::string name = cable ? "cable" : "receiver";
    mousesim::ControlSettings control;
    control.cable = cable;
    control.receiver = !cable;
    SimRig rig("macro-block-" + name, control);
    ASSERT_TRUE(rig.loaded()) << SimLibraryPath();
    rig.link->Rediscover();
    const int connection = rig.link->state().connection;
    // Fatal because the same number is passed to SendMacroBlock, which would otherwise send for
    // the wrong link.
    ASSERT_EQ(connection, cable ? 0 : 2);

    ConfigDatabase db(DatabaseKind::kConfiguration);
    ASSERT_TRUE(db.OpenForProduct(DataFolder("macro-block-" + name), kStem));
    MacroRecord macro;
    macro.name = L"Typing";
    macro.play_times = 5;
    macro.loop_type = 32;
    const int id = db.AddMacroWithSettings(macro);
    ASSERT_GT(id, 0);
    // 70 events: the mouse gets the first 66, the most that fit with every
    // key let go again.
    std::vector<MacroEventRecord> events;
    for (int i = 0; i < 70; ++i) {
      // Two events in a row share a letter, a press and its release. The 66 events that are sent
      // make 33 complete taps, ending with G.
      const int letter = 'A' + (i / 2) % 26;
      events.push_back({0, id, i % 2 ? kEventKeyUp : kEventKeyDown, i, std::wstring(1, letter), letter, 40 * i});
    }
    db.AddMacroEvents(events);

    SimWorkerHost host(rig);
    const auto send = [&](CommandFrame* frame, bool wantReply) { return rig.manager->SendCommand(frame, wantReply); };
    const auto pause = [&](int ms) { host.Sleep(ms); };
    const MacroBlock block = BuildStoredMacroBlock(db, id, kProfile, kButton, KeyCodeOf);
    ASSERT_TRUE(SendMacroBlock(block, connection, send, pause));

    auto memory = mousesim::ReadMemorySnapshot(rig.folder);
    EXPECT_EQ(memory["profile2.button212.block"], Hex(block));
    // The first byte combines loop type 32 (0x20) with profile 2 to give 22. Then come button D4,
    // play count 05 and 0x42, the 66 events.
    EXPECT_EQ(memory["profile2.button212.block"].substr(0, 8), "22D40542");
    const auto frames = rig.Frames();
    ASSERT_GE(frames.size(), 6u);
    for (std::size_t i = frames.size() - 6; i < frames.size(); ++i) EXPECT_EQ(frames[i].outcome, "applied");

    ASSERT_TRUE(db.DeleteMacro(id));
    ASSERT_TRUE(SendMacroBlock(BuildStoredMacroBlock(db, id, kProfile, kButton, KeyCodeOf), connection, send, pause));
    memory = mousesim::ReadMemorySnapshot(rig.folder);
    // Building from the deleted id still gives a block addressed to profile 2 and button D4, with
    // loop type, play count and event count at zero. The zeros after it show that the old events
    // were overwritten and not just left uncounted.
    EXPECT_EQ(memory["profile2.button212.block"], "02D40000" + std::string(2 * (kMacroBlockSentBytes - 4), '0'));
  }
}

}  // namespace
}  // namespace storagetest
