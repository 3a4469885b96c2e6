/*
 * Describes the HID collections of the simulated devices and finds one again by its path. A fixed
 * table gives the collections that the devices have in common; the product id and an instance base
 * tell one device's paths from another's. Nothing is stored: a lookup builds the lists again and
 * compares, which works because the same device yields the same paths each time.
 */
#include "tools/mouse-sim/device_model.h"

#include <cctype>
#include <cstdio>

namespace mousesim {
namespace {

struct CollectionShape {
  CollectionRole role;
  const char* short_name;
  uint16_t usage_page;
  uint16_t usage;
  int interface_number;
  int instance;  // which interface instance id of the device the path carries
  int item;      // collection number inside that instance
};

// The last three rows belong to one interface, so they share instance 2 and differ in item, 0 to
// 2. The order here is the order in which DeviceCollections returns them.
const CollectionShape kShapes[] = {
    {CollectionRole::Mouse, "mi_00", 0x01, 0x02, 0, 0, 0},
    {CollectionRole::Keyboard, "mi_01", 0x01, 0x06, 1, 1, 0},
    {CollectionRole::Consumer, "mi_02&col01", 0x0C, 0x01, 2, 2, 0},
    {CollectionRole::Command, "mi_02&col02", 0xFF02, 0x02, 2, 2, 1},
    {CollectionRole::Vendor, "mi_02&col03", 0xFF01, 0x01, 2, 2, 2},
};

// Instance ids differ between the devices, as different USB devices' do.
unsigned InstanceBase(DeviceKind device) {
  // The shape's instance is added to this base, so the cable's third interface gets 0x1a2b3c4f.
  // Cable leaves the switch for the final return, which also serves a value outside the
  // enumeration.
  switch (device) {
    case DeviceKind::Receiver: return 0x2c3d4e5fu;
    case DeviceKind::Keyboard: return 0x3e4f5a6bu;
    case DeviceKind::Cable: break;
  }
  return 0x1a2b3c4du;
}

bool SameText(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    // The casts matter: tolower is undefined for a negative char.
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return true;
}

}  // namespace

uint16_t ProductId(DeviceKind device) {
  switch (device) {
    case DeviceKind::Receiver: return kReceiverProductId;
    case DeviceKind::Keyboard: return kKeyboardProductId;
    case DeviceKind::Cable: break;
  }
  return kCableProductId;
}

const char* DeviceName(DeviceKind device) {
  switch (device) {
    case DeviceKind::Receiver: return "receiver";
    case DeviceKind::Keyboard: return "keyboard";
    case DeviceKind::Cable: break;
  }
  return "cable";
}

const wchar_t* ManufacturerString() { return L"Tolvarin"; }

const wchar_t* ProductString(DeviceKind device) {
  switch (device) {
    case DeviceKind::Receiver: return L"R480 2.4G Receiver";
    case DeviceKind::Keyboard: return L"K87 Keyboard";
    case DeviceKind::Cable: break;
  }
  return L"R480 Gaming Mouse";
}

std::vector<CollectionInfo> DeviceCollections(DeviceKind device) {
  std::vector<CollectionInfo> collections;
  for (const CollectionShape& shape : kShapes) {
    char path[160];
    // The text comes to 94 characters at most with four-digit ids, well within the buffer. The
    // braces hold the HID device interface class.
    std::snprintf(path, sizeof path,
                  "\\\\?\\hid#vid_%04x&pid_%04x&%s#7&%08x&0&%04x"
                  "#{4d1e55b2-f16f-11cf-88cb-001111000030}",
                  kVendorId, ProductId(device), shape.short_name,
                  InstanceBase(device) + static_cast<unsigned>(shape.instance), shape.item);
    CollectionInfo info;
    info.device = device;
    info.role = shape.role;
    info.path = path;
    info.short_name = shape.short_name;
    info.usage_page = shape.usage_page;
    info.usage = shape.usage;
    info.interface_number = shape.interface_number;
    collections.push_back(info);
  }
  return collections;
}

// Ignores letter case but needs the whole path to match. On failure, found keeps what the caller
// had in it.
bool FindCollection(const std::string& path, CollectionInfo& found) {
  for (DeviceKind device : kAllDevices) {
    for (const CollectionInfo& info : DeviceCollections(device)) {
      if (SameText(info.path, path)) {
        found = info;
        return true;
      }
    }
  }
  return false;
}

}  // namespace mousesim
