// Discovery, the link state shown on the home page, device selection and the
// idle status poll: the main window's link to its mouse.
//
// Sections: discovery and the device view (device_link.cpp), selection and
// battery (same file), hot-plug (same file), idle poll (device_poll.cpp).
#pragma once
#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "periconf/app/catalogue_item.h"
#include "periconf/device/command_frame.h"
#include "periconf/device/device_change.h"
#include "periconf/device/device_view.h"
#include "periconf/device/hid_device_manager.h"

// Link state the worker writes and the pages read, whole values only.
struct DeviceLinkState {
  std::atomic<bool> device_present{false};  // the last discovery opened an interface
  std::atomic<bool> device_linked{false};   // a catalogued mouse answers
  std::atomic<int> connection{-1};          // 0 cable, 1 or 2 receiver, -1 none
  std::atomic<int> device_type{0};          // 601 after discovery found an interface
  std::atomic<int> current_item{0};         // selected catalogue item
  std::atomic<int> current_record{-1};      // its device record, -1 when none
  std::atomic<int> device_event{device_event::kNone};
  std::atomic<int> event_device_type{0};    // type of the item the last event concerned
};

constexpr int kMouseDeviceType = 601;
constexpr int kKeyboardTypeMax = 600;
constexpr std::chrono::milliseconds kStatusPeriod{5000};

class DeviceLink {
 public:
  using TextLookup = std::function<std::wstring(int text_number)>;
  using PostTaskFunction = std::function<void(int code)>;

  // `items` is the main window's catalogue list; discovery marks its items
  // connected and device removal clears them, both through this object.
  DeviceLink(HidDeviceManager& manager, std::vector<CatalogueItem>& items, DeviceView& view,
             DeviceSelectionHost& host, TextLookup text);
  DeviceLink(const DeviceLink&) = delete;
  DeviceLink& operator=(const DeviceLink&) = delete;

  const DeviceLinkState& state() const { return state_; }
  // Worker thread only.
  const std::wstring& layout_name() const { return layout_name_; }

  // Worker thread.
  // Re-opens every catalogued interface and marks the device list.
  void DiscoverDevices();
  // Shows the link state on the home page; selects a linked mouse.
  void UpdateDeviceView();
  // DiscoverDevices, then UpdateDeviceView (tasks 2 and 3).
  void Rediscover();
  // Makes the catalogue item of the listed device type current (task 4).
  void SelectDevice();
  // Task 5's first step: asks the mouse for its battery level.
  void ReadBattery();
  // Idle work of every empty worker pass: an unsolicited status report, and
  // at most once per status period a status query.
  void PollDevice();
  // The program's period is kStatusPeriod; tests shorten it.
  void SetStatusPeriod(std::chrono::milliseconds period) { status_period_ = period; }

  // Window thread: a HID interface arrived or went (WM_DEVICECHANGE).
  void HandleDeviceChange(unsigned event, const std::wstring& path,
                          const CommandInterfaceCheck& is_command_interface,
                          const PostTaskFunction& post_task);

 private:
  void ShowPages(int strip, const wchar_t* icon);
  void HidePages(int strip);
  void UpdateKeyboardView();
  void UpdateMouseView();
  void CheckNotification();
  void QueryStatusWhenDue();
  // Applies a tagged status; a query's answer sets the link flag, an
  // unsolicited one can only clear it.
  void ApplyStatus(const StatusReply& reply, bool from_query);
  Payload StatusQueryForConnection() const;

  HidDeviceManager& manager_;
  std::vector<CatalogueItem>& items_;
  std::mutex items_lock_;  // guards the items' connected flags
  DeviceView& view_;
  DeviceSelectionHost& host_;
  TextLookup text_;
  DeviceLinkState state_;
  std::wstring layout_name_;

  std::chrono::milliseconds status_period_ = kStatusPeriod;
  bool status_clock_started_ = false;
  std::chrono::steady_clock::time_point last_status_query_;
};
