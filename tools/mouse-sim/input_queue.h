// Input reports waiting on one open handle, each readable from its own time
// on (late replies). Like the HID driver's ring, it keeps the newest
// kCapacity reports and drops the oldest.
#pragma once
#include <chrono>
#include <deque>

#include "tools/mouse-sim/firmware.h"

namespace mousesim {

using Clock = std::chrono::steady_clock;

class InputQueue {
 public:
  static constexpr size_t kCapacity = 32;

  void Push(const InputReport& report, Clock::time_point readable_from);
  // The earliest report that is readable at `now`; false if none is yet.
  bool PopReadable(Clock::time_point now, InputReport& report);
  // When the next report becomes readable; false when the queue is empty.
  bool NextReadable(Clock::time_point& when) const;
  void Clear() { pending_.clear(); }

 private:
  struct Pending {
    Clock::time_point readable_from;
    InputReport report;
  };
  std::deque<Pending> pending_;  // ordered by readable_from, ties in arrival order
};

}  // namespace mousesim
