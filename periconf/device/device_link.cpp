#include "periconf/device/device_link.h"

#include "periconf/app/worker_pass.h"

namespace {

constexpr wchar_t kEmblem[] = L"icon\\bg_logo1.png";
constexpr wchar_t kMousePageIcon[] = L"icon\\icon_mousekey.png";
constexpr wchar_t kKeyboardPageIcon[] = L"icon\\icon_keyboard.png";
constexpr wchar_t kCableIcon[] = L"icon\\mode_usb.png";
constexpr wchar_t kReceiverIcon[] = L"icon\\mode_24g.png";

}  // namespace

DeviceLink::DeviceLink(HidDeviceManager& manager, std::vector<CatalogueItem>& items,
                       DeviceView& view, DeviceSelectionHost& host, TextLookup text)
    : manager_(manager), items_(items), view_(view), host_(host), text_(std::move(text)) {}

// ---- Discovery and the device view ------------------------------------------

void DeviceLink::DiscoverDevices() {
  state_.device_linked = false;
  manager_.OpenDevices();

  std::vector<int> states;
  {
    std::lock_guard<std::mutex> lock(items_lock_);
    for (CatalogueItem& item : items_) {
      const bool answered = manager_.FindOnlineRecord(item.vid, item.pid, item.mode) >= 0;
      if (answered) item.connected = true;
      states.push_back(answered ? kDeviceStateAnswered : kDeviceStateSilent);
    }
  }
  view_.ResetDeviceStates();
  for (std::size_t i = 0; i < states.size(); ++i) {
    if (states[i] == kDeviceStateAnswered) state_.device_linked = true;
    view_.SetDeviceState(items_[i].device_type, states[i]);
  }

  if (!manager_.records().empty()) {
    state_.device_type = kMouseDeviceType;
    state_.device_present = true;
  } else {
    state_.device_present = false;
    // Nothing is attached: no sender may still believe in an old path.
    state_.connection = -1;
  }
}

void DeviceLink::Rediscover() {
  DiscoverDevices();
  UpdateDeviceView();
}

void DeviceLink::ShowPages(int strip, const wchar_t* icon) {
  view_.SetVisible(strip, true);
  view_.SetText(control::kPageTitle, text_(text::kButtonsPage));
  view_.SetImage(control::kPageIcon, icon);
  view_.SetImage(control::kEmblem, L"");
  view_.SelectTab(strip, 1);
  view_.SetVisible(control::kLeftArea, true);
  view_.SetVisible(control::kRightArea, true);
  view_.SetVisible(control::kDeviceList, true);
  view_.SetVisible(control::kBattery, true);
  view_.SetVisible(control::kConnectionIcon, true);
}

void DeviceLink::HidePages(int strip) {
  view_.SelectTab(strip, 0);
  view_.SetVisible(strip, false);
  view_.SetVisible(control::kLeftArea, false);
  view_.SetVisible(control::kRightArea, false);
  view_.SetText(control::kPageTitle, L"");
  view_.SetImage(control::kPageIcon, L"");
}

void DeviceLink::UpdateDeviceView() {
  const int type = view_.CurrentDeviceType();
  if (type == 0) {
    view_.SetText(control::kConnectionLine, text_(text::kNotLinked));
    HidePages(control::kMouseStrip);
    view_.SetImage(control::kEmblem, kEmblem);
    view_.Repaint();
    return;
  }
  if (type <= kKeyboardTypeMax) {
    UpdateKeyboardView();
  } else if (state_.device_present) {
    UpdateMouseView();
  } else {
    view_.SetVisible(control::kDeviceList, false);
    view_.SetText(control::kConnectionLine, text_(text::kNotLinked));
    HidePages(control::kMouseStrip);
    view_.SetImage(control::kEmblem, L"");
  }
  state_.device_event = device_event::kNone;
}

void DeviceLink::UpdateKeyboardView() {
  if (!state_.device_present) {
    view_.SetText(control::kConnectionLine, text_(text::kNotLinked));
    HidePages(control::kKeyboardStrip);
    return;
  }
  view_.SetText(control::kConnectionLine, text_(text::kLinked));
  // Away from the home tab the pages stay as they are unless a device came
  // or went; after a removal they start again from nothing.
  const int event = state_.device_event;
  if (view_.SelectedTab(control::kKeyboardStrip) != 0) {
    if (event == device_event::kNone) return;
    if (event == device_event::kRemoval) {
      state_.device_type = 0;
      HidePages(control::kKeyboardStrip);
    }
  }
  SelectDevice();
  ShowPages(control::kKeyboardStrip, kKeyboardPageIcon);
}

