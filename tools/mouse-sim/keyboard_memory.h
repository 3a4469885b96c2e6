// The simulated K87 keyboard's memory as plain data: the key table and the
// macro slots exactly as the last complete key transfer delivered them, and
// the lighting of the last complete lighting transfer.
#pragma once
#include <array>
#include <cstdint>

namespace mousesim {

inline constexpr int kKeyTableSize = 48;    // 12 key codes, then 12 function bytes
inline constexpr int kKeySlotBytes = 768;   // the first 12 slots of 64 bytes
inline constexpr int kMaxTransferCount = 1000000000;
inline constexpr int kLightSettingsSize = 8;  // mode brightness speed direction preset R G B
inline constexpr int kKeyColourCapacity = 128;
inline constexpr int kKeyColourEntry = 4;     // key R G B
inline constexpr int kFrameEntryCapacity = 192;
inline constexpr int kFrameEntry = 5;         // frame key R G B

struct KeyboardMemory {
  std::array<uint8_t, kKeyTableSize> table{};
  std::array<uint8_t, kKeySlotBytes> slots{};
  int transfers = 0;  // key transfers completed (slots and table stored)
  std::array<uint8_t, kLightSettingsSize> light{};
  // Entries as received, zero after them.
  std::array<uint8_t, kKeyColourCapacity * kKeyColourEntry> key_colours{};
  std::array<uint8_t, kFrameEntryCapacity * kFrameEntry> light_frames{};
  int light_transfers = 0;
};

}  // namespace mousesim
