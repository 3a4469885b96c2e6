// Command frames in both header forms against the mouse memory snapshot.
#include <map>

#include "tests/mouse_sim/sim_fixture.h"

namespace simtest {
namespace {

using mousesim::ControlSettings;

// Sends command frames to a simulated mouse and judges them by its memory snapshot, its replies
// and its frame log. The table tests run each command once per device form: they take a snapshot,
// send one frame, and require the keys in `expected` to hold their values and the other keys to
// stay as they were. The firmware tests send sequences through the receiver, where earlier frames
// matter: the active profile decides where later settings land, and a macro block is stored only
// once its six frames have arrived in order. Replies are drained between steps so that they do not
// pile up.
struct CommandCase {
  const char* name;
  uint8_t command;
  std::vector<uint8_t> params;
  bool replies;
  std::map<std::string, std::string> expected;
};

// The 0xF9 parameters are stage, colour index, level and three colour bytes; level 15 gives (15 +
// 1) * 100 = 1600. A level of 0xFF leaves the stage's DPI alone but still sets the colour and the
// active stage. Refused commands list the old value as expected, and the unknown one lists
// nothing, so its whole snapshot must stay the same.
const CommandCase kCommands[] = {
    {"ReportRate", 0xF8, {3}, true, {{"profile1.report_rate", "3"}}},
    {"DpiStage", 0xF9, {4, 3, 15, 0x12, 0x34, 0x56}, false,
     {{"profile1.dpi.active", "4"}, {"profile1.dpi.stage4.level", "15"},
      {"profile1.dpi.stage4.value", "1600"}, {"profile1.dpi.stage4.color_index", "3"},
      {"profile1.dpi.stage4.color", "123456"}}},
    {"DpiOutsideTableKeepsDpi", 0xF9, {5, 1, 0xFF, 0, 0, 0xFF}, false,
     {{"profile1.dpi.active", "5"}, {"profile1.dpi.stage5.value", "10000"},
      {"profile1.dpi.stage5.color_index", "1"}, {"profile1.dpi.stage5.color", "0000FF"}}},
    {"ButtonFunction", 0xF6, {1, 0xD2, 0xEE}, true, {{"profile1.button210.function", "238"}}},
    {"ButtonInOtherProfile", 0xF6, {3, 0xD6, 0x04}, true,
     {{"profile3.button214.function", "4"}, {"profile1.button214.function", "214"}}},
    {"ActiveProfile", 0xF7, {2}, true, {{"active_profile", "2"}}},
    {"LightingMode", 0xFC, {2, 2, 1, 7, 1, 0xFF, 0, 0}, false,
     {{"profile1.light.mode", "2"}, {"profile1.light.brightness", "2"},
      {"profile1.light.speed", "1"}, {"profile1.light.preset", "7"},
      {"profile1.light.direction", "1"}, {"profile1.light.color", "FF0000"}}},
    {"LiveColours", 0xFC, {11, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21},
     false,
     {{"live.frames", "1"}, {"live.zone0", "010203"}, {"live.zone1", "040506"},
      {"live.zone2", "070809"}, {"live.zone3", "0A0B0C"}, {"live.zone4", "0D0E0F"},
      {"live.zone5", "101112"}, {"live.zone6", "131415"}}},
    {"ProfileOutOfRange", 0xF7, {4}, false, {{"active_profile", "1"}}},
    {"RateOutOfRange", 0xF8, {4}, false, {{"profile1.report_rate", "0"}}},
    {"UnknownCommand", 0xFA, {1}, false, {}},
};

// Points into kCommands, which lives for the whole run, so the pointer stays valid while the tests
// execute.
struct FormedCase {
  Device device;
  const CommandCase* command;
};

// The device prefix keeps the names unique, as GoogleTest requires: the same row becomes
// CableReportRate and ReceiverReportRate.
std::string CaseName(const testing::TestParamInfo<FormedCase>& info) {
  return std::string(info.param.device == Device::Cable ? "Cable" : "Receiver") +
         info.param.command->name;
}

std::vector<FormedCase> AllForms() {
  std::vector<FormedCase> cases;
  for (Device device : {Device::Cable, Device::Receiver}) {
    // The loop variable must be a reference: the address of a copy would dangle after each turn.
    for (const CommandCase& command : kCommands) cases.push_back({device, &command});
  }
  return cases;
}

class CommandTest : public SimTest, public testing::WithParamInterface<FormedCase> {
 protected:
  void SetUp() override {
    SimTest::SetUp();
    // The receiver can be opened without any control settings, as FirmwareTest does, so only the
    // cable has to be switched on here.
    ControlSettings both;
    both.cable = true;
    Control(both);
  }
};

TEST_P(CommandTest, FrameChangesMemoryAndRepliesAsExpected) {
  const FormedCase& c = GetParam();
  hid_device* device = OpenCommand(c.device);
  ASSERT_NE(device, nullptr);
  const mousesim::KeyValues before = MemorySnapshot();
  const std::vector<uint8_t> frame = Frame(c.device, c.command->command, c.command->params);
  ASSERT_EQ(Send(device, frame), 65);

  // Not const, because operator[] inserts: a key that is gone reads as an empty string and shows
  // up as a mismatch instead of throwing.
  mousesim::KeyValues after = MemorySnapshot();
  for (const auto& [key, value] : c.command->expected) EXPECT_EQ(after[key], value) << key;
  for (const auto& [key, value] : before) {
    if (c.command->expected.count(key) == 0) {
      EXPECT_EQ(after[key], value) << key << " changed";
    }
  }
  Report reply;
  EXPECT_EQ(Receive(device, 50, reply), c.command->replies);
  if (c.command->replies) {
    // A reply echoes the frame without its first byte, the report number that a HID write puts in
    // front.
    EXPECT_TRUE(std::equal(reply.begin(), reply.end(), frame.begin() + 1));
  }
  std::vector<mousesim::FrameLogEntry> log = Log();
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log.back().device, c.device == Device::Cable ? "cable" : "receiver");
  EXPECT_EQ(log.back().collection, "mi_02&col02");
  EXPECT_EQ(log.back().bytes, frame);
}

INSTANTIATE_TEST_SUITE_P(BothForms, CommandTest, testing::ValuesIn(AllForms()), CaseName);

class FirmwareTest : public SimTest {
 protected:
  // A failed assertion here keeps the test body from running, so the tests can use receiver_
  // without checking it.
  void SetUp() override {
    SimTest::SetUp();
    receiver_ = OpenCommand(Device::Receiver);
    ASSERT_NE(receiver_, nullptr);
  }
  // Empties the reply queue after the send, so a later Receive cannot pick up an older
  // acknowledgement. A failed assertion leaves only this helper; the calling test goes on.
  void SendAndDrain(const std::vector<uint8_t>& frame) {
    ASSERT_EQ(Send(receiver_, frame), 65);
    Drain(receiver_);
  }
  hid_device* receiver_ = nullptr;
};

TEST_F(FirmwareTest, DebounceFrameIsTheSameOnBothDevicesAndAcknowledged) {
  SendAndDrain(DebounceFrame(9));
  EXPECT_EQ(Memory("profile1.debounce"), "9");
  EXPECT_EQ(LastOutcome(), "applied");
  // A refused value leaves the stored 9 in place.
  SendAndDrain(DebounceFrame(65));
  EXPECT_EQ(Memory("profile1.debounce"), "9");
  EXPECT_EQ(LastOutcome(), "rejected");
}

TEST_F(FirmwareTest, SettingsLandInTheActiveProfile) {
  // The profile switch must come first: the rate and DPI frames carry no profile number and go to
  // whichever profile is active. Level 49 gives (49 + 1) * 100 = 5000.
  SendAndDrain(Frame(Device::Receiver, 0xF7, {2}));
  SendAndDrain(Frame(Device::Receiver, 0xF8, {1}));
  SendAndDrain(Frame(Device::Receiver, 0xF9, {0, 0, 49, 1, 2, 3}));
  EXPECT_EQ(Memory("profile2.report_rate"), "1");
  EXPECT_EQ(Memory("profile2.dpi.stage0.value"), "5000");
  EXPECT_EQ(Memory("profile1.report_rate"), "0");
  EXPECT_EQ(Memory("profile1.dpi.stage0.value"), "800");
}

TEST_F(FirmwareTest, SixBlockFramesStoreTheBlockOnItsButton) {
  // Profile 2 with loop mode 16, button 212, play count 3: A down 120 ms, A up.
  std::vector<uint8_t> block(138, 0);
  // The first byte holds two values: 0x12 is loop mode 0x10 (16) plus profile 2. 0xD4 is button
  // 212.
  const uint8_t head[] = {0x12, 0xD4, 0x03, 0x02, 0x04, 0x0C, 0x04, 0x81};
  std::copy(std::begin(head), std::end(head), block.begin());
  block[137] = 0x5A;  // the last byte that travels
  for (int k = 0; k < 6; ++k) {
    // Six parts of 23 bytes make up the 138; the last one, k = 5, carries bytes 115 to 137.
    std::vector<uint8_t> part(block.begin() + 23 * k, block.begin() + 23 * k + 23);
    ASSERT_EQ(Send(receiver_, Frame(Device::Receiver, 0xF0 + k, part)), 65);
    Report ack;
    EXPECT_TRUE(Receive(receiver_, 50, ack)) << "frame " << k;
    // Nothing may show in memory until the sixth frame completes the block.
    if (k < 5) {
      EXPECT_EQ(Memory("profile2.button212.block"), "");
    }
  }
  const std::string stored = Memory("profile2.button212.block");
  // The block is stored as two hex digits per byte: 138 * 2 = 276, with byte 137 at digits 274 and
  // 275.
  ASSERT_EQ(stored.size(), 276u);
  EXPECT_EQ(stored.substr(0, 16), "12D40302040C0481");
  EXPECT_EQ(stored.substr(274), "5A");
  // Storing a block sets the button's function to 0.
  EXPECT_EQ(Memory("profile2.button212.function"), "0");

  // A function assigned afterwards replaces the block.
  SendAndDrain(Frame(Device::Receiver, 0xF6, {2, 0xD4, 0xD0}));
  EXPECT_EQ(Memory("profile2.button212.block"), "");
  EXPECT_EQ(Memory("profile2.button212.function"), "208");
}

TEST_F(FirmwareTest, BlockFramesOutOfTurnAreRefused) {
  std::vector<uint8_t> first = {0x01, 0xD5, 0x01, 0x00};
  SendAndDrain(Frame(Device::Receiver, 0xF0, first));
  // 0xF1 is skipped. The frames that follow must not complete the block either, so button 213
  // (0xD5) stays without one.
  SendAndDrain(Frame(Device::Receiver, 0xF2, {}));
  EXPECT_EQ(LastOutcome(), "rejected");
  for (int k = 3; k < 6; ++k) SendAndDrain(Frame(Device::Receiver, 0xF0 + k, {}));
  EXPECT_EQ(Memory("profile1.button213.block"), "");
  SendAndDrain(Frame(Device::Receiver, 0xF0, {0x07, 0xD5}));  // no profile 7
  EXPECT_EQ(LastOutcome(), "rejected");
}

TEST_F(FirmwareTest, FramesOfTheOtherDeviceFormAreIgnored) {
  ControlSettings both;
  both.cable = true;
  Control(both);
  Drain(receiver_);  // the receiver reported the cable
  hid_device* cable = OpenCommand(Device::Cable);
  ASSERT_NE(cable, nullptr);
  const struct {
    hid_device* device;
    std::vector<uint8_t> frame;
    const char* outcome;
  } cases[] = {
      {receiver_, Frame(Device::Cable, 0xF8, {3}), "wrong-form"},
      {cable, Frame(Device::Receiver, 0xF8, {3}), "wrong-form"},
      {cable, Frame(Device::Cable, 0xFE, {1}), "rejected"},  // the cable has no wake-up method
      {cable, std::vector<uint8_t>(65, 0), "rejected"},
  };
  // A refused frame gets no reply, whatever the reason for the refusal.
  for (const auto& c : cases) {
    ASSERT_EQ(Send(c.device, c.frame), 65);
    EXPECT_EQ(LastOutcome(), c.outcome);
    Report reply;
    EXPECT_FALSE(Receive(c.device, 30, reply));
  }
  EXPECT_EQ(Memory("profile1.report_rate"), "0");
  EXPECT_EQ(Memory("wakeup_method"), "0");
  // The same parameter that the cable rejected works on the receiver, so the device was the reason
  // and not the value.
  SendAndDrain(Frame(Device::Receiver, 0xFE, {1}));
  EXPECT_EQ(Memory("wakeup_method"), "1");
}

TEST_F(FirmwareTest, OnlyTheCommandCollectionTakesFrames) {
  hid_device_info* list = hid_->enumerate(kVendor, kReceiverPid);
  std::map<unsigned short, std::string> paths;  // by usage page
  for (hid_device_info* item = list; item != nullptr; item = item->next) {
    // The map keeps one path per usage page and a later item would replace an earlier one, so
    // usage 0x06, the keyboard on the generic desktop page, is left out. The paths are copied into
    // strings because the list is freed below.
    if (item->usage != 0x06) paths[item->usage_page] = item->path;
  }
  hid_->free_enumeration(list);
  const std::vector<uint8_t> rate = Frame(Device::Receiver, 0xF8, {3});
  for (const auto& [page, expected] : std::map<unsigned short, int>{{0x01, -1}, {0x0C, -1}, {0xFF01, 65}}) {
    hid_device* other = hid_->open_path(paths[page].c_str());
    ASSERT_NE(other, nullptr);
    opened_.push_back(other);
    EXPECT_EQ(Send(other, rate), expected) << std::hex << page;
  }
  // Needed besides the return values: page 0xFF01 accepts all 65 bytes, yet the command must have
  // no effect.
  EXPECT_EQ(Memory("profile1.report_rate"), "0");
}

TEST_F(FirmwareTest, FactoryResetRestoresTheFactoryMemory) {
  const mousesim::KeyValues factory = MemorySnapshot();
  ASSERT_EQ(factory.at("profile1.dpi.stage2.value"), "2400");
  SendAndDrain(Frame(Device::Receiver, 0xF7, {3}));
  SendAndDrain(Frame(Device::Receiver, 0xF9, {1, 2, 30, 9, 9, 9}));
  SendAndDrain(Frame(Device::Receiver, 0xF6, {3, 0xD0, 0x04}));
  SendAndDrain(Frame(Device::Receiver, 0xFE, {1}));
  SendAndDrain(DebounceFrame(20));
  // Without a difference at this point, the last comparison would pass even if the reset did
  // nothing.
  ASSERT_NE(MemorySnapshot(), factory);
  ASSERT_EQ(Send(receiver_, Frame(Device::Receiver, 0xFB, {})), 65);
  EXPECT_EQ(MemorySnapshot(), factory);
}

TEST_F(FirmwareTest, MemoryOutlivesTheProgram) {
  SendAndDrain(Frame(Device::Receiver, 0xF8, {3}));
  SendAndDrain(Frame(Device::Receiver, 0xF0, {0x01, 0xD3, 0x01, 0x01, 0x04, 0x01}));
  // Completes the block begun by the 0xF0 frame, so the memory to be kept holds a macro as well as
  // a setting.
  for (int k = 1; k < 6; ++k) SendAndDrain(Frame(Device::Receiver, 0xF0 + k, {}));
  const mousesim::KeyValues stored = MemorySnapshot();
  hid_->close(receiver_);
  // Handles do not outlast exit(), so none may stay listed once the library is started again.
  opened_.clear();
  ASSERT_EQ(hid_->exit(), 0);

  ASSERT_EQ(hid_->init(), 0);
  receiver_ = OpenCommand(Device::Receiver);
  ASSERT_NE(receiver_, nullptr);
  SendAndDrain(Frame(Device::Receiver, 0xF7, {2}));  // makes the library rewrite the snapshot
  mousesim::KeyValues now = MemorySnapshot();
  EXPECT_EQ(now.at("active_profile"), "2");
  // The frame just sent changed this one key; putting the old value back lets the whole snapshot
  // be compared.
  now["active_profile"] = stored.at("active_profile");
  EXPECT_EQ(now, stored);
}

}  // namespace
}  // namespace simtest
