// First-in first-out list of task codes shared by the window thread (which
// posts) and the worker (which runs the front task, then removes it).
#pragma once
#include <deque>
#include <mutex>

class TaskQueue {
 public:
  void Push(int code);
  // Pushes unless the same code already waits behind the front task: one
  // waiting discovery sees every change that came before it ran.
  void PushUnlessWaiting(int code);
  // The front code stays queued until PopFront, so a task that is running is
  // still visible to anyone asking whether the queue is empty.
  bool Front(int* code) const;
  void PopFront();
  bool Empty() const;
  void Clear();

 private:
  mutable std::mutex lock_;
  std::deque<int> codes_;
};
