/*
 * Guards a list of task codes with one mutex, held for each single operation but not between Front
 * and PopFront.
 */
#include "periconf/app/task_queue.h"

#include <algorithm>

void TaskQueue::Push(int code) {
  std::lock_guard<std::mutex> hold(lock_);
  codes_.push_back(code);
}

// With 4 and 5 queued, another 5 is dropped but another 4 is appended.
void TaskQueue::PushUnlessWaiting(int code) {
  std::lock_guard<std::mutex> hold(lock_);
  // The front task may be running already: it does not count as waiting.
  if (codes_.size() > 1 && std::find(codes_.begin() + 1, codes_.end(), code) != codes_.end()) return;
  codes_.push_back(code);
}

bool TaskQueue::Front(int* code) const {
  std::lock_guard<std::mutex> hold(lock_);
  if (codes_.empty()) return false;
  *code = codes_.front();
  return true;
}

void TaskQueue::PopFront() {
  std::lock_guard<std::mutex> hold(lock_);
  // Clear may have emptied the queue while the front task ran.
  if (!codes_.empty()) codes_.pop_front();
}

bool TaskQueue::Empty() const {
  std::lock_guard<std::mutex> hold(lock_);
  return codes_.empty();
}

void TaskQueue::Clear() {
  std::lock_guard<std::mutex> hold(lock_);
  codes_.clear();
}
