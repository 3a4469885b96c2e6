// A small periodic worker: calls Run every `interval` milliseconds while
// running, or once when loop is 0. Stop waits at most a given time for the
// current pass to end.
#pragma once
#include <atomic>
#include <memory>
#include <thread>

class CThreadBasic {
 public:
  CThreadBasic() = default;
  // Waits for the thread without limit: a class that overrides Run must stop
  // the thread in its own destructor, before its part of the object goes.
  virtual ~CThreadBasic();
  CThreadBasic(const CThreadBasic&) = delete;
  CThreadBasic& operator=(const CThreadBasic&) = delete;

  // Starts the thread. False when it runs already, or when an earlier stop
  // timed out and that thread has still not ended.
  bool Start(int interval_ms, bool loop);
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
  // Joins an ended thread; false when it has not ended.
  bool JoinIfEnded();

  std::atomic<int> running_{0};
  int loop_ = 1;
  int interval_ms_ = 1;
  std::thread thread_;
  // Shared with the thread, which signals it after its last use of `this`.
  std::shared_ptr<EndEvent> end_;
};
