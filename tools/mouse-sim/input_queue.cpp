/*
 * Keeps reports sorted by the time they become readable, so both queries need only the front
 * entry.
 */
#include "tools/mouse-sim/input_queue.h"

#include <algorithm>

namespace mousesim {

void InputQueue::Push(const InputReport& report, Clock::time_point readable_from) {
  // Makes room before the insert, so the queue never exceeds 32 entries.
  if (pending_.size() >= kCapacity) pending_.pop_front();
  // upper_bound steps past equal times: among 5, 8, 8 a new 8 goes last.
  auto after = std::upper_bound(pending_.begin(), pending_.end(), readable_from,
                                [](Clock::time_point when, const Pending& p) {
                                  return when < p.readable_from;
                                });
  pending_.insert(after, Pending{readable_from, report});
}

bool InputQueue::PopReadable(Clock::time_point now, InputReport& report) {
  if (pending_.empty() || pending_.front().readable_from > now) return false;
  report = pending_.front().report;
  pending_.pop_front();
  return true;
}

bool InputQueue::NextReadable(Clock::time_point& when) const {
  if (pending_.empty()) return false;
  when = pending_.front().readable_from;
  return true;
}

}  // namespace mousesim
