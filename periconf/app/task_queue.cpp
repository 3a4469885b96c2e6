#include "periconf/app/task_queue.h"

void TaskQueue::Push(int code) {
  std::lock_guard<std::mutex> hold(lock_);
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
