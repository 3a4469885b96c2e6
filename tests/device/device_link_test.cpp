// Discovery, the link state it publishes, selection, the idle poll and hot-plug
// against the scripted HID stand-in, whose answers each case chooses.
//
// Sections: fixture · discovery and the home page · selection and battery ·
// idle poll · keyboard family · hot-plug
#include "periconf/device/device_link.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <thread>
#include <map>
#include <string>
#include <vector>

#include "tests/device/fake_hid.h"
#include "tests/device/recording_host.h"

namespace {

const std::string kCablePath = "\\\\?\\hid#vid_3151&pid_4011&mi_02&col02#7&1";
const std::string kReceiverPath = "\\\\?\\hid#vid_3151&pid_4015&mi_02&col02#7&2";
// Kept apart from status 0, which is an answer saying that the mouse is off. This value means that
// no reply comes at all.
constexpr int kNoAnswer = -1;
const std::wstring kHidClassSuffix = L"#{4d1e55b2-f16f-11cf-88cb-001111000030}";
const std::wstring kReceiverCommand = L"\\\\?\\HID#VID_3151&PID_4015&MI_02&COL02#7&2" + kHidClassSuffix;

CatalogueItem Item(int device_type, int mode, int pid) {
  CatalogueItem item;
  item.name = L"Tolvarin R480";
  item.device_type = device_type;
  item.layout_name = L"r480";
  item.mode = mode;
  item.vid = 0x3151;
  item.pid = pid;
  item.interface_pattern = L"MI_02";
  return item;
}

bool Contains(const std::vector<std::string>& log, const std::string& entry) {
  return std::find(log.begin(), log.end(), entry) != log.end();
}

// One program's worth of device link over a fresh scripted HID library.
struct Rig {
  // manager and host are declared before link because link is built from them and members are
  // destroyed in reverse order. The callback captures this and reads link and the battery fields,
  // so a Rig must not be copied or moved.
  explicit Rig(const std::vector<CatalogueItem>& catalogue)
      : manager(HidLibrary::FromTable(fakehid::Table())),
        link(manager, catalogue, DeviceRows(catalogue), host, [this] { Published(); }) {
    // The manager recognises hardware by its own entries, separate from the link's item list. A
    // test can therefore let it know a receiver that no item names.
    for (const CatalogueItem& item : catalogue) {
      manager.AddCatalogueEntry({item.vid, item.pid, 0, item.name, item.device_type, item.mode, L"MI_02"});
    }
  }
  // Every battery level the link published, in order.
  void Published() {
    const int level = link.Snapshot().battery;
    // A publication can carry an unchanged level, so only changes are recorded: 70, 70, 55 gives
    // {70, 55}. Starting from -1 keeps an initial level of -1 out of the list.
    if (level != last_battery) battery_levels.push_back(level);
    last_battery = level;
  }
  bool Connected(int item) const { return link.Items()[item].connected; }
  LinkView View() const { return link.Snapshot().view; }

  HidDeviceManager manager;
  RecordingHost host;
  DeviceLink link;
  std::vector<int> battery_levels;
  int last_battery = -1;
};

class DeviceLinkTest : public testing::Test {
 protected:
  // A catalogue of one mouse model with its cable and receiver modes.
  static std::vector<CatalogueItem> Catalogue(int device_type) {
    // Both items share one device type, so they form a single device row with two modes. Tests
    // rely on the order: item 0 is the cable, item 1 the receiver.
    return {Item(device_type, 0, 0x4011), Item(device_type, 2, 0x4015)};
  }

  // Fresh HID stand-in and link; status queries are answered from `answers`.
  Rig& NewRig(const std::vector<CatalogueItem>& catalogue) {
    rig.reset();
    fakehid::State& fake = fakehid::Reset();
    answers.clear();
    // Answers are looked up at the moment of the write, so a test can change them after discovery
    // and the next query gets the new one.
    fake.on_write = [this](fakehid::Device& device, const fakehid::Bytes& frame) {
      // 0xFD is the status command: it sits at index 2 behind the cable header and at index 6
      // behind the receiver's. Other commands get no reply.
      const bool query = (frame[1] == 0x08 && frame[2] == 0xFD) || (frame[1] == 0xBB && frame[6] == 0xFD);
      auto it = answers.find(device.path);
      if (query && it != answers.end() && !it->second.empty()) device.input.push_back({it->second});
    };
    rig = std::make_unique<Rig>(catalogue);
    return *rig;
  }

