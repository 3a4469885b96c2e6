/*
 * Subscribes a window to HID interface arrivals and removals, and turns the WM_DEVICECHANGE
 * messages that follow into calls on DeviceLink. The window procedure's side only pulls the
 * interface path out of the broadcast block. Finding out which collection that path leads to means
 * opening it, so that is a separate function which can run on another thread.
 */
#include "periconf/device/device_notifications_win32.h"

#include <dbt.h>

#include <cstddef>
#include <cstdint>
extern "C" {
#include <hidsdi.h>
}

#include "base/scoped_handle_win32.h"
#include "periconf/device/device_broadcast.h"

namespace {

static_assert(offsetof(DEV_BROADCAST_DEVICEINTERFACE_W, dbcc_name) == device_broadcast::kNameOffset,
              "the block's name lies where its reader looks for it");

// GUID_DEVINTERFACE_HID.
constexpr GUID kHidInterfaceClass = {0x4D1E55B2, 0xF16F, 0x11CF, {0x88, 0xCB, 0x00, 0x11, 0x11, 0x00, 0x00, 0x30}};

}  // namespace

HidNotificationRegistration::~HidNotificationRegistration() {
  if (handle_) UnregisterDeviceNotification(handle_);
}

bool HidNotificationRegistration::RegisterHidNotifications(HWND window) {
  // A repeated call keeps the first registration, whatever window it names, so there is one handle
  // for the destructor to release.
  if (handle_) return true;
  DEV_BROADCAST_DEVICEINTERFACE_W filter = {};
  filter.dbcc_size = sizeof(filter);
  filter.dbcc_devicetype = DBT_DEVTYP_DEVICEINTERFACE;
  filter.dbcc_classguid = kHidInterfaceClass;
  handle_ = RegisterDeviceNotificationW(window, &filter, DEVICE_NOTIFY_WINDOW_HANDLE);
  return handle_ != nullptr;
}

bool IsCommandInterface(const std::wstring& path) {
  ScopedHandle device(CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                  FILE_FLAG_OVERLAPPED, nullptr));
  if (!device.IsValid()) return false;
  PHIDP_PREPARSED_DATA data = nullptr;
  if (!HidD_GetPreparsedData(device.Get(), &data)) return false;
  HIDP_CAPS caps = {};
  // The usages are compared only once HidP_GetCaps has filled them in. The result is kept in a
  // variable so that the preparsed data is freed on either outcome.
  const bool command = HidP_GetCaps(data, &caps) == HIDP_STATUS_SUCCESS &&
                       caps.UsagePage == kCommandUsagePage && caps.Usage == kCommandUsage;
  HidD_FreePreparsedData(data);
  return command;
}

LRESULT OnDeviceChange(WPARAM event, LPARAM header, DeviceLink& link, const DeviceLink::ChangeAction& act) {
  // Other events can come with a zero or unrelated header, so they are dropped before it is read
  // as a pointer.
  if (event != DBT_DEVICEARRIVAL && event != DBT_DEVICEREMOVECOMPLETE) return 0;
  const auto* broadcast = reinterpret_cast<const DEV_BROADCAST_HDR*>(header);
  if (!broadcast) return 0;
  // The header's own size says how much of the block is there to read.
  const std::wstring path =
      HidInterfacePathOf(reinterpret_cast<const std::uint8_t*>(broadcast), broadcast->dbch_size);
  if (!path.empty()) link.HandleDeviceChange(static_cast<unsigned>(event), path, act);
  return 0;
}
