/*
 * Checks how an interface path from a device notification is matched to a catalogue item, and
 * which action follows. An arrival needs the right path shape, the item's vendor and product ids
 * and its interface pattern, and then leads to a further check. A removal looks for the ids among
 * connected items and leads to discovery. Without a match the item is -1 and there is no action.
 */
#include "periconf/device/device_change.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<CatalogueItem> Catalogue() {
  CatalogueItem cable;
  cable.device_type = 601;
  cable.mode = 0;
  cable.vid = 0x3151;
  cable.pid = 0x4011;
  cable.interface_pattern = L"MI_02";
  // The copy shares the cable's vendor id. The cable's pattern MI_02 also occurs in receiver
  // paths, so the product id has to decide between the two.
  CatalogueItem receiver = cable;
  receiver.device_type = 602;
  receiver.mode = 2;
  receiver.pid = 0x4015;
  receiver.interface_pattern = L"PID_4015&MI_02";
  return {cable, receiver};
}

// The GUID of the HID interface class, which Windows puts at the end of a HID interface path.
const std::wstring kHid = L"#{4d1e55b2-f16f-11cf-88cb-001111000030}";
const std::wstring kCommand = L"\\\\?\\hid#vid_3151&pid_4015&mi_02&col02#8&2a&0&0001" + kHid;
const std::wstring kKeyboard = L"\\\\?\\hid#vid_3151&pid_4015&mi_02&col01#8&2a&0&0000" + kHid;
const std::wstring kOtherInterface = L"\\\\?\\hid#vid_3151&pid_4015&mi_00#8&1b&0&0000" + kHid;
const std::wstring kCableCommand = L"\\\\?\\hid#vid_3151&pid_4011&mi_02&col02#7&1&0&0001" + kHid;

TEST(DeviceChangeTest, ArrivalConcernsOnlyAHidInterfaceOfACataloguedDevice) {
  // PID_40151 begins with PID_4015, so a plain substring search for the id would accept the wrong
  // product.
  struct {
    std::wstring path;
    int item;
  } cases[] = {
      {kCommand, 1},         // the receiver's ids, though the cable's pattern occurs first
      {kKeyboard, 1},        // catalogued: the worker tells the collections apart
      {kCableCommand, 0},
      {kOtherInterface, -1},  // the receiver's, but no pattern occurs
      {L"\\\\?\\HID#VID_1234&PID_4015&MI_02&COL02#1" + kHid, -1},  // another vendor with the pattern
      {L"\\\\?\\HID#VID_3151&PID_4016&MI_02&COL02#1" + kHid, -1},  // another product
      {L"\\\\?\\HID#VID_3151&PID_40151&MI_02#1" + kHid, -1},       // a longer product id
      {L"\\\\?\\USB#VID_3151&PID_4015&MI_02#1" + kHid, -1},        // another bus
      {L"\\\\?\\HID#VID_3151&PID_4015&MI_02&COL02#1", -1},         // no interface class
      {L"\\\\?\\HID#VID_3151&PID_4015&MI_02#1#{884b96c3-56ef-11d1-bc8c-00a0c91405dd}", -1},
      {L"\\\\?\\HID#VID_3151&PID_4015&MI_02#\\..\\..\\C:\\x" + kHid, -1},  // leads elsewhere
      {L"\\\\.\\HID#VID_3151&PID_4015&MI_02#1" + kHid, -1},
      {L"C:\\HID#VID_3151&PID_4015&MI_02" + kHid, -1},
      {L"\\\\?\\HID#VID_3151&PID_4015&MI_02#" + std::wstring(1024, L'1') + kHid, -1},  // too long
      {L"", -1},
  };
  for (const auto& c : cases) {
    const DeviceChange change = DecideArrival(Catalogue(), c.path);
    // Narrowing the path serves the failure message only and works because these paths are ASCII.
    EXPECT_EQ(change.item, c.item) << std::string(c.path.begin(), c.path.end());
    EXPECT_EQ(change.action, c.item >= 0 ? DeviceChangeAction::kCheckArrival : DeviceChangeAction::kNone);
  }
}

TEST(DeviceChangeTest, ArrivalNeedsAPatternThatOccursInUpperCase) {
  std::vector<CatalogueItem> items = Catalogue();
  items[1].interface_pattern = L"";  // an empty pattern never matches
  EXPECT_EQ(DecideArrival(items, kCommand).item, -1);
  items[1].interface_pattern = L"mi_02";  // nor does a lower-case one
  EXPECT_EQ(DecideArrival(items, kCommand).item, -1);
  // kCommand is lower case, so this match shows that the path is raised to upper case before the
  // search while the pattern is taken as written.
  items[1].interface_pattern = L"PID_4015";
  EXPECT_EQ(DecideArrival(items, kCommand).item, 1);
}

TEST(DeviceChangeTest, RemovalConcernsTheFirstConnectedItemWithItsIds) {
  struct {
    bool cable_connected;
    bool receiver_connected;
    std::wstring path;
    int item;
  } cases[] = {
      {true, true, kCableCommand, 0},
      {true, true, kCommand, 1},
      {true, false, kCommand, -1},  // receiver not connected: nothing happens
      {false, true, kKeyboard, 1},  // any interface of the device counts
      {true, true, L"\\\\?\\hid#vid_1234&pid_5678#1" + kHid, -1},
  };
  for (const auto& c : cases) {
    // A fresh catalogue per case keeps connected flags from carrying over. With only the cable
    // connected, kCommand gives -1: its ids are the receiver's, and the search does not fall back
    // to the cable.
    std::vector<CatalogueItem> items = Catalogue();
    items[0].connected = c.cable_connected;
    items[1].connected = c.receiver_connected;
    const DeviceChange change = DecideRemoval(items, c.path);
    EXPECT_EQ(change.item, c.item) << std::string(c.path.begin(), c.path.end());
    EXPECT_EQ(change.action, c.item >= 0 ? DeviceChangeAction::kDiscover : DeviceChangeAction::kNone);
  }
}

}  // namespace
