// What a HID interface's arrival or removal means for the catalogue: the
// decision behind the window's WM_DEVICECHANGE handling, free of Win32.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "periconf/catalogue/catalogue_item.h"

// WM_DEVICECHANGE events acted on.
constexpr unsigned kDeviceArrivalEvent = 0x8000;         // DBT_DEVICEARRIVAL
constexpr unsigned kDeviceRemoveCompleteEvent = 0x8004;  // DBT_DEVICEREMOVECOMPLETE

// The window's pending device event, cleared by the device view update.
namespace device_event {
constexpr int kNone = 0;
constexpr int kArrival = 1;
constexpr int kRemoval = 2;
}  // namespace device_event

// True when the interface at `path` is the command collection of a device.
// It opens the interface: the worker calls it, never the window.
using CommandInterfaceCheck = std::function<bool(const std::wstring& path)>;

// What the worker should do about a change.
enum class DeviceChangeAction {
  kNone,
  // A catalogued interface arrived: the worker checks whether it is the
  // command collection and, if so, discovers after the start-up wait.
  kCheckArrival,
  kDiscover,
};

struct DeviceChange {
  int item = -1;  // catalogue item concerned, -1 when none
  DeviceChangeAction action = DeviceChangeAction::kNone;
};

// Reads the vendor and product ids of a HID device-interface path
// ("\\?\HID#VID_xxxx&PID_xxxx…#{4D1E55B2-F16F-11CF-88CB-001111000030}", any
// case). False for anything else: another class or bus, a path with a
// separator in it, or one longer than a device path can be.
bool ReadHidPathIds(const std::wstring& path, int* vid, int* pid);
// Only a HID interface of a catalogued device concerns an item: the first
// whose vid and pid are the path's and whose (non-empty) interface pattern
// occurs in the upper-cased path. Nothing is opened here.
DeviceChange DecideArrival(const std::vector<CatalogueItem>& items, const std::wstring& path);
// The first connected item whose vid and pid ("%04X") both occur in the
// upper-cased path is concerned, and asks for a plain discovery.
DeviceChange DecideRemoval(const std::vector<CatalogueItem>& items, const std::wstring& path);
