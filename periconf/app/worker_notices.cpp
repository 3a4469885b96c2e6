#include "periconf/app/worker_notices.h"

void WorkerNotices::Attach(Wake wake) {
  std::lock_guard<std::mutex> hold(wake_lock_);
  wake_ = std::move(wake);
  if (pending_ != 0 && wake_) wake_();
}

void WorkerNotices::Detach() {
  std::lock_guard<std::mutex> hold(wake_lock_);
  wake_ = nullptr;
}

void WorkerNotices::Raise(unsigned bits) {
  // Only the first notice after a Take wakes the window; later ones ride along.
  if (pending_.fetch_or(bits) != 0) return;
  std::lock_guard<std::mutex> hold(wake_lock_);
  if (wake_) wake_();
}
