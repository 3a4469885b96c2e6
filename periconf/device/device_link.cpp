#include "periconf/device/device_link.h"

#include <algorithm>

#include "periconf/product/device_family.h"

DeviceLink::DeviceLink(HidDeviceManager& manager, std::vector<CatalogueItem> items,
                       const std::vector<DeviceListRow>& device_list, DeviceSelectionHost& host,
                       std::function<void()> changed)
    : manager_(manager), items_(std::move(items)), host_(host), changed_(std::move(changed)) {
  published_.devices = device_list;
}

template <typename Change>
void DeviceLink::Publish(Change change) {
  {
    std::lock_guard<std::mutex> hold(published_lock_);
    change(published_);
    published_.device_present = state_.device_present;
    published_.device_linked = state_.device_linked;
    published_.connection = state_.connection;
    published_.device_type = state_.device_type;
  }
  // Outside the lock: the listener may take a snapshot.
  if (changed_) changed_();
}

LinkState DeviceLink::Snapshot() const {
  std::lock_guard<std::mutex> hold(published_lock_);
  return published_;
}

std::vector<CatalogueItem> DeviceLink::Items() const {
  std::lock_guard<std::mutex> hold(items_lock_);
  return items_;
}

int DeviceLink::CurrentDeviceType() const {
  std::lock_guard<std::mutex> hold(published_lock_);
  const LinkState& s = published_;
  int present = 0;
  for (const DeviceListRow& row : s.devices) present += row.state != kDeviceStateAbsent;
  if (present == 0 || s.selected_device < 0) return 0;
  return s.devices[s.selected_device].device_type;
}

int DeviceLink::ChooseDevice(int row) {
  int type = 0;
  Publish([&](LinkState& s) {
    if (row < 0 || row >= static_cast<int>(s.devices.size())) return;
    s.selected_device = row;
    type = s.devices[row].device_type;
  });
  return type;
}

// ---- Discovery and the device view ------------------------------------------

void DeviceLink::DiscoverDevices() {
  state_.device_linked = false;
  manager_.OpenDevices();

  std::vector<int> answered_types;
  std::vector<int> silent_types;
  {
    std::lock_guard<std::mutex> lock(items_lock_);
    for (CatalogueItem& item : items_) {
      const bool answered = manager_.FindOnlineRecord(item.vid, item.pid, item.mode) >= 0;
      if (answered) {
        item.connected = true;
        answered_types.push_back(item.device_type);
      }
      silent_types.push_back(item.device_type);
    }
  }
  if (!answered_types.empty()) state_.device_linked = true;

  if (!manager_.records().empty()) {
    state_.device_type = device_family::kMouseType;
    state_.device_present = true;
  } else {
    state_.device_present = false;
    // Nothing is attached: no sender may still believe in an old path.
    state_.connection = -1;
  }

  // The device list marks every catalogued mode it looked for; the last one
  // found becomes the current row.
  Publish([&](LinkState& s) {
    s.selected_device = -1;
    for (DeviceListRow& row : s.devices) row.state = kDeviceStateAbsent;
    auto mark = [&s](int type, int state) {
      for (std::size_t i = 0; i < s.devices.size(); ++i) {
        if (s.devices[i].device_type != type) continue;
        s.devices[i].state = state;
        s.selected_device = static_cast<int>(i);
        return;
      }
    };
    for (int type : silent_types) mark(type, kDeviceStateSilent);
    for (int type : answered_types) mark(type, kDeviceStateAnswered);
  });
}

void DeviceLink::Rediscover() {
  DiscoverDevices();
  UpdateDeviceView();
}

void DeviceLink::UpdateDeviceView() {
  // Taken at once: an event the window sets during this update stays
  // pending for the next one.
  const int event = state_.device_event.exchange(device_event::kNone);
  const int type = CurrentDeviceType();
  LinkView view = LinkView::kNoSelection;
  if (type == 0) {
    view = LinkView::kNoSelection;
  } else if (device_family::IsKeyboard(type)) {
    if (!state_.device_present) {
      view = LinkView::kNoDevice;
    } else {
      // Discovery forgot where commands go; the pages that stay need it too.
      SendCommandsTo(type);
      // Away from the home page the pages stay as they are unless a device
      // came or went; after a removal they start again from nothing.
      if (keyboard_page_open_ && event == device_event::kNone) return;
      if (event == device_event::kRemoval) state_.device_type = 0;
      SelectDevice();
      view = LinkView::kKeyboard;
    }
  } else if (state_.device_present) {
    UpdateMouseView();
    return;
  } else {
    view = LinkView::kNoDevice;
  }
  PublishView(view);
}

