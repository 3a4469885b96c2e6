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
  CatalogueItem receiver = cable;
  receiver.device_type = 602;
  receiver.mode = 2;
  receiver.pid = 0x4015;
  receiver.interface_pattern = L"PID_4015&MI_02";
  return {cable, receiver};
}

const std::wstring kCommand = L"\\\\?\\hid#vid_3151&pid_4015&mi_02&col02#8&2a&0&0001#{4d1e55b2}";
const std::wstring kKeyboard = L"\\\\?\\hid#vid_3151&pid_4015&mi_02&col01#8&2a&0&0000#{4d1e55b2}";
const std::wstring kOtherInterface = L"\\\\?\\hid#vid_3151&pid_4015&mi_00#8&1b&0&0000#{4d1e55b2}";
const std::wstring kCableCommand = L"\\\\?\\hid#vid_3151&pid_4011&mi_02&col02#7&1&0&0001#{4d1e55b2}";

TEST(DeviceChangeTest, ArrivalAsksForDiscoveryOnlyForACommandCollection) {
  const auto is_command = [](const std::wstring& path) { return path.find(L"col02") != std::wstring::npos; };
  struct {
    std::wstring path;
    int item;
    DeviceChangeAction action;
  } cases[] = {
      {kCommand, 0, DeviceChangeAction::kDiscoverAfterWait},  // first item whose pattern occurs wins
      {kKeyboard, 0, DeviceChangeAction::kNone},              // catalogued, but not the command collection
      {kOtherInterface, -1, DeviceChangeAction::kNone},       // no pattern occurs
      {kCableCommand, 0, DeviceChangeAction::kDiscoverAfterWait},
  };
  for (const auto& c : cases) {
    const DeviceChange change = DecideArrival(Catalogue(), c.path, is_command);
    EXPECT_EQ(change.item, c.item) << std::string(c.path.begin(), c.path.end());
    EXPECT_EQ(change.action, c.action) << std::string(c.path.begin(), c.path.end());
  }
}

TEST(DeviceChangeTest, ArrivalChecksTheCollectionOnlyForAMatchingPattern) {
  std::vector<std::wstring> checked;
  const auto spy = [&checked](const std::wstring& path) {
    checked.push_back(path);
    return true;
  };
  std::vector<CatalogueItem> items = Catalogue();
  items[0].interface_pattern = L"";  // an empty pattern never matches
  items[1].interface_pattern = L"mi_02";  // nor does a lower-case one
  EXPECT_EQ(DecideArrival(items, kCommand, spy).item, -1);
  EXPECT_TRUE(checked.empty());

  items[1].interface_pattern = L"PID_4015";
  const DeviceChange change = DecideArrival(items, kCommand, spy);
  EXPECT_EQ(change.item, 1);
  EXPECT_EQ(checked, std::vector<std::wstring>{kCommand}) << "checked with the path as delivered";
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
      {true, true, L"\\\\?\\hid#vid_1234&pid_5678#1", -1},
  };
  for (const auto& c : cases) {
    std::vector<CatalogueItem> items = Catalogue();
    items[0].connected = c.cable_connected;
    items[1].connected = c.receiver_connected;
    const DeviceChange change = DecideRemoval(items, c.path);
    EXPECT_EQ(change.item, c.item) << std::string(c.path.begin(), c.path.end());
    EXPECT_EQ(change.action, c.item >= 0 ? DeviceChangeAction::kDiscover : DeviceChangeAction::kNone);
  }
}

}  // namespace
