// The block a WM_DEVICECHANGE arrival or removal points to, read from its
// bytes (DEV_BROADCAST_DEVICEINTERFACE_W: size, device type, reserved, class
// GUID, then the UTF-16 name), free of Win32 so that it can be fuzzed.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

namespace device_broadcast {
constexpr std::size_t kHeaderBytes = 12;  // size, device type, reserved
constexpr std::size_t kNameOffset = 28;   // after the class GUID
constexpr std::uint32_t kInterfaceType = 5;  // DBT_DEVTYP_DEVICEINTERFACE
// A device path is far shorter; a larger block is not one Windows sends.
constexpr std::size_t kMostBytes = 8192;
}  // namespace device_broadcast

// The device path named by a device-interface block of the HID class, whose
// header gives its size and of which `readable` bytes may be read. Empty
// when the block is of another type or class, claims more than `readable`,
// names nothing, or its name does not end inside the block.
std::wstring HidInterfacePathOf(const std::uint8_t* block, std::size_t readable);
