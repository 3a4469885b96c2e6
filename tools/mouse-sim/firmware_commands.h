// What each command does to the mouse memory. Every function takes the
// command's parameter bytes (P0 first) and returns false, changing nothing,
// when a parameter is outside what the mouse accepts.
#pragma once
#include <array>
#include <cstdint>

#include "tools/mouse-sim/mouse_memory.h"

namespace mousesim {

inline constexpr int kBlockFrameCount = 6;     // 0xF0..0xF5
inline constexpr int kBlockFrameBytes = 23;    // block bytes per frame

bool ApplyButtonFunction(MouseMemory& memory, const uint8_t* p);  // 0xF6
bool ApplyActiveProfile(MouseMemory& memory, const uint8_t* p);   // 0xF7
bool ApplyReportRate(MouseMemory& memory, const uint8_t* p);      // 0xF8
bool ApplyDpiStage(MouseMemory& memory, const uint8_t* p);        // 0xF9
bool ApplyLighting(MouseMemory& memory, const uint8_t* p);        // 0xFC, mode or live frame
bool ApplyWakeupMethod(MouseMemory& memory, const uint8_t* p);    // 0xFE
bool ApplyDebounce(MouseMemory& memory, uint8_t value);           // fixed-header frame

// Collects the six frames of a macro or shortcut block. They must arrive in
// order 0xF0..0xF5; 0xF0 always starts a new block, any other frame out of
// turn drops the block being collected. The block lands in the memory when
// its last frame arrives.
class BlockReceiver {
 public:
  enum class Result { Stored, Completed, Refused };
  Result Feed(int part, const uint8_t* p, MouseMemory& memory);
  void Clear() { next_part_ = -1; }

 private:
  int next_part_ = -1;  // -1: no block being collected
  std::array<uint8_t, kBlockSize> block_{};
};

}  // namespace mousesim
