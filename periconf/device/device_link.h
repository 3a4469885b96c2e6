// Discovery, the link state the window shows, device selection and the idle
// status poll: the program's link to its mouse.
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

#include "periconf/catalogue/catalogue_item.h"
#include "periconf/device/command_frame.h"
#include "periconf/device/device_change.h"
#include "periconf/device/hid_device_manager.h"
#include "periconf/device/link_state.h"

// Link state the worker writes and any thread reads, whole values only.
struct DeviceLinkState {
  std::atomic<bool> device_present{false};  // the last discovery opened an interface
  std::atomic<bool> device_linked{false};   // a catalogued mouse answers
  std::atomic<int> connection{-1};          // 0 cable, 1 or 2 receiver, -1 none
  std::atomic<int> device_type{0};          // the mouse type after discovery found an interface
  std::atomic<int> current_item{0};         // selected catalogue item
  std::atomic<int> current_record{-1};      // its device record, -1 when none
  std::atomic<int> device_event{device_event::kNone};
  std::atomic<int> event_device_type{0};    // type of the item the last event concerned
};

constexpr std::chrono::milliseconds kStatusPeriod{5000};

// What a device selection needs from the rest of the program, called on the
// worker thread with the catalogue item made current (null when no item has
// the listed type).
class DeviceSelectionHost {
 public:
  virtual ~DeviceSelectionHost() = default;
  virtual void DeviceSelected(const CatalogueItem* item) = 0;
};

class DeviceLink {
 public:
  using ChangeAction = std::function<void(DeviceChangeAction action)>;

  // `items` are the catalogue's connection modes; discovery marks them
  // connected and device removal clears them, both through this object.
  // `changed` runs on the writing thread after each change of the published
  // state.
  DeviceLink(HidDeviceManager& manager, std::vector<CatalogueItem> items,
             const std::vector<DeviceListRow>& device_list, DeviceSelectionHost& host,
             std::function<void()> changed = {});
  DeviceLink(const DeviceLink&) = delete;
  DeviceLink& operator=(const DeviceLink&) = delete;

  const DeviceLinkState& state() const { return state_; }
  // Any thread: the state as the window shows it.
  LinkState Snapshot() const;
  // Worker thread only.
  const std::wstring& layout_name() const { return layout_name_; }
  // Copies of the items with their connected flags.
  std::vector<CatalogueItem> Items() const;

  // Window thread: the user chose a row of the device list; -1 when the
  // row does not exist. Returns its device type (0 for none).
  int ChooseDevice(int row);
  // Window thread: whether a keyboard page other than the home page shows.
  void SetKeyboardPageOpen(bool open) { keyboard_page_open_ = open; }

  // Worker thread.
  // Re-opens every catalogued interface and marks the device list.
  void DiscoverDevices();
  // Decides what the window shows; selects a linked device.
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

  // Window thread: a HID interface arrived or went (WM_DEVICECHANGE). A
  // removal tells `act` what the worker should do; an arrival of a
  // catalogued interface only leaves its path for TakeCommandArrival.
  void HandleDeviceChange(unsigned event, const std::wstring& path, const ChangeAction& act);
  // Worker thread: true when an interface left by HandleDeviceChange is the
  // command collection (`is_command_interface` opens each one); the device
  // event is then an arrival.
  bool TakeCommandArrival(const CommandInterfaceCheck& is_command_interface);

 private:
  void UpdateKeyboardView(int event);
  void UpdateMouseView();
  // Points the manager at the interfaces of this device type (a keyboard's
  // own, or the mouse's as 601) and takes its connection.
  void SendCommandsTo(int device_type);
  void CheckNotification();
  void QueryStatusWhenDue();
  // Applies a tagged status; a query's answer sets the link flag, an
  // unsolicited one can only clear it.
  void ApplyStatus(const StatusReply& reply, bool from_query);
  Payload StatusQueryForConnection() const;
  int CurrentDeviceType() const;
  void SetBattery(int level);
  // Changes the published state under its lock, then tells the window.
  template <typename Change>
  void Publish(Change change);
  // Publishes what a device view update decided.
  void PublishView(LinkView view);

  HidDeviceManager& manager_;
  std::vector<CatalogueItem> items_;
  mutable std::mutex items_lock_;  // guards the items' connected flags and the arrivals
  std::vector<std::wstring> arrivals_;  // paths of catalogued interfaces not yet checked
  DeviceSelectionHost& host_;
  std::function<void()> changed_;
  DeviceLinkState state_;
  mutable std::mutex published_lock_;
  LinkState published_;
  std::atomic<bool> keyboard_page_open_{false};
  std::wstring layout_name_;

  std::chrono::milliseconds status_period_ = kStatusPeriod;
  bool status_clock_started_ = false;
  std::chrono::steady_clock::time_point last_status_query_;
};
