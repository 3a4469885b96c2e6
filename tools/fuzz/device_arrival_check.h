// What the window must make of any block a WM_DEVICECHANGE points to. The
// first byte chooses the event (bit 0: removal, else arrival); the rest is
// the block as it lies in memory, its header's size the only length the
// reader may trust. A path is read only from a HID-class device-interface
// block whose name ends inside it; the window opens nothing; only a HID
// interface path with a catalogued device's ids and pattern reaches the
// worker's check; a removal asks for discovery only for a connected item
// whose ids the path carries.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

// Empty when the input passed; otherwise what went wrong.
std::string CheckDeviceArrival(const std::uint8_t* data, std::size_t size);
