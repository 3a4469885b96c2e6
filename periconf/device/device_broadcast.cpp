/*
 * Reads a device path out of a raw notification block, testing size, type and class before it
 * touches the name.
 */
#include "periconf/device/device_broadcast.h"

#include <algorithm>
#include <iterator>

namespace {

// GUID_DEVINTERFACE_HID {4D1E55B2-F16F-11CF-88CB-001111000030} as it lies in memory.
constexpr std::uint8_t kHidClass[16] = {0xB2, 0x55, 0x1E, 0x4D, 0x6F, 0xF1, 0xCF, 0x11,
                                        0x88, 0xCB, 0x00, 0x11, 0x11, 0x00, 0x00, 0x30};

std::uint32_t Word32(const std::uint8_t* bytes) {
  // The top byte is widened to unsigned before the shift, as a value of 0x80 or more would not fit
  // a signed int.
  return bytes[0] | bytes[1] << 8 | bytes[2] << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
}

}  // namespace

std::wstring HidInterfacePathOf(const std::uint8_t* block, std::size_t readable) {
  using namespace device_broadcast;
  if (!block || readable < kHeaderBytes) return {};
  const std::size_t size = Word32(block);
  // The smallest block accepted is 28 + 2 = 30 bytes, enough for one UTF-16 unit. Later reads are
  // bounded by size, which this line keeps within readable.
  if (size > readable || size > kMostBytes || size < kNameOffset + 2) return {};
  if (Word32(block + 4) != kInterfaceType) return {};
  if (!std::equal(std::begin(kHidClass), std::end(kHidClass), block + kHeaderBytes)) return {};
  std::wstring path;
  for (std::size_t at = kNameOffset; at + 2 <= size; at += 2) {
    const wchar_t unit = static_cast<wchar_t>(block[at] | block[at + 1] << 8);
    if (unit == 0) return path;
    path += unit;
  }
  return {};  // the name runs past the block
}
