// Button assignments reach the simulated mouse by cable and through the
// receiver: one button (task 13) and a whole profile (task 14), every kind
// of function, and a removed assignment that gives the button its factory
// function back.
#include <gtest/gtest.h>

#include "periconf/catalogue/key_catalogue.h"
#include "periconf/settings/button_tasks.h"
#include "periconf/settings/macro_block.h"
#include "tests/device/sim_worker_host.h"
#include "tests/storage/storage_fixture.h"

namespace storagetest {
namespace {

// Sends stored button assignments to a simulated mouse and compares the mouse's memory with the
// rows. Rows go from the database through SendAllButtons or SendSelectedButton, which reach the
// device by way of the callbacks in ButtonTarget: one sends a frame, the other waits. The first
// test runs the whole path twice, by cable and through the receiver, each with its own database
// and rig. The second replaces the sender with a counter to show that nothing leaves without a
// connection.
constexpr int kProfile = 2;

KeyAssignmentRecord Row(int key_code, int type, int value) {
  KeyAssignmentRecord row;
  row.profile = kProfile;
  row.key_code = key_code;
  row.macro_type = type;
  row.macro_value = value;
  row.macro_desc = L"x";
  return row;
}

std::string Hex(const std::uint8_t* bytes, int count) {
  static const char kDigits[] = "0123456789ABCDEF";
  std::string text;
  for (int i = 0; i < count; ++i) {
    text += kDigits[bytes[i] >> 4];
    text += kDigits[bytes[i] & 0x0F];
  }
  return text;
}

TEST(ButtonSimTest, EveryKindOfFunctionReachesTheButtonAndDefaultsComeBack) {
  for (const bool cable : {true, false}) {
    SCOPED_TRACE(cable ? "cable" : "receiver");
    ConfigDatabase db(DatabaseKind::kConfiguration);
    ASSERT_TRUE(db.OpenForProduct(DataFolder(cable ? "buttons-db-cable" : "buttons-db-receiver"), kStem));
    const int macro_id = db.AddMacroWithSettings({0, 3, 1, 0, 0, 16, L"Hello"});
    ASSERT_GT(macro_id, 0);
    db.AddMacroEvents({{0, macro_id, kEventKeyDown, 0, L"H", 'H', 120}, {0, macro_id, kEventKeyUp, 1, L"H", 'H', 0}});

    SimRig rig(cable ? "buttons-cable" : "buttons-receiver", mousesim::Plugged(cable, !cable));
    ASSERT_TRUE(rig.loaded()) << SimLibraryPath();
    rig.link->Rediscover();
    const int connection = rig.link->state().connection;
    // The target below carries this number, so discovery has to run before it is read: 0 for the
    // cable, 2 for the receiver.
    ASSERT_EQ(connection, cable ? 0 : 2);

    const KeyAssignmentRecord rows[] = {
        Row(209, function_type::kKey, 4),       Row(210, function_type::kMedia, 238),
        Row(211, function_type::kMouse, 208),   Row(212, function_type::kMacro, macro_id),
        Row(213, function_type::kShortcut, 15),
    };
    for (const KeyAssignmentRecord& row : rows) ASSERT_GT(db.SaveMouseKey(row), 0);

    SimWorkerHost host(rig);
    const ButtonTarget target{db, [&](CommandFrame* frame, bool reply) { return rig.manager->SendCommand(frame, reply); },
                              [&](int ms) { host.Sleep(ms); }, connection, kProfile};
    int sent = 0;
    EXPECT_TRUE(SendAllButtons(target, &sent));
    // Counts rows, not frames; the macro and the shortcut take several frames each.
    EXPECT_EQ(sent, 5);

    auto memory = mousesim::ReadMemorySnapshot(rig.folder);
    EXPECT_EQ(memory["profile2.button209.function"], "4");
    EXPECT_EQ(memory["profile2.button210.function"], "238");
    EXPECT_EQ(memory["profile2.button211.function"], "208");
    // The first eight bytes of the macro block: D4 is button 212, and 0B, the HID usage of H,
    // appears once for the key going down and once for it coming up.
    EXPECT_EQ(memory["profile2.button212.block"].substr(0, 16), "12D40302" "0B0C0B81");
    // D5 is button 213. Shortcut 15 unfolds to left Alt (E2) and F4 (3D): both usages come first
    // with 01, then again with 81 in reverse order, so Alt is held around F4.
    EXPECT_EQ(memory["profile2.button213.block"].substr(0, 24),
              Hex(std::array<std::uint8_t, 12>{0x02, 0xD5, 0x01, 0x04, 0xE2, 0x01, 0x3D, 0x01, 0x3D, 0x81, 0xE2, 0x81}
                      .data(),
                  12));
    // 208 has no row and reports its own number, the factory left click.
    EXPECT_EQ(memory["profile2.button208.function"], "208");
    int applied = 0;
    for (const auto& frame : rig.Frames()) {
      if (frame.outcome == "answered") continue;  // discovery's status queries
      EXPECT_EQ(frame.outcome, "applied");
      ++applied;
    }
    // Key, media and mouse functions take one frame each; macro and shortcut take a full block
    // each.
    EXPECT_EQ(applied, 3 + 2 * kMacroBlockFrames);

    // The macro button goes back to its factory function: the row is gone,
    // task 13 tells the mouse what the layout says the button does.
    KeyAssignmentRecord gone = Row(212, function_type::kMouse, 0);
    db.SaveMouseKey(gone);
    // A layout entry made by hand: with no row left for 212, the function sent comes from here.
    LayoutKey forward;
    forward.key_value = 212;
    forward.func_type = function_type::kMouse;
    forward.func_value = 212;
    EXPECT_TRUE(SendSelectedButton(target, 212, {forward}));
    memory = mousesim::ReadMemorySnapshot(rig.folder);
    EXPECT_EQ(memory["profile2.button212.function"], "212");
    // The macro block must be gone as well, not just hidden behind the new function.
    EXPECT_EQ(memory["profile2.button212.block"], "");

    const auto frames = rig.Frames();
    ASSERT_FALSE(frames.empty());
    const auto& last = frames.back().bytes;
    // The payload starts four bytes later through the receiver. D4 appears twice in it because
    // button 212 gets function 212.
    const int p = cable ? 3 : 7;
    EXPECT_EQ(last[p - 1], 0xF6);
    EXPECT_EQ(Hex(&last[p], 3), "02D4D4");
  }
}

TEST(ButtonSimTest, NoConnectionSendsNothing) {
  ConfigDatabase db(DatabaseKind::kConfiguration);
  ASSERT_TRUE(db.OpenForProduct(DataFolder("buttons-db-none"), kStem));
  // With a row waiting to be sent, the zero counts below come from connection -1 and not from an
  // empty profile.
  ASSERT_GT(db.SaveMouseKey(Row(210, function_type::kMedia, 238)), 0);
  int sent = 0;
  const ButtonTarget target{db,
                            [&](CommandFrame*, bool) {
                              ++sent;
                              return TaskResult{};
                            },
                            [](int) {}, -1, kProfile};
  int rows_sent = 0;
  EXPECT_EQ(SendAllButtons(target, &rows_sent).fault, TaskFault::kDevice);
  EXPECT_EQ(rows_sent, 0);
  EXPECT_EQ(sent, 0);
}

}  // namespace
}  // namespace storagetest
