/*
 * Calls the virtual Run on a thread of its own, once or repeatedly with a sleep between passes.
 * Clearing running_ only asks the thread to end; the flag in EndEvent proves that it has finished
 * with the object. Start makes a new event for each thread, and Stop joins only once that flag is
 * set.
 */
#include "periconf/app/thread_basic.h"

#include <chrono>
#include <condition_variable>
#include <mutex>

#include "base/plain_sleep.h"

struct CThreadBasic::EndEvent {
  std::mutex lock;
  std::condition_variable signal;
  bool ended = false;
};

CThreadBasic::~CThreadBasic() {
  running_ = 0;
  if (thread_.joinable()) thread_.join();
}

bool CThreadBasic::Start(int interval_ms, bool loop) {
  if (running_) return false;
  // A thread that ended by itself is still joinable, and assigning over a joinable std::thread
  // terminates the program.
  if (thread_.joinable() && !JoinIfEnded()) return false;
  interval_ms_ = interval_ms;
  loop_ = loop ? 1 : 0;
  end_ = std::make_shared<EndEvent>();
  running_ = 1;
  thread_ = std::thread(&CThreadBasic::ThreadProc, this, end_);
  return true;
}

bool CThreadBasic::Stop(int timeout_ms) {
  running_ = 0;
  if (!end_) return true;
  std::unique_lock<std::mutex> hold(end_->lock);
  if (!end_->signal.wait_for(hold, std::chrono::milliseconds(timeout_ms), [this] { return end_->ended; })) {
    return false;
  }
  // JoinIfEnded locks this same non-recursive mutex.
  hold.unlock();
  JoinIfEnded();
  return true;
}

bool CThreadBasic::JoinIfEnded() {
  {
    std::lock_guard<std::mutex> hold(end_->lock);
    if (!end_->ended) return false;
  }
  if (thread_.joinable()) thread_.join();
  return true;
}

void CThreadBasic::ThreadProc(CThreadBasic* self, std::shared_ptr<EndEvent> end) {
  if (self->loop_) {
    while (self->running_) {
      self->Run();
      PlainSleep(self->interval_ms_);
    }
  } else {
    self->Run();
    self->running_ = 0;
  }
  // From here on only the shared event is touched: the owner may destroy
  // the object as soon as it sees the signal.
  std::lock_guard<std::mutex> hold(end->lock);
  end->ended = true;
  end->signal.notify_all();
}