void DeviceLink::PublishView(LinkView view) {
  Publish([view](LinkState& s) {
    s.view = view;
    ++s.view_updates;
  });
}

void DeviceLink::UpdateMouseView() {
  manager_.SetSelectedDeviceType(device_family::kMouseType);
  manager_.ResetCurrentHandle();
  const int connection = manager_.GetConnection();
  state_.connection = connection;

  LinkView view = LinkView::kNoConnection;
  if (connection == 0) {
    SelectDevice();
    view = LinkView::kCable;
  } else if ((connection == 1 || connection == 2) && state_.device_linked) {
    SelectDevice();
    view = LinkView::kReceiverLinked;
  } else if (connection == 1 || connection == 2) {
    // An online receiver that no catalogue item matched.
    view = LinkView::kReceiverSilent;
  }
  PublishView(view);
}

// ---- Selection and battery ----------------------------------------------------

void DeviceLink::SendCommandsTo(int device_type) {
  manager_.SetSelectedDeviceType(device_family::IsKeyboard(device_type) ? device_type : device_family::kMouseType);
  manager_.ResetCurrentHandle();
  state_.connection = manager_.GetConnection();
}

void DeviceLink::SelectDevice() {
  const int type = CurrentDeviceType();
  if (type == 0) return;
  // Commands, feature reports and the status query go to the interfaces of
  // the device whose pages show, not to the one selected before.
  SendCommandsTo(type);
  state_.current_record = -1;
  const CatalogueItem* selected = nullptr;
  for (std::size_t i = 0; i < items_.size(); ++i) {
    const CatalogueItem& item = items_[i];
    if (item.device_type != type) continue;
    state_.current_item = static_cast<int>(i);
    layout_name_ = item.layout_name;
    state_.current_record = manager_.FindRecord(item.vid, item.pid);
    selected = &item;
    break;
  }
  state_.device_type = type;
  host_.DeviceSelected(selected);
}

Payload DeviceLink::StatusQueryForConnection() const {
  const int connection = state_.connection;
  return StatusQuery(connection == 1 || connection == 2 ? kReceiverForm : kCableForm);
}

void DeviceLink::ReadBattery() {
  if (!device_family::IsMouse(state_.device_type)) return;
  Payload reply = StatusQueryForConnection();
  StatusReply status;
  if (!manager_.Transact(&reply) || !ParseStatusReply(reply.data(), reply.size(), &status)) return;
  if (status.battery <= kBatteryMax) SetBattery(status.battery);
}

void DeviceLink::SetBattery(int level) {
  // Every status answer reports the level: only a new one wakes the window.
  {
    std::lock_guard<std::mutex> hold(published_lock_);
    const LinkState& p = published_;
    if (p.battery == level && p.device_present == state_.device_present && p.device_linked == state_.device_linked &&
        p.connection == state_.connection && p.device_type == state_.device_type) {
      return;
    }
  }
  Publish([level](LinkState& s) { s.battery = level; });
}

// ---- Hot-plug -------------------------------------------------------------------

namespace {

// A device brings a handful of interfaces; a flood beyond this is dropped,
// and the status poll still finds a usable device within its period.
constexpr std::size_t kMostArrivals = 16;

}  // namespace

void DeviceLink::HandleDeviceChange(unsigned event, const std::wstring& path, const ChangeAction& act) {
  DeviceChange change;
  int item_type = 0;
  {
    std::lock_guard<std::mutex> lock(items_lock_);
    if (event == kDeviceArrivalEvent) {
      change = DecideArrival(items_, path);
      const bool waiting = std::find(arrivals_.begin(), arrivals_.end(), path) != arrivals_.end();
      if (change.item >= 0 && !waiting && arrivals_.size() < kMostArrivals) arrivals_.push_back(path);
    } else if (event == kDeviceRemoveCompleteEvent) {
      change = DecideRemoval(items_, path);
      if (change.item >= 0) items_[change.item].connected = false;
    }
    if (change.item >= 0) item_type = items_[change.item].device_type;
  }
  if (change.item < 0) return;
  state_.event_device_type = item_type;
  if (change.action != DeviceChangeAction::kDiscover) return;
  state_.device_event = device_event::kRemoval;
  act(change.action);
}

bool DeviceLink::TakeCommandArrival(const CommandInterfaceCheck& is_command_interface) {
  std::vector<std::wstring> arrived;
  {
    std::lock_guard<std::mutex> lock(items_lock_);
    arrived.swap(arrivals_);
  }
  for (const std::wstring& path : arrived) {
    if (!is_command_interface(path)) continue;
    state_.device_event = device_event::kArrival;
    return true;
  }
  return false;
}
