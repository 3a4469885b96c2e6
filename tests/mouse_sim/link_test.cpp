// Link states as the program sees them: status replies, unsolicited status
// reports, unplugging, late replies and failing writes.
#include <chrono>
#include <filesystem>

#include "tests/mouse_sim/sim_fixture.h"

namespace simtest {
namespace {

using mousesim::ControlSettings;
using mousesim::MouseState;

// The first fields set up the link; status and battery are what the reply must then hold in bytes
// 6 and 5.
struct StatusCase {
  const char* name;
  Device device;
  bool cable;
  MouseState mouse;
  bool charging;
  uint8_t status;
  uint8_t battery;
};

class StatusTest : public SimTest, public testing::WithParamInterface<StatusCase> {};

TEST_P(StatusTest, QueryIsAnsweredWithTagStatusAndBattery) {
  const StatusCase& c = GetParam();
  ControlSettings settings;
  settings.cable = c.cable;
  settings.mouse = c.mouse;
  settings.charging = c.charging;
  // The same level in every case, so an expected 0xFF means that the level is withheld, not that
  // it differs.
  settings.battery = 64;
  Control(settings);
  hid_device* device = OpenCommand(c.device);
  ASSERT_NE(device, nullptr);
  ASSERT_EQ(Send(device, Frame(c.device, 0xFD, {})), 65);
  Report reply;
  ASSERT_TRUE(Receive(device, 100, reply));
  EXPECT_EQ(reply[0], 0xAA);
  EXPECT_EQ(reply[1], 0x55);
  EXPECT_EQ(reply[2], 0xCC);
  EXPECT_EQ(reply[3], 0x33);
  EXPECT_EQ(reply[5], c.battery);
  EXPECT_EQ(reply[6], c.status);
}

// Status 0 means no link, 1 the radio link and 3 the cable. The receiver also reports 3 while the
// mouse is wired, and over the cable the mouse answers even when switched off. The battery reads
// 0xFF without a link and while charging. The names must stay plain letters, digits or
// underscores, as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(
    Links, StatusTest,
    testing::Values(
        StatusCase{"ReceiverLinked", Device::Receiver, false, MouseState::On, false, 1, 64},
        StatusCase{"MouseOff", Device::Receiver, false, MouseState::Off, false, 0, 0xFF},
        StatusCase{"OutOfRange", Device::Receiver, false, MouseState::OutOfRange, false, 0, 0xFF},
        StatusCase{"ReceiverWhileWired", Device::Receiver, true, MouseState::On, false, 3, 64},
        StatusCase{"Cable", Device::Cable, true, MouseState::Off, false, 3, 64},
        StatusCase{"CableCharging", Device::Cable, true, MouseState::On, true, 3, 0xFF}),
    [](const testing::TestParamInfo<StatusCase>& info) { return std::string(info.param.name); });

class LinkTest : public SimTest {};

TEST_F(LinkTest, LinkChangesArriveAsUnsolicitedStatusReports) {
  hid_device* receiver = OpenCommand(Device::Receiver);
  ASSERT_NE(receiver, nullptr);
  // The link starts at status 1 and each step moves it: 0, 1, 3, 0. The last step shows that a
  // mouse out of range counts as not linked for the receiver even with the cable setting on.
  const struct {
    MouseState mouse;
    bool cable;
    uint8_t status;
  } steps[] = {{MouseState::Off, false, 0}, {MouseState::On, false, 1},
               {MouseState::On, true, 3},   {MouseState::OutOfRange, true, 0}};
  for (const auto& step : steps) {
    ControlSettings settings = control_;
    settings.mouse = step.mouse;
    settings.cable = step.cable;
    // Written directly and not through Control, since the read below already waits for the library
    // to notice. control_ is then updated by hand because the next step copies it.
    ASSERT_TRUE(mousesim::WriteControl(folder_, settings));
    control_ = settings;
    Report report;
    ASSERT_TRUE(Receive(receiver, 500, report)) << "status " << int(step.status);
    EXPECT_EQ(report[0], 0xAA);
    EXPECT_EQ(report[4], 0x00);  // not an answer to a query
    EXPECT_EQ(report[6], step.status);
  }
  Report nothing;
  EXPECT_FALSE(Receive(receiver, 100, nothing));  // one report per change
}

// Two writes of one length within one tick of the file system's clock
// share a write time: the second one must still be seen.
TEST_F(LinkTest, QuickRewriteOfTheSameLengthIsSeen) {
  hid_device* receiver = OpenCommand(Device::Receiver);
  ASSERT_NE(receiver, nullptr);
  ControlSettings wired = control_;
  wired.cable = true;
  ASSERT_TRUE(mousesim::WriteControl(folder_, wired));
  const std::filesystem::path file = std::filesystem::path(folder_) / mousesim::kControlFileName;
  const auto written = std::filesystem::last_write_time(file);
  // The library has to take in the wired state before the rewrite; otherwise the two changes could
  // cancel out and no report would come.
  hid_->free_enumeration(hid_->enumerate(kVendor, kCablePid));  // reads the file at once
  ASSERT_TRUE(mousesim::WriteControl(folder_, control_));
  // Restores the first write's time, so the time cannot give the second write away.
  std::filesystem::last_write_time(file, written);

  Report report;
  ASSERT_TRUE(Receive(receiver, 500, report));
  EXPECT_EQ(report[6], 3);
  // Allows more time than the first read, as neither write time nor length hints at the change.
  ASSERT_TRUE(Receive(receiver, 2000, report)) << "the cable was pulled again";
  EXPECT_EQ(report[6], 1);
}

TEST_F(LinkTest, HandlesOfAnUnpluggedDeviceFail) {
  hid_device* receiver = OpenCommand(Device::Receiver);
  ASSERT_NE(receiver, nullptr);
  ControlSettings unplugged = control_;
  unplugged.receiver = false;
  Control(unplugged);
  Report report;
  EXPECT_EQ(Send(receiver, Frame(Device::Receiver, 0xFD, {})), -1);
  // -1 tells a dead handle from a quiet one, which would return 0 at the time-out.
  EXPECT_EQ(hid_->read_timeout(receiver, report.data(), report.size(), 10), -1);
  EXPECT_STRNE(hid_->error(receiver), L"Success");

  Control(ControlSettings{});  // plugged in again: the old handle stays dead
  EXPECT_EQ(Send(receiver, Frame(Device::Receiver, 0xFD, {})), -1);
  // Opening again works, so only the old handle is affected, not the device.
  EXPECT_NE(OpenCommand(Device::Receiver), nullptr);
}

TEST_F(LinkTest, ReceiverWithoutMouseAcceptsCommandsButAppliesNone) {
  ControlSettings off = control_;
  off.mouse = MouseState::Off;
  Control(off);
  hid_device* receiver = OpenCommand(Device::Receiver);
  ASSERT_NE(receiver, nullptr);
  // The receiver takes the frame, so the write reports success although the mouse is not there to
  // apply it.
  EXPECT_EQ(Send(receiver, Frame(Device::Receiver, 0xF8, {3})), 65);
  Report reply;
  EXPECT_FALSE(Receive(receiver, 100, reply));
  EXPECT_EQ(Memory("profile1.report_rate"), "0");
  EXPECT_EQ(LastOutcome(), "not-linked");
}

TEST_F(LinkTest, LateReplyIsReturnedByTheNextRead) {
  ControlSettings late = control_;
  // Longer than the first read's 100 ms and well within the second's 1000 ms, so the reply falls
  // between them.
  late.reply_delay_ms = 200;
  Control(late);
  hid_device* receiver = OpenCommand(Device::Receiver);
  ASSERT_NE(receiver, nullptr);
  ASSERT_EQ(Send(receiver, Frame(Device::Receiver, 0xFD, {})), 65);
  Report reply;
  const auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(Receive(receiver, 100, reply));
  // A time-out really waits.
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(95));
  // No second query is sent: this is the reply to the one above, kept after the first read gave
  // up.
  ASSERT_TRUE(Receive(receiver, 1000, reply));
  EXPECT_EQ(reply[0], 0xAA);
  EXPECT_EQ(reply[6], 1);
}

