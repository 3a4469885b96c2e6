// What the worker tells the window, as bits that collect until the window
// takes them: however many changes happen between two looks, the window is
// woken once. Values that change many times a second travel beside them in
// a LatestValue: the window shows the newest and nothing queues up.
#pragma once
#include <atomic>
#include <functional>
#include <mutex>

namespace notice {
enum : unsigned {
  kLinkChanged = 1u << 0,      // the link state has a new snapshot
  kBusyChanged = 1u << 1,      // a task started or ended: enable or disable the window
  kCloseWaitDialog = 1u << 2,  // the task behind the wait dialog has ended
  kReloadPages = 1u << 3,      // the pages load the selected device's stored settings
  kDeviceSelected = 1u << 4,   // a device was made current
  kUpdateStatus = 1u << 5,     // an update badge was set or cleared
  kLiveColours = 1u << 6,      // the live lighting zones have new colours
};
}  // namespace notice

class WorkerNotices {
 public:
  using Wake = std::function<void()>;

  // Window thread: `wake` (a posted message, say) runs on the raising thread
  // whenever notices start to wait; at once when some wait already.
  void Attach(Wake wake);
  // Window thread, before the window goes: nothing is woken afterwards.
  void Detach();
  // Any thread.
  void Raise(unsigned bits);
  // Window thread: the notices raised since the last call.
  unsigned Take() { return pending_.exchange(0); }

 private:
  std::atomic<unsigned> pending_{0};
  std::mutex wake_lock_;
  Wake wake_;
};

// One value the worker replaces and the window takes.
template <typename T>
class LatestValue {
 public:
  // Any thread. True when the value differs from the one put before: only
  // then is the window worth waking.
  bool Put(const T& value) {
    std::lock_guard<std::mutex> hold(lock_);
    if (put_ && value == value_) return false;
    value_ = value;
    put_ = true;
    fresh_ = true;
    return true;
  }
  // Window thread: the newest value when one came since the last Take.
  bool Take(T* value) {
    std::lock_guard<std::mutex> hold(lock_);
    if (!fresh_) return false;
    *value = value_;
    fresh_ = false;
    return true;
  }

 private:
  std::mutex lock_;
  T value_{};
  bool put_ = false;
  bool fresh_ = false;
};
