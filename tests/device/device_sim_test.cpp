// Discovery and connection against the simulated mouse and its receiver.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>

#include "tests/device/sim_fixture.h"
#include "tools/mouse-sim/sim_catalogue.h"

namespace {

using std::chrono::milliseconds;
using mousesim::ControlSettings;
using mousesim::MouseState;
using mousesim::Plugged;

// Names each rig after the running test. It must be called from inside a test, because GoogleTest
// has no current test info outside one.
std::string TestName() { return testing::UnitTest::GetInstance()->current_test_info()->name(); }

// One row of the discovery table: the state to start in, an optional change, and what the link
// must settle on.
struct Scenario {
  const char* name;
  ControlSettings start;
  // `change` is applied only when this is set. A row without it must be right straight after the
  // first discovery.
  bool changes;
  ControlSettings change;  // applied after the first discovery
  milliseconds period;     // status period of the link
  // Expected once the link has settled.
  bool present;
  // 0 is the cable, 2 the receiver, and -1 means no linked mouse. With -1, `present` tells a
  // receiver whose mouse is silent from no device at all.
  int connection;
  LinkView view;
  std::vector<int> battery;
};

// Short enough that a periodic status query is sent well within the deadline.
const milliseconds kPeriod(400);
// An hour, far beyond the 60 seconds a test waits. With this period a change cannot have been
// noticed by a periodic query, so it must come from an unsolicited report.
const milliseconds kNever = std::chrono::duration_cast<milliseconds>(std::chrono::hours(1));
// How long to wait for what must happen; a loaded machine may be slow.
const milliseconds kDeadline = std::chrono::duration_cast<milliseconds>(std::chrono::seconds(60));

TEST(DeviceSimTest, DiscoveryAndConnection) {
  const Scenario scenarios[] = {
      {"receiver, mouse off", Plugged(false, true, MouseState::Off), false, {}, kPeriod,
       true, -1, LinkView::kNoConnection, {}},
      {"mouse switched on: found again", Plugged(false, true, MouseState::Off), true,
       Plugged(false, true), kPeriod, true, 2, LinkView::kReceiverLinked, {80}},
      {"unsolicited report alone triggers rediscovery", Plugged(false, true, MouseState::Off), true,
       Plugged(false, true), kNever, true, 2, LinkView::kReceiverLinked, {80}},
      {"mouse goes out of range", Plugged(false, true), true, Plugged(false, true, MouseState::OutOfRange),
       kNever, true, -1, LinkView::kNoConnection, {}},
      {"cable and receiver: cable wins", Plugged(true, true), false, {}, kPeriod,
       true, 0, LinkView::kCable, {}},
      {"cable unplugged: noticed by the next status query", Plugged(true, false), true, Plugged(false, false),
       kPeriod, false, -1, LinkView::kNoDevice, {}},
      {"cable pulled, receiver stays: the mouse goes on by radio", Plugged(true, true), true,
       Plugged(false, true), kPeriod, true, 2, LinkView::kReceiverLinked, {}},
  };
  for (const Scenario& s : scenarios) {
    SCOPED_TRACE(s.name);
    // Subtracting the array's start gives the row's index, so the fourth row gets a rig named
    // "DiscoveryAndConnection-3" and rows do not share a name.
    SimRig rig(TestName() + "-" + std::to_string(&s - scenarios), s.start);
    ASSERT_TRUE(rig.loaded()) << SimLibraryPath();
    rig.link->SetStatusPeriod(s.period);
    rig.link->Rediscover();
    if (s.changes) {
      rig.link->PollDevice();  // starts the status clock
      rig.Change(s.change);
    }
    // The three conditions are tested together, since connection, presence and view need not
    // change in the same poll.
    const auto settled = [&] {
      return rig.link->state().connection == s.connection && rig.link->state().device_present == s.present &&
             rig.View() == s.view;
    };
    // A row without a change gets a waiting time of zero, because discovery alone must already
    // have produced the result. A row with one may take up to the deadline.
    EXPECT_TRUE(rig.PollUntil(settled, s.changes ? kDeadline : milliseconds(0)));

    // Part of `settled` already, but compared again so that a failure shows the view that was
    // reached.
    EXPECT_EQ(rig.View(), s.view);
    // Compares all the levels reported since the start, so an unexpected or repeated level fails
    // the row as well.
    EXPECT_EQ(rig.battery_levels, s.battery);
  }
}

TEST(DeviceSimTest, CommandsGoThroughTheCableWhenBothAreLinked) {
  SimRig rig(TestName(), Plugged(true, true));
  ASSERT_TRUE(rig.loaded());
  rig.link->Rediscover();
  ASSERT_EQ(rig.link->state().connection, 0);
  CommandFrame frame;
  // The connection number picks the header form. With 0 the frame takes the cable's form, in which
  // the command byte is at index 2, where the last check of this test looks for it.
  ASSERT_TRUE(BuildCommandFrame(rig.link->state().connection, command::kReportRate, {3}, &frame));
  rig.manager->SendCommand(&frame, true);
  const std::vector<mousesim::FrameLogEntry> frames = rig.Frames();
  ASSERT_FALSE(frames.empty());
  EXPECT_EQ(frames.back().device, "cable");
  EXPECT_EQ(frames.back().collection, "mi_02&col02");
  EXPECT_EQ(frames.back().outcome, "applied");
  EXPECT_EQ(frames.back().bytes[2], 0xF8);
}

TEST(DeviceSimTest, AFailedWriteLeavesTheLibrarysErrorText) {
  ControlSettings failing = Plugged(true, false);
  SimRig rig(TestName(), failing);
  ASSERT_TRUE(rig.loaded());
  rig.link->Rediscover();
  ASSERT_EQ(rig.link->state().connection, 0);
  // Set only after discovery, whose own status queries would otherwise run into the failure and
  // leave no linked mouse.
  failing.fail_writes = 1;
  rig.Change(failing);
  CommandFrame frame;
  ASSERT_TRUE(BuildCommandFrame(0, command::kReportRate, {1}, &frame));
  rig.manager->WriteRaw(frame);
  EXPECT_NE(rig.manager->LastErrorText().find(L"not functioning"), std::wstring::npos);
  EXPECT_EQ(rig.Frames().back().outcome, "failed");
}

// While the mouse charges, its status answers must keep the link up without reporting a battery
// level. Once charging ends, the ordinary level comes through.
TEST(DeviceSimTest, LevelAbove100LeavesTheBatteryAlone) {
  ControlSettings charging = Plugged(true, false);
  charging.charging = true;
  SimRig rig(TestName(), charging);
  ASSERT_TRUE(rig.loaded());
  rig.link->SetStatusPeriod(milliseconds(100));
  rig.link->Rediscover();
  rig.link->ReadBattery();
  // Counts the status queries (0xFD at index 2) that the simulator has answered. The size is
  // tested first, so a shorter frame is not indexed past its end.
  const auto queries = [&rig] {
    const auto frames = rig.Frames();
    return std::count_if(frames.begin(), frames.end(), [](const mousesim::FrameLogEntry& f) {
      return f.bytes.size() > 2 && f.bytes[2] == 0xFD && f.outcome == "answered";
    });
  };
  const auto before = queries();
  // Waits for two more answers instead of a fixed time. An empty level list then means that
  // answers came and were disregarded, not that none were sent.
  EXPECT_TRUE(rig.PollUntil([&] { return queries() >= before + 2; }, kDeadline));
  EXPECT_TRUE(rig.battery_levels.empty());

  ControlSettings done = Plugged(true, false);
  done.battery = 57;
  rig.Change(done);
  EXPECT_TRUE(rig.PollUntil([&] { return !rig.battery_levels.empty(); }, kDeadline));
  EXPECT_EQ(rig.battery_levels, std::vector<int>{57});
  EXPECT_EQ(rig.link->state().connection, 0);
}

TEST(DeviceSimTest, LateReplyReachesTheNextRead) {
  SimRig rig(TestName(), Plugged(true, false));
  ASSERT_TRUE(rig.loaded());
  // Keeps periodic queries out, so the answer seen later belongs to the one ReadBattery call
  // below.
  rig.link->SetStatusPeriod(kNever);
  rig.link->Rediscover();
  ASSERT_EQ(rig.link->state().connection, 0);
  ControlSettings slow = Plugged(true, false);
  // Far beyond the read's 100 ms, so that no stall of this thread lets
  // the answer arrive in time.
  slow.reply_delay_ms = 3000;
  slow.battery = 42;
  // The delay begins after discovery, which needs prompt answers to find the mouse linked. Level
  // 42 marks the delayed reply, since the other tests see 80 by default.
  rig.Change(slow);

  rig.link->ReadBattery();
  EXPECT_TRUE(rig.battery_levels.empty()) << "no answer within the read's time-out";
  EXPECT_TRUE(rig.PollUntil([&] { return !rig.battery_levels.empty(); }, kDeadline))
      << "the late answer is read by the idle poll";
  EXPECT_EQ(rig.battery_levels, std::vector<int>{42});
  EXPECT_EQ(rig.link->state().connection, 0);
}

// A keyboard alone on its cable: its pages show, commands and feature
// reports go to it, and its status answers keep it linked without a new
// discovery; choosing the mouse moves the commands back to the mouse.
TEST(DeviceSimTest, TheKeyboardTakesTheCommandsWhileItsPagesShow) {
  ControlSettings keyboard_only = Plugged(false, false);
  keyboard_only.keyboard = true;
  // This rig gets a catalogue that also lists the keyboard. The default one serves the tests that
  // use only the mouse.
  SimRig rig(TestName(), keyboard_only, SimulatedKeyboardCatalogue().items);
  ASSERT_TRUE(rig.loaded()) << SimLibraryPath();
  rig.link->SetStatusPeriod(milliseconds(100));
  rig.link->Rediscover();
  EXPECT_EQ(rig.View(), LinkView::kKeyboard);
  EXPECT_EQ(rig.link->state().device_type, kSimulatedKeyboardType);
  EXPECT_EQ(rig.link->state().connection, 0);
  // Discovery selects the keyboard once. The log must still have this single entry after the
  // polling below, which is how a rediscovery would show.
  ASSERT_EQ(rig.host.log, std::vector<std::string>{"select K87"});

  CommandFrame start{0x07, 0x01, 0x23, 0x45, 0x67};
  rig.manager->SendFeature(start);
  std::vector<mousesim::FrameLogEntry> frames = rig.Frames();
  ASSERT_FALSE(frames.empty());
  EXPECT_EQ(frames.back().device, "keyboard");
  EXPECT_EQ(frames.back().outcome, "applied");

  // Each matching log entry adds 1, as the condition converts to an int. The log is read afresh on
  // each call.
  auto answered = [&rig] {
    int count = 0;
    for (const mousesim::FrameLogEntry& entry : rig.Frames()) {
      count += entry.device == "keyboard" && entry.outcome == "answered";
    }
    return count;
  };
  // Queries answered during discovery are left out by counting from here, so the three further
  // answers come from polling.
  const int at_discovery = answered();
  EXPECT_TRUE(rig.PollUntil([&] { return answered() >= at_discovery + 3; }, kDeadline));
  EXPECT_EQ(rig.host.log.size(), 1u) << "no rediscovery while the keyboard answers";

  ControlSettings both = keyboard_only;
  both.receiver = true;
  rig.Change(both);
  rig.link->Rediscover();  // the mouse is found last and becomes current
  EXPECT_EQ(rig.View(), LinkView::kReceiverLinked);
  // ChooseDevice returns the type of the chosen entry, and SelectDevice follows before anything is
  // sent. Entry 0 is the keyboard and entry 1 the mouse.
  EXPECT_EQ(rig.link->ChooseDevice(0), kSimulatedKeyboardType);
  rig.link->SelectDevice();
  rig.manager->SendFeature(start);
  EXPECT_EQ(rig.Frames().back().device, "keyboard");
  EXPECT_EQ(rig.link->ChooseDevice(1), kSimulatedMouseType);
  rig.link->SelectDevice();
  EXPECT_EQ(rig.link->state().connection, 2);
  rig.manager->SendFeature(start);
  EXPECT_EQ(rig.Frames().back().device, "receiver");
  // The receiver does not take this feature report. The point is where the report was sent, not
  // whether it worked.
  EXPECT_EQ(rig.Frames().back().outcome, "no-feature");
}

}  // namespace