TEST_F(LinkTest, InjectedWriteFailuresFailExactlyThatManyWrites) {
  ControlSettings failing = control_;
  failing.fail_writes = 2;
  Control(failing);
  hid_device* receiver = OpenCommand(Device::Receiver);
  ASSERT_NE(receiver, nullptr);
  // The same frame is sent three times, so only the failure counter can explain the different
  // results.
  const std::vector<uint8_t> rate = Frame(Device::Receiver, 0xF8, {2});
  EXPECT_EQ(Send(receiver, rate), -1);
  EXPECT_STRNE(hid_->error(receiver), L"Success");
  EXPECT_EQ(Send(receiver, rate), -1);
  // Still the starting value, so a failed write does not reach the mouse's memory.
  EXPECT_EQ(Memory("profile1.report_rate"), "0");
  EXPECT_EQ(Send(receiver, rate), 65);
  EXPECT_EQ(Memory("profile1.report_rate"), "2");
  std::vector<mousesim::FrameLogEntry> log = Log();
  // Failed writes are logged too, which makes three entries for three attempts.
  ASSERT_EQ(log.size(), 3u);
  EXPECT_EQ(log[0].outcome, "failed");
  EXPECT_EQ(log[2].outcome, "applied");
}

}  // namespace
}  // namespace simtest
