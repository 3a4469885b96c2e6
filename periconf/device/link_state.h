// The link state the device link publishes for the window: whole values and
// the device list, taken as one snapshot. What the window makes of it (texts,
// icons, which controls show) is the window's business.
#pragma once
#include <string>
#include <vector>

// Device list states.
constexpr int kDeviceStateAbsent = 0;
constexpr int kDeviceStateAnswered = 1;
constexpr int kDeviceStateSilent = 2;

// One row of the device list: a catalogued device and its discovery state.
struct DeviceListRow {
  std::wstring name;
  int device_type = 0;
  int state = kDeviceStateAbsent;
};

// What the last device view update found.
enum class LinkView {
  kNoSelection,     // the device list has no current device
  kNoDevice,        // a device type is current, the last discovery found nothing
  kCable,           // mouse by cable
  kReceiverLinked,  // mouse answering through the receiver
  kReceiverSilent,  // receiver online, no catalogued mouse answers
  kNoConnection,    // an interface is open but no connection mode was found
  kKeyboard,        // a keyboard-family device is linked
};

struct LinkState {
  bool device_present = false;
  bool device_linked = false;
  int connection = -1;  // 0 cable, 1 or 2 receiver, -1 none
  int device_type = 0;
  int battery = -1;  // -1 until the device reported a level
  std::vector<DeviceListRow> devices;
  int selected_device = -1;  // row of the device list, -1 none
  LinkView view = LinkView::kNoSelection;
  // Counts the device view updates; each one that shows the pages opens the
  // button page.
  int view_updates = 0;
};

// True when the view shows the device's pages.
inline bool ShowsPages(LinkView view) {
  return view == LinkView::kCable || view == LinkView::kReceiverLinked || view == LinkView::kKeyboard;
}
