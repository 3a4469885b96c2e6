#include "periconf/app/thread_basic.h"

#include <chrono>
#include <thread>

void CThreadBasic::Start(int interval_ms, bool loop) {
  if (running_) return;
  interval_ms_ = interval_ms;
  loop_ = loop ? 1 : 0;
  {
    std::lock_guard<std::mutex> hold(end_lock_);
    ended_ = false;
  }
  running_ = 1;
  std::thread(&CThreadBasic::ThreadProc, this).detach();
}

bool CThreadBasic::Stop(int timeout_ms) {
  running_ = 0;
  std::unique_lock<std::mutex> hold(end_lock_);
  return end_signal_.wait_for(hold, std::chrono::milliseconds(timeout_ms), [this] { return ended_; });
}

void CThreadBasic::ThreadProc() {
  if (loop_) {
    while (running_) {
      Run();
      std::this_thread::sleep_for(std::chrono::milliseconds(interval_ms_));
    }
  } else {
    Run();
  }
  running_ = 0;
  std::lock_guard<std::mutex> hold(end_lock_);
  ended_ = true;
  end_signal_.notify_all();
}
