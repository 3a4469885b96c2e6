// The manager's discovery filter, command path and transfers against the
// scripted stand-in; then loading the HID library.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "periconf/device/hid_device_manager.h"
#include "tests/device/fake_hid.h"

namespace {

// Both paths name interface 02 and collection 02. They differ in the product id, which decides
// whether a record is the cable or the receiver.
const std::string kCablePath = "\\\\?\\hid#vid_3151&pid_4011&mi_02&col02#7&1";
const std::string kReceiverPath = "\\\\?\\hid#vid_3151&pid_4015&mi_02&col02#7&2";

class ManagerTest : public testing::Test {
 protected:
  // Reset runs before the manager is built, so the library's start is counted in the fresh State.
  // Both catalogue entries share device type 601 and differ in product and mode: 0 for the cable,
  // 2 for the receiver.
  ManagerTest() : fake(fakehid::Reset()), manager(HidLibrary::FromTable(fakehid::Table())) {
    manager.AddCatalogueEntry({0x3151, 0x4011, 0, L"R480", 601, 0, L"MI_02"});
    manager.AddCatalogueEntry({0x3151, 0x4015, 0, L"R480", 601, 2, L"MI_02"});
  }

  // Status queries are answered with `status` (battery 80).
  void AnswerQueries(int status) {
    // Tells the two query forms apart by their header. The cable form has 0x08 at index 1 and the
    // command 0xFD at 2; the receiver form has 0xBB at 1 and 0xFD at 6. The answer is queued
    // during the write, so the read that follows finds it. Other frames get no answer.
    fake.on_write = [status](fakehid::Device& device, const fakehid::Bytes& frame) {
      const bool cable_query = frame[1] == 0x08 && frame[2] == 0xFD;
      const bool receiver_query = frame[1] == 0xBB && frame[6] == 0xFD;
      if (cable_query || receiver_query) device.input.push_back({fakehid::StatusReply(80, status)});
    };
  }

  // Discovers a cable interface whose mouse answers, and selects it.
  fakehid::Device& LinkCable() {
    // The defaults of Interface already describe the cable's command collection, so the path alone
    // is enough.
    fake.interfaces = {{kCablePath}};
    AnswerQueries(3);
    manager.OpenDevices();
    manager.SetSelectedDeviceType(601);
    // Later writes go unanswered unless a test scripts a reply. The logs are cleared too, so a
    // test counts only its own traffic and not the presence query.
    fake.on_write = nullptr;
    fakehid::Device& device = *fakehid::Opened(kCablePath);
    device.writes.clear();
    device.read_timeouts.clear();
    return device;
  }

