// The simulated K87 keyboard: how discovery finds it, and the key transfer
// in 0x07 feature reports against its memory snapshot and the frame log.
#include <array>
#include <cstdio>
#include <functional>

#include "tests/mouse_sim/sim_fixture.h"

namespace simtest {
namespace {

using Feature = std::array<uint8_t, 65>;
using Bytes = std::vector<uint8_t>;

// Bytes not listed stay zero, which matters because a stray nonzero byte gets a start frame
// rejected. The list must not be longer than 65 bytes.
Feature Marker(std::initializer_list<uint8_t> bytes) {
  Feature frame{};
  std::copy(bytes.begin(), bytes.end(), frame.begin());
  return frame;
}

// Eight groups "07 tag + 6 bytes" per frame, from byte 0 on.
std::vector<Feature> DataFrames(uint8_t tag, const Bytes& bytes) {
  std::vector<Feature> frames;
  // Each pass consumes 48 bytes without a bounds check, so the length must be a multiple of 48:
  // 768 bytes give 16 frames, 48 give one. Byte 50, for example, lands in the second frame at
  // index 4, after that group's two header bytes and bytes 48 and 49.
  for (size_t at = 0; at < bytes.size(); at += 48) {
    Feature frame{};
    // The eight groups fill indexes 0 to 63; index 64 stays zero, and the keyboard insists on
    // that.
    for (size_t g = 0; g < 8; ++g) {
      frame[g * 8] = 0x07;
      frame[g * 8 + 1] = tag;
      std::copy(bytes.begin() + at + g * 6, bytes.begin() + at + g * 6 + 6, frame.begin() + g * 8 + 2);
    }
    frames.push_back(frame);
  }
  return frames;
}

// Frame 0 starts the slots, 1..16 carry them, 17 ends them; 18 starts the
// table, 19 carries it, 20 ends it.
std::vector<Feature> Transfer(const Bytes& slots, const Bytes& table) {
  // With 768 slot bytes and 48 table bytes this adds up to 21 frames. The indexes in the
  // broken-transfer cases depend on that layout.
  std::vector<Feature> frames = {Marker({0x07, 0x01, 0x23, 0x45, 0x67})};
  for (const Feature& frame : DataFrames(0x88, slots)) frames.push_back(frame);
  frames.push_back(Marker({0x07, 0xAB, 0xCD, 0xEF, 0x00}));
  frames.push_back(Marker({0x07, 0x76, 0x54, 0x32, 0x10}));
  // Only the first frame is taken, so the table must be exactly 48 bytes to be carried whole.
  frames.push_back(DataFrames(0x99, table)[0]);
  frames.push_back(Marker({0x07, 0xFE, 0xDC, 0xBA, 0x00}));
  return frames;
}

std::string Hex(const Bytes& bytes) {
  std::string text;
  // Two digits and the terminator that snprintf writes.
  char pair[3];
  for (uint8_t byte : bytes) {
    std::snprintf(pair, sizeof pair, "%02X", byte);
    text += pair;
  }
  return text;
}

Bytes SlotPattern() {
  Bytes slots(768);
  // The values wrap at 256: index 36 gives 255 and index 37 gives 6. No two of the 16 slot frames
  // carry the same bytes, so a swapped or repeated frame would show in the stored result.
  for (size_t i = 0; i < slots.size(); ++i) slots[i] = static_cast<uint8_t>(i * 7 + 3);
  return slots;
}

// Key A (4) as mouse function 1, key B (5) remapped to 30.
Bytes TwoKeyTable() {
  Bytes table(48, 0);
  // An entry's value sits 12 bytes after its key: index 0 pairs with 12, and index 1 with 13.
  table[0] = 4;
  table[1] = 5;
  table[12] = 1;
  table[13] = 30;
  return table;
}

// Adds the keyboard to the default settings and opens its command collection before each test.
// Feature reports go through SendAll when the outcome of each frame matters, because a frame the
// keyboard rejects still returns 65 and the rejection shows only in the frame log.
class KeyboardTest : public SimTest {
 protected:
  void SetUp() override {
    SimTest::SetUp();
    mousesim::ControlSettings settings;
    settings.keyboard = true;
    // Has to come before OpenCommand, which finds only devices that are already plugged.
    Control(settings);
    keyboard_ = OpenCommand(Device::Keyboard);
    ASSERT_NE(keyboard_, nullptr);
  }