  // Plugs the cable and/or the receiver; each answers status queries with
  // its status, or not at all (kNoAnswer).
  void Plug(bool cable, int cable_status, bool receiver, int receiver_status) {
    // Replaces whatever was plugged before. Call it after NewRig, whose reset would discard the
    // interfaces, and before the discovery that should find them.
    fakehid::State& fake = fakehid::Current();
    fake.interfaces.clear();
    answers.clear();
    if (cable) {
      fake.interfaces.push_back({kCablePath});
      SetAnswer(kCablePath, cable_status);
    }
    if (receiver) {
      fakehid::Interface radio{kReceiverPath};
      radio.pid = 0x4015;
      fake.interfaces.push_back(radio);
      SetAnswer(kReceiverPath, receiver_status);
    }
  }

  void SetAnswer(const std::string& path, int status) {
    answers[path] = status == kNoAnswer ? fakehid::Bytes() : fakehid::StatusReply(80, status);
  }

  std::unique_ptr<Rig> rig;
  std::map<std::string, fakehid::Bytes> answers;  // per path: the status answer
};

// ---- Discovery and the home page ------------------------------------------

TEST_F(DeviceLinkTest, TheLinkStateFollowsTheDiscoveredLink) {
  // connection and linked can differ: with the receiver missing from the catalogue the connection
  // is 2, yet linked is false, while the same hardware with its item listed is linked. A present
  // device that answers status 0 or stays silent has connection -1.
  struct Case {
    const char* name;
    bool cable;
    int cable_status;
    bool receiver;
    int receiver_status;
    bool receiver_item;  // the catalogue lists the receiver mode
    bool present;
    int connection;
    bool linked;
    LinkView view;
  };
  const Case cases[] = {
      {"nothing plugged", false, 0, false, 0, true, false, -1, false, LinkView::kNoDevice},
      {"receiver, mouse off", false, 0, true, 0, true, true, -1, false, LinkView::kNoConnection},
      {"cable silent", true, kNoAnswer, false, 0, true, true, -1, false, LinkView::kNoConnection},
      {"receiver, mouse on", false, 0, true, 1, true, true, 2, true, LinkView::kReceiverLinked},
      {"cable", true, 3, false, 0, true, true, 0, true, LinkView::kCable},
      {"cable and receiver", true, 3, true, 3, true, true, 0, true, LinkView::kCable},
      {"receiver no item names", false, 0, true, 1, false, true, 2, false, LinkView::kReceiverSilent},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<CatalogueItem> catalogue = Catalogue(601);
    if (!c.receiver_item) catalogue.pop_back();
    Rig& r = NewRig(catalogue);
    // The manager still knows the receiver when no item names it.
    if (!c.receiver_item) r.manager.AddCatalogueEntry({0x3151, 0x4015, 0, L"R480", 601, 2, L"MI_02"});
    Plug(c.cable, c.cable_status, c.receiver, c.receiver_status);

    r.link.Rediscover();

    const LinkState state = r.link.Snapshot();
    EXPECT_EQ(state.device_present, c.present);
    EXPECT_EQ(state.connection, c.connection);
    EXPECT_EQ(state.device_linked, c.linked);
    EXPECT_EQ(state.view, c.view);
    EXPECT_EQ(state.view_updates, 1);
    EXPECT_EQ(Contains(r.host.log, "select r480"), ShowsPages(c.view)) << "a linked mouse is selected";
    // Status 0 and kNoAnswer (-1) both fail the greater-than-zero test, so a silent or unlinked
    // cable must not count as connected.
    EXPECT_EQ(r.Connected(0), c.cable && c.cable_status > 0);
  }
}

// An empty list ends in kNoSelection although a cable is plugged in; kNoDevice is for a list whose
// devices are absent.
TEST_F(DeviceLinkTest, AnEmptyDeviceListSelectsNothing) {
  Rig& r = NewRig({});
  Plug(true, 3, false, 0);
  r.link.Rediscover();
  EXPECT_EQ(r.View(), LinkView::kNoSelection);
  EXPECT_TRUE(r.host.log.empty());
  EXPECT_FALSE(r.link.state().device_present) << "no catalogue entry names the cable";
}

TEST_F(DeviceLinkTest, CommandsGoThroughTheCableWhenBothAreLinked) {
  Rig& r = NewRig(Catalogue(601));
  Plug(true, 3, true, 1);
  r.link.Rediscover();
  ASSERT_EQ(r.manager.records().size(), 2u);
  // Record 0 is the cable's. Its handle has to be the current one even though the receiver is
  // linked as well.
  EXPECT_EQ(r.manager.CurrentHandle(), r.manager.records()[0].handle.get());
  const LinkState state = r.link.Snapshot();
  // Two connected modes still make one row, since they share a device type.
  ASSERT_EQ(state.devices.size(), 1u);
  EXPECT_EQ(state.devices[0].state, kDeviceStateAnswered);
  EXPECT_EQ(state.selected_device, 0);
  EXPECT_TRUE(r.Connected(0));
  EXPECT_TRUE(r.Connected(1));
}

TEST_F(DeviceLinkTest, ADeviceAnsweringOnOneModeIsListedAsAnswering) {
  Rig& r = NewRig(Catalogue(601));
  Plug(true, 3, false, 0);  // the receiver mode, listed after the cable, finds nothing
  // DiscoverDevices alone leaves the view untouched. The row's state has to survive the second
  // mode's failure; keeping just the last result would mark an answering mouse as not answering.
  r.link.DiscoverDevices();
  EXPECT_EQ(r.link.Snapshot().devices[0].state, kDeviceStateAnswered);
}

// ---- Selection and battery ----------------------------------------------------

TEST_F(DeviceLinkTest, SelectionMakesTheFirstItemOfTheListedTypeCurrent) {
  std::vector<CatalogueItem> catalogue = Catalogue(601);
  // The extra item shifts the indices: row 1 is type 601, whose cable mode is item 1 and receiver
  // mode item 2. Nothing with product id 0x9999 is plugged in, so the cable is still record 0.
  catalogue.insert(catalogue.begin(), Item(650, 0, 0x9999));
  catalogue[0].layout_name = L"other";
  Rig& r = NewRig(catalogue);
  Plug(true, 3, true, 1);
  r.link.DiscoverDevices();
  r.host.log.clear();
  ASSERT_EQ(r.link.ChooseDevice(1), 601);

  r.link.SelectDevice();

  EXPECT_EQ(r.host.log, std::vector<std::string>{"select r480"});
  EXPECT_EQ(r.link.state().current_item, 1);
  // The first item of the type is the cable mode: its record, not the receiver's.
  EXPECT_EQ(r.link.state().current_record, 0);
  EXPECT_EQ(r.link.layout_name(), L"r480");
  EXPECT_EQ(r.link.state().device_type, 601);
}

TEST_F(DeviceLinkTest, SelectionWithoutAMatchingItemStillSelects) {
  std::vector<CatalogueItem> catalogue = Catalogue(601);
  Rig& r = NewRig(catalogue);
  r.link.DiscoverDevices();
  ASSERT_EQ(r.link.ChooseDevice(0), 601);
  r.host.log.clear();
  // A bad row returns 0 and leaves the earlier choice standing, which is why the selection below
  // still names r480.
  EXPECT_EQ(r.link.ChooseDevice(5), 0) << "no such row";
  r.link.SelectDevice();
  EXPECT_EQ(r.host.log, std::vector<std::string>{"select r480"});

  // NewRig destroys the rig behind r, so r must not be used from here on.
  Rig& empty = NewRig({});
  empty.link.SelectDevice();
  EXPECT_TRUE(empty.host.log.empty()) << "nothing listed: nothing selected";
}

TEST_F(DeviceLinkTest, BatteryReadShowsOnlyATaggedLevel) {
  struct {
    const char* name;
    bool cable;
    fakehid::Bytes answer;
    std::vector<int> shown;
  } cases[] = {
      {"receiver, level 64", false, fakehid::StatusReply(64, 1), {64}},
      {"cable, level 100", true, fakehid::StatusReply(100, 3), {100}},
      {"no level", false, fakehid::StatusReply(0xFF, 1), {}},
      {"untagged", false, fakehid::Bytes(64, 10), {}},
      {"no answer", true, {}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Rig& r = NewRig(Catalogue(601));
    Plug(c.cable, 3, !c.cable, 1);
    r.link.Rediscover();
    const std::string path = c.cable ? kCablePath : kReceiverPath;
    // Discovery was answered with level 80 through Plug, and the cases expecting an empty list
    // show that it does not publish that level. The new answer reaches only the read below.
    answers[path] = c.answer;

    r.link.ReadBattery();

    EXPECT_EQ(r.battery_levels, c.shown);
    const fakehid::Bytes& query = fakehid::Opened(path)->writes.back();
    EXPECT_EQ(query[1], c.cable ? 0x08 : 0xBB) << "header form of the connection";
    EXPECT_EQ(query[c.cable ? 2 : 6], 0xFD);
  }
}

TEST_F(DeviceLinkTest, BatteryReadIsForMiceOnly) {
  Rig& r = NewRig(Catalogue(500));
  Plug(true, 3, false, 0);
  r.link.Rediscover();  // selects the listed keyboard type
  ASSERT_EQ(r.link.state().device_type, 500);
  fakehid::Device& cable = *fakehid::Opened(kCablePath);
  // Discovery already sent queries to this device; clearing them leaves only what ReadBattery
  // would write.
  cable.writes.clear();
  r.link.ReadBattery();
  EXPECT_TRUE(cable.writes.empty());
}

// ---- Idle poll ------------------------------------------------------------------

TEST_F(DeviceLinkTest, StatusReportsUpdateBatteryAndLink) {
  // The same status can have different effects by its source. Status 2 in an unsolicited report
  // keeps the link, but as a query's answer it forces discovery, as silence does. A level above
  // 100 is dropped without disturbing the link, and an untagged frame changes nothing. While the
  // mouse is off, a report of status 1 starts discovery, since the link may be back.
  struct Case {
    const char* name;
    int start_status;  // the receiver's answer at discovery: 1 linked, 0 mouse off
    bool from_query;   // the periodic query's answer, else an unsolicited report
    fakehid::Bytes report;
    std::vector<int> battery;
    bool rediscovered;
    bool linked;  // checked when not rediscovered
  };
  const Case cases[] = {
      {"report status 1", 1, false, fakehid::StatusReply(70, 1), {70}, false, true},
      {"report status 2", 1, false, fakehid::StatusReply(55, 2), {55}, false, true},
      {"report status 0", 1, false, fakehid::StatusReply(0xFF, 0), {}, true, false},
      {"report cable status", 1, false, fakehid::StatusReply(60, 3), {60}, true, false},
      {"report level above 100", 1, false, fakehid::StatusReply(101, 1), {}, false, true},
      {"report untagged", 1, false, fakehid::Bytes(64, 1), {}, false, true},
      {"mouse off, report status 2", 0, false, fakehid::StatusReply(55, 2), {55}, false, false},
      {"mouse off, report status 1", 0, false, fakehid::StatusReply(90, 1), {90}, true, false},
      {"query status 1", 1, true, fakehid::StatusReply(70, 1), {70}, false, true},
      {"query status 2", 1, true, fakehid::StatusReply(55, 2), {55}, true, false},
      {"query level above 100", 1, true, fakehid::StatusReply(200, 1), {}, false, true},
      {"query untagged", 1, true, fakehid::Bytes(64, 1), {}, false, true},
      {"query unanswered", 1, true, {}, {}, true, false},
      {"query cable status", 1, true, fakehid::StatusReply(40, 3), {40}, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Rig& r = NewRig(Catalogue(601));
    Plug(false, 0, true, c.start_status);
    r.link.Rediscover();
    ASSERT_EQ(r.link.state().device_linked, c.start_status == 1);
    // Discovery enumerates the interfaces, so a higher count after the polls reveals that one ran.
    const int enumerations = fakehid::Current().enumerations;

    if (c.from_query) {
      // A zero period makes the query due by the second poll. The one-hour period below keeps
      // queries out, so the queued frame can only be read as a notification.
      r.link.SetStatusPeriod(std::chrono::milliseconds(0));
      answers[kReceiverPath] = c.report;
    } else {
      r.link.SetStatusPeriod(std::chrono::hours(1));
      fakehid::Opened(kReceiverPath)->input.push_back({c.report});
    }
    r.link.PollDevice();  // the first poll only starts the status clock
    r.link.PollDevice();

    EXPECT_EQ(r.battery_levels, c.battery);
    EXPECT_EQ(fakehid::Current().enumerations > enumerations, c.rediscovered);
    if (!c.rediscovered) {
      EXPECT_EQ(r.link.state().device_linked, c.linked);
    }
  }
}

TEST_F(DeviceLinkTest, StatusQueryWaitsForItsPeriod) {
  Rig& r = NewRig(Catalogue(601));
  Plug(false, 0, true, 1);
  r.link.Rediscover();
  r.link.SetStatusPeriod(std::chrono::milliseconds(150));
  fakehid::Device& radio = *fakehid::Opened(kReceiverPath);
  radio.writes.clear();
  r.link.PollDevice();
  r.link.PollDevice();
  EXPECT_TRUE(radio.writes.empty());
  // The clock started at the first poll, so 200 ms exceeds the 150 ms period. The next poll sends
  // one query and restarts the period, and the one after it sends none.
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  r.link.PollDevice();
  r.link.PollDevice();
  ASSERT_EQ(radio.writes.size(), 1u);
  EXPECT_EQ(radio.writes[0][6], 0xFD);
}

TEST_F(DeviceLinkTest, KeyboardFamilyTypesReadNoNotifications) {
  Rig& r = NewRig(Catalogue(500));
  Plug(false, 0, true, 1);
  r.link.Rediscover();  // selects the listed keyboard type
  ASSERT_EQ(r.link.state().device_type, 500);
  fakehid::Device& radio = *fakehid::Opened(kReceiverPath);
  radio.read_timeouts.clear();
  // The long period rules out a read for a query's answer, so a recorded timeout could come only
  // from the notification read.
  r.link.SetStatusPeriod(std::chrono::hours(1));
  r.link.PollDevice();
  EXPECT_TRUE(radio.read_timeouts.empty());
}

// ---- Keyboard family ---------------------------------------------------------------

TEST_F(DeviceLinkTest, KeyboardPagesFollowTheOpenPageAndEvent) {
  // With another page open, the view is refreshed only for a pending event or when no device is
  // present; on the home page it is refreshed without either. In each case no event is left
  // pending afterwards.
  struct {
    const char* name;
    bool present;
    bool page_open;
    unsigned event;  // 0 none
    bool selected;
    int view_updates;
    LinkView view;
  } cases[] = {
      {"home page", true, false, 0, true, 1, LinkView::kKeyboard},
      {"other page, no event", true, true, 0, false, 0, LinkView::kNoSelection},
      {"other page, arrival", true, true, kDeviceArrivalEvent, true, 1, LinkView::kKeyboard},
      {"other page, removal", true, true, kDeviceRemoveCompleteEvent, true, 1, LinkView::kKeyboard},
      {"nothing present", false, true, 0, false, 1, LinkView::kNoDevice},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Rig& r = NewRig(Catalogue(500));
    Plug(false, 0, c.present, 1);
    r.link.DiscoverDevices();
    r.link.SetKeyboardPageOpen(c.page_open);
    if (c.event != 0) {
      r.link.HandleDeviceChange(c.event, kReceiverCommand, [](DeviceChangeAction) {});
      // An arrival becomes an event only once this check accepts it, while a removal sets its
      // event at once and leaves nothing to check here. The discovery above has marked the
      // receiver connected, which a removal needs.
      r.link.TakeCommandArrival([](const std::wstring&) { return true; });
      ASSERT_NE(r.link.state().device_event, device_event::kNone);
    }
    r.link.UpdateDeviceView();
    EXPECT_EQ(Contains(r.host.log, "select r480"), c.selected);
    EXPECT_EQ(r.link.Snapshot().view_updates, c.view_updates);
    EXPECT_EQ(r.View(), c.view);
    EXPECT_EQ(r.link.state().device_event, device_event::kNone);
  }
}

TEST_F(DeviceLinkTest, AnEventArrivingDuringAnUpdateWaitsForTheNextOne) {
  Rig& r = NewRig(Catalogue(500));
  Plug(false, 0, true, 1);
  r.link.DiscoverDevices();
  r.link.SetKeyboardPageOpen(true);
  r.link.HandleDeviceChange(kDeviceArrivalEvent, kReceiverCommand, [](DeviceChangeAction) {});
  r.link.TakeCommandArrival([](const std::wstring&) { return true; });
  // The window thread sees the receiver go while the worker is inside the update.
  r.host.during_selection = [&] {
    // The hook re-enters the link in the middle of UpdateDeviceView. The update may clear only the
    // arrival it started with; clearing whatever is pending at its end would lose this removal.
    r.link.HandleDeviceChange(kDeviceRemoveCompleteEvent, kReceiverCommand, [](DeviceChangeAction) {});
  };
  r.link.UpdateDeviceView();
  EXPECT_EQ(r.link.state().device_event, device_event::kRemoval) << "the removal must not be lost";
}

// ---- Hot-plug ---------------------------------------------------------------------

TEST_F(DeviceLinkTest, ArrivalsWaitForTheWorkersCheckAndRemovalsAskForDiscovery) {
  Rig& r = NewRig(Catalogue(601));
  Plug(false, 0, true, 1);
  r.link.Rediscover();
  ASSERT_TRUE(r.Connected(1));
  std::vector<DeviceChangeAction> posted;
  const auto post = [&posted](DeviceChangeAction action) { posted.push_back(action); };
  std::vector<std::wstring> checked;
  const auto is_command = [&checked](const std::wstring& path) {
    checked.push_back(path);
    return path.find(L"COL02") != std::wstring::npos;
  };
  // This path passes the catalogue match, having the receiver's ids and MI_02, but belongs to
  // another collection, so only the worker's check can turn it down.
  const std::wstring consumer = L"\\\\?\\HID#VID_3151&PID_4015&MI_02&COL01#1" + kHidClassSuffix;

  r.link.HandleDeviceChange(0x8001, kReceiverCommand, post);  // removal pending: not acted on
  r.link.HandleDeviceChange(kDeviceArrivalEvent, consumer, post);
  EXPECT_TRUE(checked.empty()) << "the window opens nothing";
  EXPECT_FALSE(r.link.TakeCommandArrival(is_command));
  EXPECT_EQ(checked, std::vector<std::wstring>{consumer});
  EXPECT_EQ(r.link.state().device_event, device_event::kNone);

  // One check per interface however often it is announced.
  for (int i = 0; i < 3; ++i) r.link.HandleDeviceChange(kDeviceArrivalEvent, kReceiverCommand, post);
  // Arrivals are queued, not posted, and equal paths share one entry until TakeCommandArrival
  // removes it.
  EXPECT_TRUE(posted.empty());
  checked.clear();
  EXPECT_TRUE(r.link.TakeCommandArrival(is_command));
  EXPECT_EQ(checked, std::vector<std::wstring>{kReceiverCommand});
  EXPECT_FALSE(r.link.TakeCommandArrival(is_command)) << "an arrival is checked once";
  EXPECT_EQ(r.link.state().device_event, device_event::kArrival);
  EXPECT_EQ(r.link.state().event_device_type, 601);

  // A removal needs no check: the same call clears the connected flag, records the event and posts
  // discovery. With the flag cleared, the repeat below matches no connected item and posts
  // nothing.
  r.link.HandleDeviceChange(kDeviceRemoveCompleteEvent, kReceiverCommand, post);
  EXPECT_EQ(posted, std::vector<DeviceChangeAction>{DeviceChangeAction::kDiscover});
  EXPECT_FALSE(r.Connected(1));
  EXPECT_EQ(r.link.state().device_event, device_event::kRemoval);

  r.link.HandleDeviceChange(kDeviceRemoveCompleteEvent, kReceiverCommand, post);
  EXPECT_EQ(posted.size(), 1u) << "the item is no longer connected";
  r.link.UpdateDeviceView();
  EXPECT_EQ(r.link.state().device_event, device_event::kNone);
}

TEST_F(DeviceLinkTest, AFloodOfArrivalsIsCheckedOnlyUpToItsLimit) {
  Rig& r = NewRig(Catalogue(601));
  // The counter makes each path distinct, so merging duplicates cannot be what bounds the work.
  for (int i = 0; i < 1000; ++i) {
    r.link.HandleDeviceChange(
        kDeviceArrivalEvent, L"\\\\?\\HID#VID_3151&PID_4015&MI_02&COL01#" + std::to_wstring(i) + kHidClassSuffix,
        [](DeviceChangeAction) {});
  }
  int checks = 0;
  // The comma expression counts the call and then refuses the path. Of the 1000 arrivals, 16 reach
  // the check before TakeCommandArrival gives up and returns false.
  EXPECT_FALSE(r.link.TakeCommandArrival([&checks](const std::wstring&) { return ++checks, false; }));
  EXPECT_EQ(checks, 16);
}

}  // namespace
