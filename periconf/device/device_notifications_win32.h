// HID device-interface notifications for the main window: registration, and
// turning WM_DEVICECHANGE into what the worker should do, through DeviceLink.
#pragma once
#include <windows.h>

#include <string>

#include "periconf/device/device_link.h"

// Registration of a window for HID interface arrival and removal; removed
// when the object goes.
class HidNotificationRegistration {
 public:
  HidNotificationRegistration() = default;
  ~HidNotificationRegistration();
  HidNotificationRegistration(const HidNotificationRegistration&) = delete;
  HidNotificationRegistration& operator=(const HidNotificationRegistration&) = delete;

  bool RegisterHidNotifications(HWND window);
  bool registered() const { return handle_ != nullptr; }

 private:
  HDEVNOTIFY handle_ = nullptr;
};

// True when the interface at `path` opens for reading and writing and its
// top-level collection is the command collection (usage page 0xFF02, usage 2).
// It may wait on the device's driver: the worker's check of an arrival.
bool IsCommandInterface(const std::wstring& path);

// WM_DEVICECHANGE: hands the arrival or removal of a HID interface to the
// link and returns 0 in every case. Nothing is opened on the window thread.
LRESULT OnDeviceChange(WPARAM event, LPARAM header, DeviceLink& link, const DeviceLink::ChangeAction& act);
