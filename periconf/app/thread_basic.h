// A small periodic worker: calls Run every `interval` milliseconds while
// running, or once when loop is 0. Stop waits at most a given time for the
// current pass to end.
#pragma once
#include <atomic>
#include <condition_variable>
#include <mutex>

class CThreadBasic {
 public:
  CThreadBasic() = default;
  virtual ~CThreadBasic() = default;
  CThreadBasic(const CThreadBasic&) = delete;
  CThreadBasic& operator=(const CThreadBasic&) = delete;

  // Starts the thread unless it runs already; the thread is detached, so the
  // program's own exit commands can end the process in the middle of a pass.
  void Start(int interval_ms, bool loop);
  // Asks the thread to end and waits for its end, at most timeout_ms.
  // False when it was still inside a pass when the time ran out.
  bool Stop(int timeout_ms = 1000);
  bool IsRunning() const { return running_ != 0; }
  int exit_code() const { return exit_code_; }

 protected:
  virtual void Run() = 0;

 private:
  void ThreadProc();

  std::atomic<int> running_{0};
  int loop_ = 1;
  int interval_ms_ = 1;
  int exit_code_ = 0;
  std::mutex end_lock_;
  std::condition_variable end_signal_;
  bool ended_ = true;
};
