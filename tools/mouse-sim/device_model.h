// The USB devices of the simulation (the mouse's cable, its receiver and the
// keyboard) and the HID interfaces each of them shows to Windows: a composite
// device with a mouse, a keyboard and a third interface split into consumer,
// command and vendor collections.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace mousesim {

enum class DeviceKind { Cable, Receiver, Keyboard };

// In enumeration order.
inline constexpr DeviceKind kAllDevices[] = {DeviceKind::Cable, DeviceKind::Receiver,
                                             DeviceKind::Keyboard};

enum class CollectionRole {
  Mouse,     // mi_00, usage page 0x01 usage 0x02
  Keyboard,  // mi_01, 0x01/0x06
  Consumer,  // mi_02&col01, 0x0C/0x01
  Command,   // mi_02&col02, 0xFF02/0x02: the only one that takes commands
  Vendor,    // mi_02&col03, 0xFF01/0x01
};

inline constexpr uint16_t kVendorId = 0x3151;
inline constexpr uint16_t kCableProductId = 0x4011;
inline constexpr uint16_t kReceiverProductId = 0x4015;
inline constexpr uint16_t kKeyboardProductId = 0x5021;

struct CollectionInfo {
  DeviceKind device = DeviceKind::Cable;
  CollectionRole role = CollectionRole::Mouse;
  std::string path;        // Windows HID device path, lower case as Windows gives it
  std::string short_name;  // "mi_00", "mi_02&col02", …
  uint16_t usage_page = 0;
  uint16_t usage = 0;
  int interface_number = 0;
};

uint16_t ProductId(DeviceKind device);
const char* DeviceName(DeviceKind device);  // "cable", "receiver" or "keyboard"
const wchar_t* ManufacturerString();
const wchar_t* ProductString(DeviceKind device);

// The collections of one device in the order Windows lists them.
std::vector<CollectionInfo> DeviceCollections(DeviceKind device);

// The collection with this path (compared without regard to case); false if
// no device of the simulation has it.
bool FindCollection(const std::string& path, CollectionInfo& found);

}  // namespace mousesim
