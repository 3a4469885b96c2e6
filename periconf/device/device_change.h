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
using CommandInterfaceCheck = std::function<bool(const std::wstring& path)>;

// What the worker should do about a change.
enum class DeviceChangeAction {
  kNone,
  kDiscoverAfterWait,  // a device arrived: give it time to enumerate first
  kDiscover,
};

struct DeviceChange {
  int item = -1;  // catalogue item concerned, -1 when none
  DeviceChangeAction action = DeviceChangeAction::kNone;
};

// The first item whose (non-empty) interface pattern occurs in the
// upper-cased path is concerned; its command collection asks for discovery
// after the start-up wait.
DeviceChange DecideArrival(const std::vector<CatalogueItem>& items, const std::wstring& path,
                           const CommandInterfaceCheck& is_command_interface);
// The first connected item whose vid and pid ("%04X") both occur in the
// upper-cased path is concerned, and asks for a plain discovery.
DeviceChange DecideRemoval(const std::vector<CatalogueItem>& items, const std::wstring& path);