void DeviceLink::UpdateMouseView() {
  manager_.SetSelectedDeviceType(kMouseDeviceType);
  manager_.ResetCurrentHandle();
  const int connection = manager_.GetConnection();
  state_.connection = connection;
  view_.SetText(control::kConnectionLine, text_(text::kLinked));

  if (connection == 0) {
    SelectDevice();
    ShowPages(control::kMouseStrip, kMousePageIcon);
    view_.SetImage(control::kConnectionIcon, kCableIcon);
    // The wake-up method exists only through the receiver.
    view_.SetVisible(control::kWakeUpLabel, false);
    view_.SetVisible(control::kWakeUpMethod, false);
  } else if ((connection == 1 || connection == 2) && state_.device_linked) {
    SelectDevice();
    ShowPages(control::kMouseStrip, kMousePageIcon);
    view_.SetImage(control::kConnectionIcon, kReceiverIcon);
  } else if (connection == 1 || connection == 2) {
    // An online receiver that no catalogue item matched.
    view_.SetText(control::kConnectionLine, text_(text::kNotLinked));
    HidePages(control::kMouseStrip);
    view_.SetImage(control::kEmblem, L"");
    view_.SetVisible(control::kDeviceList, false);
    view_.SetVisible(control::kBattery, false);
    view_.SetVisible(control::kConnectionIcon, false);
  } else {
    view_.SetText(control::kConnectionLine, text_(text::kNotLinked));
    HidePages(control::kMouseStrip);
    view_.SetImage(control::kEmblem, kEmblem);
    view_.SetVisible(control::kBattery, false);
    view_.SetVisible(control::kConnectionIcon, false);
    view_.SetVisible(control::kDeviceList, false);
    view_.SetVisible(control::kWakeUpLabel, true);
    view_.SetVisible(control::kWakeUpMethod, true);
  }
}

// ---- Selection and battery ----------------------------------------------------

void DeviceLink::SelectDevice() {
  const int type = view_.CurrentDeviceType();
  if (type == 0) return;
  host_.CloseDatabase();
  state_.current_record = -1;
  for (std::size_t i = 0; i < items_.size(); ++i) {
    const CatalogueItem& item = items_[i];
    if (item.device_type != type) continue;
    state_.current_item = static_cast<int>(i);
    layout_name_ = item.layout_name;
    host_.ReadLayout(layout_name_);
    host_.OpenDatabase();
    state_.current_record = manager_.FindRecord(item.vid, item.pid);
    break;
  }
  host_.PostTask(task::kFirmwareCheck);
  state_.device_type = type;
  host_.ResetPageSelection();
  host_.PostTask(task::kReloadPages);
  view_.SetUpgradeIdle();
}

Payload DeviceLink::StatusQueryForConnection() const {
  const int connection = state_.connection;
  return StatusQuery(connection == 1 || connection == 2 ? kReceiverForm : kCableForm);
}

void DeviceLink::ReadBattery() {
  if (state_.device_type <= kKeyboardTypeMax) return;
  Payload reply = StatusQueryForConnection();
  StatusReply status;
  if (!manager_.Transact(&reply) || !ParseStatusReply(reply.data(), reply.size(), &status)) return;
  if (status.battery <= kBatteryMax) view_.SetBatteryLevel(status.battery);
}

// ---- Hot-plug -------------------------------------------------------------------

void DeviceLink::HandleDeviceChange(unsigned event, const std::wstring& path,
                                    const CommandInterfaceCheck& is_command_interface,
                                    const PostTaskFunction& post_task) {
  DeviceChange change;
  int new_event = device_event::kNone;
  {
    std::lock_guard<std::mutex> lock(items_lock_);
    if (event == kDeviceArrivalEvent) {
      change = DecideArrival(items_, path, is_command_interface);
      new_event = device_event::kArrival;
    } else if (event == kDeviceRemoveCompleteEvent) {
      change = DecideRemoval(items_, path);
      new_event = device_event::kRemoval;
      if (change.item >= 0) items_[change.item].connected = false;
    }
  }
  if (change.item < 0) return;
  state_.event_device_type = items_[change.item].device_type;
  if (change.task == 0) return;
  state_.device_event = new_event;
  post_task(change.task);
}