  int SendFeature(hid_device* device, const Feature& frame) {
    return hid_->send_feature_report(device, frame.data(), frame.size());
  }
  // The outcome logged for each frame, in order.
  std::vector<std::string> SendAll(const std::vector<Feature>& frames) {
    // Remembers how long the log is, so that entries from earlier frames are skipped below.
    const size_t logged = Log().size();
    for (const Feature& frame : frames) EXPECT_EQ(SendFeature(keyboard_, frame), 65);
    std::vector<std::string> outcomes;
    std::vector<mousesim::FrameLogEntry> log = Log();
    for (size_t i = logged; i < log.size(); ++i) {
      EXPECT_EQ(log[i].device, "keyboard");
      EXPECT_EQ(log[i].collection, "mi_02&col02");
      // Needs one log entry per frame sent: entry logged + n must hold frame n unchanged,
      // including its report ID.
      EXPECT_EQ(log[i].bytes, Bytes(frames[i - logged].begin(), frames[i - logged].end()));
      outcomes.push_back(log[i].outcome);
    }
    return outcomes;
  }

  hid_device* keyboard_ = nullptr;
};

TEST_F(KeyboardTest, DiscoveryFindsItByCableAndItAnswersTheStatusQuery) {
  hid_device_info* list = hid_->enumerate(kVendor, kKeyboardPid);
  int collections = 0;
  for (hid_device_info* item = list; item != nullptr; item = item->next) {
    ++collections;
    EXPECT_STREQ(item->product_string, L"K87 Keyboard");
    EXPECT_NE(std::string(item->path).find("pid_5021&mi_0"), std::string::npos) << item->path;
  }
  hid_->free_enumeration(list);
  EXPECT_EQ(collections, 5);

  ASSERT_EQ(Send(keyboard_, Frame(Device::Keyboard, 0xFD, {})), 65);
  Report reply;
  ASSERT_TRUE(Receive(keyboard_, 100, reply));
  // Only seven bytes are given, so the comparison also requires the other 57 to be zero.
  EXPECT_EQ(Report({0xAA, 0x55, 0xCC, 0x33, 0xFD, 0xFF, 3}), reply);  // wired, no battery
  EXPECT_EQ(LastOutcome(), "answered");

  // Mouse commands and the receiver form mean nothing to it.
  for (const std::vector<uint8_t>& frame :
       {Frame(Device::Keyboard, 0xF8, {3}), Frame(Device::Receiver, 0xFD, {})}) {
    // The write itself succeeds; the refusal shows in the log and in the missing reply.
    ASSERT_EQ(Send(keyboard_, frame), 65);
    EXPECT_EQ(LastOutcome(), "rejected");
    EXPECT_FALSE(Receive(keyboard_, 30, reply));
  }
  EXPECT_EQ(Memory("profile1.report_rate"), "0");

  mousesim::ControlSettings unplugged = control_;
  unplugged.keyboard = false;
  Control(unplugged);
  EXPECT_EQ(hid_->enumerate(kVendor, kKeyboardPid), nullptr);
  // The handle opened before the unplugging has to fail, not just new searches.
  EXPECT_EQ(Send(keyboard_, Frame(Device::Keyboard, 0xFD, {})), -1);
}

TEST_F(KeyboardTest, AFullTransferStoresSlotsAndTableByteForByte) {
  const mousesim::KeyValues before = MemorySnapshot();
  // 96 hex digits stand for the 48 table bytes.
  EXPECT_EQ(before.at("keyboard.table"), std::string(96, '0'));
  EXPECT_EQ(before.at("keyboard.transfers"), "0");

  const std::vector<std::string> outcomes = SendAll(Transfer(SlotPattern(), TwoKeyTable()));
  // One outcome for each of the 21 frames.
  EXPECT_EQ(outcomes, std::vector<std::string>(21, "applied"));
  mousesim::KeyValues after = MemorySnapshot();
  // Two digits per byte: "0405" and 20 zeros cover bytes 0 to 11, "011E" is bytes 12 and 13 (30 is
  // 0x1E), and 68 zeros cover the remaining 34.
  EXPECT_EQ(after.at("keyboard.table"), "0405" + std::string(20, '0') + "011E" + std::string(68, '0'));
  EXPECT_EQ(after.at("keyboard.slots"), Hex(SlotPattern()));
  EXPECT_EQ(after.at("keyboard.transfers"), "1");

  // Everything else stays as it was: the mouse's memory is its own.
  for (const char* key : {"keyboard.table", "keyboard.slots", "keyboard.transfers"}) {
    after.erase(key);
  }
  mousesim::KeyValues mouse_before = before;
  for (const char* key : {"keyboard.table", "keyboard.slots", "keyboard.transfers"}) {
    mouse_before.erase(key);
  }
  // With the three keyboard entries erased from both copies, this compares every other key, so an
  // added or lost one fails too.
  EXPECT_EQ(after, mouse_before);

  // The next transfer replaces both and counts.
  SendAll(Transfer(Bytes(768, 0x11), Bytes(48, 0x22)));
  // 768 bytes of 0x11 print as 1536 ones.
  EXPECT_EQ(Memory("keyboard.slots"), std::string(1536, '1'));
  EXPECT_EQ(Memory("keyboard.table"), std::string(96, '2'));
  EXPECT_EQ(Memory("keyboard.transfers"), "2");
}

// One way to damage a whole transfer, with the expected result. The index is counted after the
// damage, so erased or inserted frames shift it. slots_stored is true when the slots' end mark at
// index 17 was still accepted, since the slots are stored there and do not wait for the table.
struct BrokenTransfer {
  const char* name;
  std::function<void(std::vector<Feature>&)> spoil;
  size_t first_rejected;  // index in the spoilt sequence
  bool slots_stored;
};

// After each broken transfer, a whole one must still go through.
TEST_F(KeyboardTest, FramesOutOfTurnOrWithBadHeadersDropTheTransfer) {
  // Slot frames carry no number, so a missing or doubled one is noticed only by the count. With
  // one erased, the end mark arrives at index 16, after 15 slot frames. With one doubled, index 17
  // holds a seventeenth slot frame where the end mark was due, and the copy itself was still
  // applied.
  const BrokenTransfer cases[] = {
      {"data before the start", [](std::vector<Feature>& f) { f.erase(f.begin()); }, 0, false},
      {"bad group header", [](std::vector<Feature>& f) { f[5][3 * 8 + 1] = 0x89; }, 5, false},
      {"group not led by 07", [](std::vector<Feature>& f) { f[2][7 * 8] = 0x06; }, 2, false},
      {"byte after the groups", [](std::vector<Feature>& f) { f[9][64] = 1; }, 9, false},
      {"slot frame missing", [](std::vector<Feature>& f) { f.erase(f.begin() + 16); }, 16, false},
      {"slot frame twice", [](std::vector<Feature>& f) { f.insert(f.begin() + 3, f[3]); }, 17, false},
      {"stray byte in the start", [](std::vector<Feature>& f) { f[0][10] = 1; }, 0, false},
      {"table before the slots", [](std::vector<Feature>& f) { f.erase(f.begin(), f.begin() + 18); }, 0,
       false},
      {"table start skipped", [](std::vector<Feature>& f) { f.erase(f.begin() + 18); }, 18, true},
      {"table in slot groups", [](std::vector<Feature>& f) { f[19] = DataFrames(0x88, TwoKeyTable())[0]; },
       19, true},
      {"wrong end mark", [](std::vector<Feature>& f) { f[20][3] = 0xBB; }, 20, true},
      {"table end twice", [](std::vector<Feature>& f) { f.push_back(f[20]); }, 21, true},
  };
  const Bytes slots = SlotPattern();
  const Bytes table = TwoKeyTable();
  int transfers = 0;
  for (const BrokenTransfer& c : cases) {
    SCOPED_TRACE(c.name);
    // A whole transfer of other bytes first, so that nothing of the broken
    // one can pass unseen.
    SendAll(Transfer(Bytes(768, 0x5A), Bytes(48, 0xA5)));
    ++transfers;
    std::vector<Feature> frames = Transfer(slots, table);
    c.spoil(frames);
    const std::vector<std::string> outcomes = SendAll(frames);
    // The loop below matches outcomes to frames by index, so the counts have to agree first.
    ASSERT_EQ(outcomes.size(), frames.size());
    for (size_t i = 0; i < outcomes.size(); ++i) {
      // Once a frame is rejected the keyboard waits for a new start. None of the remaining frames
      // is one, so they are all rejected as well.
      EXPECT_EQ(outcomes[i], i < c.first_rejected ? "applied" : "rejected") << "frame " << i;
    }
    const bool whole_before_reject = c.first_rejected >= 21;  // only a frame after the end
    if (whole_before_reject) ++transfers;
    // Slots and table are stored at different frames. With the wrong end mark at index 20, the new
    // slots are in memory beside the old table, and the transfer is not counted.
    EXPECT_EQ(Memory("keyboard.slots"), c.slots_stored ? Hex(slots) : Hex(Bytes(768, 0x5A)));
    EXPECT_EQ(Memory("keyboard.table"), whole_before_reject ? Hex(table) : Hex(Bytes(48, 0xA5)));
    EXPECT_EQ(Memory("keyboard.transfers"), std::to_string(transfers));
  }
  // Follows the last case directly, so it also shows that a rejected extra frame does not block a
  // new start.
  SendAll(Transfer(slots, table));
  EXPECT_EQ(Memory("keyboard.table"), Hex(table));
  EXPECT_EQ(Memory("keyboard.transfers"), std::to_string(transfers + 1));
}

TEST_F(KeyboardTest, OnlyTheKeyboardCommandCollectionTakesReportSeven) {
  mousesim::ControlSettings all = control_;
  all.cable = true;
  Control(all);
  hid_device* mouse = OpenCommand(Device::Cable);
  ASSERT_NE(mouse, nullptr);
  const Feature start = Marker({0x07, 0x01, 0x23, 0x45, 0x67});
  // A refused report fails the call with -1, unlike a frame out of turn, which returns 65 and is
  // rejected only in the log.
  EXPECT_EQ(SendFeature(mouse, start), -1);
  EXPECT_EQ(LastOutcome(), "no-feature");

  Feature other_id = start;
  // Right collection, wrong report ID: the first byte decides, though the rest is a valid start.
  other_id[0] = 0x06;
  EXPECT_EQ(SendFeature(keyboard_, other_id), -1);
  EXPECT_EQ(LastOutcome(), "no-feature");

  hid_device_info* list = hid_->enumerate(kVendor, kKeyboardPid);
  std::string vendor_path;
  for (hid_device_info* item = list; item != nullptr; item = item->next) {
    // Picks another collection of the same keyboard, to show that the device alone is not enough.
    if (item->usage_page == 0xFF01) vendor_path = item->path;
  }
  hid_->free_enumeration(list);
  hid_device* vendor = hid_->open_path(vendor_path.c_str());
  ASSERT_NE(vendor, nullptr);
  opened_.push_back(vendor);
  EXPECT_EQ(SendFeature(vendor, start), -1);

  // The mouse works on as before beside it.
  ASSERT_EQ(Send(mouse, Frame(Device::Cable, 0xF8, {2})), 65);
  EXPECT_EQ(LastOutcome(), "applied");
  EXPECT_EQ(Memory("profile1.report_rate"), "2");
  EXPECT_EQ(Memory("keyboard.transfers"), "0");
}

// Like the mouse, the keyboard keeps its memory; a half transfer does not
// survive pulling the cable.
TEST_F(KeyboardTest, MemoryOutlivesTheProgramAndReplugsRestartTheTransfer) {
  SendAll(Transfer(SlotPattern(), TwoKeyTable()));
  hid_->close(keyboard_);
  // Cleared so that TearDown does not close the handle a second time.
  opened_.clear();
  ASSERT_EQ(hid_->exit(), 0);
  ASSERT_EQ(hid_->init(), 0);
  keyboard_ = OpenCommand(Device::Keyboard);
  ASSERT_NE(keyboard_, nullptr);
  // Leaves a transfer half done. The checks below show that a start alone changes neither the
  // stored slots nor the counter.
  ASSERT_EQ(SendFeature(keyboard_, Marker({0x07, 0x01, 0x23, 0x45, 0x67})), 65);
  EXPECT_EQ(Memory("keyboard.slots"), Hex(SlotPattern()));
  EXPECT_EQ(Memory("keyboard.transfers"), "1");

  mousesim::ControlSettings unplugged = control_;
  unplugged.keyboard = false;
  // Control waits for the library to look, so the unplugged state is really seen before the
  // keyboard returns. Written back to back, the two changes could pass as none.
  Control(unplugged);
  EXPECT_EQ(hid_->enumerate(kVendor, kKeyboardPid), nullptr);
  mousesim::ControlSettings plugged = unplugged;
  plugged.keyboard = true;
  Control(plugged);
  // The handle from before the unplugging is of no more use, so a new one is opened.
  keyboard_ = OpenCommand(Device::Keyboard);
  ASSERT_NE(keyboard_, nullptr);
  const std::vector<Feature> whole = Transfer(Bytes(768, 1), Bytes(48, 2));
  // The sequence begins with the first slot frame, exactly what the half transfer was waiting for.
  // Had that survived, the frame would be "applied".
  EXPECT_EQ(SendAll({whole.begin() + 1, whole.end()})[0], "rejected");
}

}  // namespace
}  // namespace simtest
