#include "periconf/app/thread_basic.h"

#include <chrono>
#include <condition_variable>
#include <mutex>

struct CThreadBasic::EndEvent {
  std::mutex lock;
  std::condition_variable signal;
  bool stop = false;  // wakes the thread from its wait between passes
  bool ended = false;
};

CThreadBasic::~CThreadBasic() {
  running_ = 0;
  if (!thread_.joinable()) return;
  {
    std::lock_guard<std::mutex> hold(end_->lock);
    end_->stop = true;
  }
  end_->signal.notify_all();
  thread_.join();
}

bool CThreadBasic::Start(int interval_ms, bool loop) {
  if (running_) return false;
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
  end_->stop = true;
  end_->signal.notify_all();
  if (!end_->signal.wait_for(hold, std::chrono::milliseconds(timeout_ms), [this] { return end_->ended; })) {
    return false;
  }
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
    const auto interval = std::chrono::milliseconds(self->interval_ms_);
    while (self->running_) {
      self->Run();
      // A timed wait costs nothing between passes and ends early on Stop.
      std::unique_lock<std::mutex> hold(end->lock);
      end->signal.wait_for(hold, interval, [&end] { return end->stop; });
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
