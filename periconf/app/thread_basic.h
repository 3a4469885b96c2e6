// A small periodic worker: calls Run every `interval` milliseconds while
// running, or once when loop is 0. Stop waits at most a given time for the
// current pass to end.
#pragma once
#include <atomic>
#include <memory>

class CThreadBasic {
 public:
  CThreadBasic() = default;
  virtual ~CThreadBasic() = default;
  CThreadBasic(const CThreadBasic&) = delete;
  CThreadBasic& operator=(const CThreadBasic&) = delete;

  // Starts the thread unless it runs already. The thread is detached, so the
  // program's own exit commands can end the process in the middle of a pass.
  void Start(int interval_ms, bool loop);
  // Asks the thread to end and waits for its end, at most timeout_ms. False
  // when a pass was still running when the time ran out; the object must
  // then not be destroyed.
  bool Stop(int timeout_ms = 1000);
  bool IsRunning() const { return running_ != 0; }

 protected:
  virtual void Run() = 0;

 private:
  struct EndEvent;
  static void ThreadProc(CThreadBasic* self, std::shared_ptr<EndEvent> end);

  std::atomic<int> running_{0};
  int loop_ = 1;
  int interval_ms_ = 1;
  // Shared with the thread, which signals it after its last use of `this`.
  std::shared_ptr<EndEvent> end_;
};
