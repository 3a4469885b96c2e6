// The simulated K87 keyboard's memory as plain data: the key table and the
// macro slots exactly as the last complete key transfer delivered them.
#pragma once
#include <array>
#include <cstdint>

namespace mousesim {

inline constexpr int kKeyTableSize = 48;    // 12 key codes, then 12 function bytes
inline constexpr int kKeySlotBytes = 768;   // the first 12 slots of 64 bytes
inline constexpr int kMaxTransferCount = 1000000000;

struct KeyboardMemory {
  std::array<uint8_t, kKeyTableSize> table{};
  std::array<uint8_t, kKeySlotBytes> slots{};
  int transfers = 0;  // key transfers completed (slots and table stored)
};

}  // namespace mousesim