  // Must stay declared before `manager`: members are initialised in this order, and the manager
  // may start only after the reset.
  fakehid::State& fake;
  HidDeviceManager manager;
};

// Each decoy departs from the catalogue in usage, interface or vendor, or matches it and refuses
// to open. The right interface comes last, which shows that a record's index counts records and
// not enumerated interfaces.
TEST_F(ManagerTest, DiscoveryOpensOnlyTheCataloguedCommandCollection) {
  fakehid::Interface keyboard{"\\\\?\\hid#vid_3151&pid_4011&mi_02&col01#7&1"};
  keyboard.usage_page = 1;
  keyboard.usage = 6;
  fakehid::Interface vendor_usage{"\\\\?\\hid#vid_3151&pid_4011&mi_02&col03#7&1"};
  vendor_usage.usage = 1;
  fakehid::Interface other_interface{"\\\\?\\hid#vid_3151&pid_4011&mi_01#7&1"};
  fakehid::Interface other_vendor{"\\\\?\\hid#vid_1234&pid_4011&mi_02&col02#7&1"};
  other_vendor.vid = 0x1234;
  fakehid::Interface unopenable{kReceiverPath};
  unopenable.pid = 0x4015;
  unopenable.opens = false;
  fakehid::Interface cable{kCablePath};
  // Differs from the default 0x0102, so the check proves that the number was read from this
  // interface.
  cable.release = 0x0207;
  fake.interfaces = {keyboard, vendor_usage, other_interface, other_vendor, unopenable, cable};
  AnswerQueries(3);

  manager.OpenDevices();

  ASSERT_EQ(manager.records().size(), 1u);
  const DeviceRecord& record = manager.records()[0];
  EXPECT_EQ(record.index, 0);
  EXPECT_EQ(record.path, kCablePath);
  EXPECT_EQ(record.vid, 0x3151);
  EXPECT_EQ(record.pid, 0x4011);
  EXPECT_EQ(record.manufacturer, L"Tolvarin");
  EXPECT_EQ(record.product, L"R480");
  EXPECT_EQ(record.serial, L"");
  EXPECT_EQ(record.release_number, 0x0207);
  EXPECT_EQ(record.device_type, 601);
  EXPECT_EQ(record.mode, 0);
  EXPECT_TRUE(record.online);
  EXPECT_EQ(fake.devices.size(), 1u) << "nothing else may be opened";
  unsigned short release = 0;
  EXPECT_TRUE(manager.GetReleaseNumber(0, &release));
  EXPECT_EQ(release, 0x0207);
  EXPECT_FALSE(manager.GetReleaseNumber(1, &release));
}

TEST_F(ManagerTest, HidrawNodesAreMatchedByTheirInterfaceNumber) {
  // Linux paths name neither the interface nor the collection.
  fakehid::Interface command{"/dev/hidraw3"};
  // Corresponds to the "MI_02" of the catalogue entry, and takes its place where the path says
  // nothing about the interface.
  command.interface_number = 2;
  fakehid::Interface other_interface{"/dev/hidraw2"};
  other_interface.interface_number = 1;
  fakehid::Interface refused{"/dev/hidraw4"};
  refused.pid = 0x4015;
  refused.interface_number = 2;
  refused.opens = false;
  fake.interfaces = {other_interface, command, refused};
  AnswerQueries(3);

  manager.OpenDevices();

  ASSERT_EQ(manager.records().size(), 1u);
  EXPECT_EQ(manager.records()[0].path, "/dev/hidraw3");
  // Only an interface that matches the catalogue and fails to open counts. CloseAll sets the count
  // back to 0.
  EXPECT_EQ(manager.refused_opens(), 1) << "the receiver's node was found but not opened";
  manager.CloseAll();
  EXPECT_EQ(manager.refused_opens(), 0);
}

// The fixture's "MI_02" finds this same lower-case path, so the path's case does not matter while
// the pattern's does. Catalogue patterns have to be in upper case.
TEST_F(ManagerTest, LowerCasePatternNeverMatches) {
  HidDeviceManager lower(HidLibrary::FromTable(fakehid::Table()));
  lower.AddCatalogueEntry({0x3151, 0x4011, 0, L"R480", 601, 0, L"mi_02"});
  fake.interfaces = {{kCablePath}};
  lower.OpenDevices();
  EXPECT_TRUE(lower.records().empty());
  // Tells that a discovery has run, not that it found something.
  EXPECT_TRUE(lower.opened());
}

TEST_F(ManagerTest, PresenceQueryUsesTheRecordsHeaderForm) {
  fakehid::Interface receiver{kReceiverPath};
  receiver.pid = 0x4015;
  fake.interfaces = {{kCablePath}, receiver};
  // Both interfaces answer, but status 0 means that no mouse is linked. They become records and
  // stay offline.
  AnswerQueries(0);
  manager.OpenDevices();

  ASSERT_EQ(manager.records().size(), 2u);
  EXPECT_FALSE(manager.records()[0].online) << "status 0: no mouse linked";
  EXPECT_FALSE(manager.records()[1].online);
  const fakehid::Bytes cable = fakehid::Opened(kCablePath)->writes.at(0);
  const fakehid::Bytes radio = fakehid::Opened(kReceiverPath)->writes.at(0);
  // Index 0 is the report ID. The cable form puts the command at index 2, while the receiver form
  // has a longer header and puts it at 6.
  EXPECT_EQ(fakehid::Bytes(cable.begin(), cable.begin() + 4), (fakehid::Bytes{0x00, 0x08, 0xFD, 0x00}));
  EXPECT_EQ(fakehid::Bytes(radio.begin(), radio.begin() + 8),
            (fakehid::Bytes{0x00, 0xBB, 0xAA, 0x99, 0x88, 0x09, 0xFD, 0x00}));
  // The presence read waits at most 10 ms, against 100 ms for an ordinary transfer, so silent
  // interfaces do not hold up discovery.
  EXPECT_EQ(fakehid::Opened(kCablePath)->read_timeouts, std::vector<int>{10});
  EXPECT_EQ(manager.GetConnection(), -1);
}

TEST_F(ManagerTest, CableWinsWhenBothAreLinked) {
  fakehid::Interface receiver{kReceiverPath};
  receiver.pid = 0x4015;
  // The receiver is listed first and becomes record 0. The cable, record 1, must still win, so the
  // choice cannot rest on the order of discovery.
  fake.interfaces = {receiver, {kCablePath}};
  AnswerQueries(1);
  manager.OpenDevices();
  EXPECT_EQ(manager.CurrentHandle(), nullptr) << "no device type selected yet";
  manager.SetSelectedDeviceType(601);
  EXPECT_EQ(manager.GetConnection(), 0);
  ASSERT_NE(manager.CurrentHandle(), nullptr);
  EXPECT_EQ(manager.CurrentHandle(), manager.records()[1].handle.get());
  EXPECT_EQ(manager.FindRecord(0x3151, 0x4015), 0);
  EXPECT_EQ(manager.FindOnlineRecord(0x3151, 0x4011, 0), 1);
  // The record exists and is online, but its mode is 0, so a search for mode 2 finds nothing.
  EXPECT_EQ(manager.FindOnlineRecord(0x3151, 0x4011, 2), -1);
}

// Runs each operation twice: with no records at all, and with an open interface whose mouse is not
// linked. In both cases they must return quietly, and Transact must leave its payload as it was.
TEST_F(ManagerTest, NothingIsWrittenWithoutALinkedInterface) {
  const std::function<void(HidDeviceManager&)> operations[] = {
      [](HidDeviceManager& m) {
        CommandFrame frame{};
        m.SendCommand(&frame, true);
      },
      [](HidDeviceManager& m) {
        Payload payload = StatusQuery(kCableForm);
        EXPECT_FALSE(m.Transact(&payload));
        EXPECT_EQ(payload, StatusQuery(kCableForm));
      },
      [](HidDeviceManager& m) { EXPECT_FALSE(m.WriteWithRetry(Payload{})); },
      [](HidDeviceManager& m) { m.SendFeature(CommandFrame{0x07}); },
      [](HidDeviceManager& m) { m.WriteRaw(CommandFrame{}); },
  };
  fake.interfaces = {{kCablePath}};
  for (const auto& operation : operations) operation(manager);  // before any discovery

  AnswerQueries(0);  // interface present, mouse silent
  manager.OpenDevices();
  manager.SetSelectedDeviceType(601);
  fakehid::Device& device = *fakehid::Opened(kCablePath);
  // Drops the presence query that discovery wrote, so that the log holds only what the operations
  // write.
  device.writes.clear();
  for (const auto& operation : operations) operation(manager);
  EXPECT_TRUE(device.writes.empty());
  EXPECT_TRUE(device.features.empty());
}

TEST_F(ManagerTest, LateReplyIsReturnedByTheNextRead) {
  fakehid::Device& device = LinkCable();
  fake.on_write = [](fakehid::Device& d, const fakehid::Bytes&) {
    // Held back for one read: Transact's read times out, and ReadNotification, the second read,
    // receives the report.
    d.input.push_back({fakehid::StatusReply(64, 3), 1});  // arrives after the time-out
  };
  Payload payload = StatusQuery(kCableForm);
  EXPECT_FALSE(manager.Transact(&payload));
  EXPECT_EQ(payload, StatusQuery(kCableForm));
  EXPECT_EQ(device.read_timeouts, std::vector<int>{100});

  fake.on_write = nullptr;
  CommandFrame notification{};
  ASSERT_TRUE(manager.ReadNotification(&notification));
  // The reply is 64 bytes without a report ID, while a frame is one byte longer, so only its first
  // 64 bytes are compared.
  EXPECT_EQ(fakehid::Bytes(notification.begin(), notification.begin() + 64), fakehid::StatusReply(64, 3));
}

TEST_F(ManagerTest, SendCommandReadsTheReplyOverTheFrame) {
  fakehid::Device& device = LinkCable();
  CommandFrame frame;
  ASSERT_TRUE(BuildCommandFrame(0, 0xF8, {3}, &frame));
  const CommandFrame request = frame;

  manager.SendCommand(&frame, true);  // no answer comes
  // A read that times out must not touch the frame.
  EXPECT_EQ(frame, request);

  device.input.push_back({fakehid::StatusReply(50, 3)});
  manager.SendCommand(&frame, true);
  // The reply is copied from index 0, because it carries no report ID. It covers bytes 0 to 63, so
  // byte 64 still belongs to the request.
  EXPECT_EQ(frame[0], 0xAA);
  EXPECT_EQ(frame[6], 3);
  EXPECT_EQ(frame[64], request[64]) << "bytes past the reply keep the request's";

  device.input.push_back({fakehid::StatusReply(50, 3)});
  frame = request;
  manager.SendCommand(&frame, false);
  EXPECT_EQ(frame, request);
  EXPECT_EQ(device.input.size(), 1u) << "no read without want-reply";
  ASSERT_EQ(device.writes.size(), 3u);
  EXPECT_EQ(fakehid::Bytes(device.writes[2].begin(), device.writes[2].end()),
            fakehid::Bytes(request.begin(), request.end()));
}

// A result of 0 counts as a failure just like -1. There is one retry at most, so {-1, -1} ends in
// false after two writes.
TEST_F(ManagerTest, WriteWithRetryWritesOnceMoreAfterAFailure) {
  struct {
    std::deque<int> results;
    bool ok;
    std::size_t writes;
  } cases[] = {
      {{65}, true, 1},
      {{-1, 65}, true, 2},
      {{0, 65}, true, 2},
      {{-1, -1}, false, 2},
  };
  fakehid::Device& device = LinkCable();
  for (const auto& c : cases) {
    device.writes.clear();
    device.write_results = c.results;
    Payload payload{};
    payload[0] = 0x42;
    EXPECT_EQ(manager.WriteWithRetry(payload), c.ok);
    ASSERT_EQ(device.writes.size(), c.writes);
    // The payload moves up by one place behind report ID 0, so payload[0] arrives at index 1.
    EXPECT_EQ(device.writes.back()[0], 0x00);
    EXPECT_EQ(device.writes.back()[1], 0x42);
  }
}

TEST_F(ManagerTest, RawWritesAndFeatureReportsGoToTheCurrentHandle) {
  fakehid::Device& device = LinkCable();
  CommandFrame feature{0x07, 0x01};
  manager.SendFeature(feature);
  manager.WriteRaw(BuildDebounceFrame(4));
  ASSERT_EQ(device.features.size(), 1u);
  EXPECT_EQ(device.features[0].size(), kFrameSize);
  EXPECT_EQ(device.features[0][0], 0x07);
  ASSERT_EQ(device.writes.size(), 1u);
  EXPECT_EQ(device.writes[0][1], 0x2B);
  // Neither call waits for an answer, so no read may have been started.
  EXPECT_TRUE(device.read_timeouts.empty());
}

// With no current handle, ReadNotification looks at each open record in turn. A tagged status
// report then updates the record whose handle delivered it, which is how a mouse that is switched
// on later becomes linked.
TEST_F(ManagerTest, NotificationWithoutCurrentHandleUpdatesThatRecordsLinkState) {
  fakehid::Interface receiver{kReceiverPath};
  receiver.pid = 0x4015;
  fake.interfaces = {{kCablePath}, receiver};
  AnswerQueries(0);
  manager.OpenDevices();
  manager.SetSelectedDeviceType(601);
  fake.on_write = nullptr;
  ASSERT_EQ(manager.CurrentHandle(), nullptr);

  CommandFrame report{};
  EXPECT_FALSE(manager.ReadNotification(&report));
  fakehid::Device& radio = *fakehid::Opened(kReceiverPath);
  radio.input.push_back({fakehid::Bytes(64, 0x01)});  // untagged: read, but changes nothing
  EXPECT_TRUE(manager.ReadNotification(&report));
  EXPECT_FALSE(manager.records()[1].online);

  // Status 1 marks the receiver's record as online. GetConnection then turns to 2 without a new
  // discovery.
  radio.input.push_back({fakehid::StatusReply(90, 1)});
  ASSERT_TRUE(manager.ReadNotification(&report));
  EXPECT_FALSE(manager.records()[0].online);
  EXPECT_TRUE(manager.records()[1].online);
  EXPECT_EQ(manager.GetConnection(), 2);
  // The 10 is discovery's presence read, and the three zeros belong to the three ReadNotification
  // calls above.
  EXPECT_EQ(fakehid::Opened(kCablePath)->read_timeouts, (std::vector<int>{10, 0, 0, 0}))
      << "presence read, then a look without waiting per notification check: the pass's sleep is its only wait";
}

TEST_F(ManagerTest, DiscoveryClosesEveryEarlierHandle) {
  LinkCable();
  manager.OpenDevices();
  ASSERT_EQ(fake.devices.size(), 2u);
  EXPECT_TRUE(fake.devices[0]->closed);
  EXPECT_FALSE(fake.devices[1]->closed);
  manager.CloseAll();
  EXPECT_TRUE(fake.devices[1]->closed);
  EXPECT_FALSE(manager.opened());
}

TEST(HidLibraryTest, ShutsTheLibraryDownWhenReleased) {
  fakehid::State& fake = fakehid::Reset();
  {
    // The inner scope ends the manager's life, and with it the last hold on the library, before
    // the exit count is checked.
    HidDeviceManager manager(HidLibrary::FromTable(fakehid::Table()));
    EXPECT_EQ(fake.init_calls, 1);
    EXPECT_EQ(fake.exit_calls, 0);
  }
  EXPECT_EQ(fake.exit_calls, 1);
}

// Covers a library that cannot be found and one that loads but lacks the HID functions. Load gives
// null for both, and a manager built on null must act as if no device were there.
TEST(HidLibraryTest, LibraryWithoutTheHidFunctionsGivesNone) {
#ifdef _WIN32
  const char* not_hid = "kernel32.dll";
#else
  const char* not_hid = "libc.so.6";
#endif
  for (const char* path : {"no-such-hid-library-here", not_hid}) {
    EXPECT_EQ(HidLibrary::Load(path), nullptr) << path;
  }
  HidDeviceManager manager(nullptr);
  manager.OpenDevices();
  EXPECT_TRUE(manager.records().empty());
  Payload payload{};
  EXPECT_FALSE(manager.Transact(&payload));
}

TEST(HidLibraryTest, EnvironmentChoosesTheLibrary) {
#ifdef _WIN32
  // An empty value removes the variable on Windows, so this tests the default path. The same call
  // at the end keeps the setting from reaching later tests.
  _wputenv(L"PERICONF_HID_LIBRARY=");
  EXPECT_EQ(HidLibraryPath().filename(), "hidapi.dll");
  EXPECT_TRUE(HidLibraryPath().is_absolute()) << "beside the program, not on the search path";
  _wputenv(L"PERICONF_HID_LIBRARY=mouse-sim.dll");
  // A path from the environment is returned as given, and a relative one is not made absolute.
  EXPECT_EQ(HidLibraryPath(), "mouse-sim.dll");
  _wputenv(L"PERICONF_HID_LIBRARY=");
#else
  unsetenv("PERICONF_HID_LIBRARY");
  EXPECT_EQ(HidLibraryPath(), "libhidapi-hidraw.so.0");
  setenv("PERICONF_HID_LIBRARY", "/opt/sim/libmouse-sim.so", 1);
  EXPECT_EQ(HidLibraryPath(), "/opt/sim/libmouse-sim.so");
  unsetenv("PERICONF_HID_LIBRARY");
#endif
}

}  // namespace
