/*
 * Tests how CThreadBasic starts, loops and stops, using a worker whose passes can be counted and
 * held. One mutex guards the count and the hold flag, and one condition variable serves both
 * directions: a pass tells the test that it has begun, and a release lets a held pass end. The
 * tests of a running pass hold the worker before the start and wait for its first pass, so their
 * outcome does not depend on timing.
 */
#include "periconf/app/thread_basic.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace {

// Generous: these are waits for things that must happen, not speed checks.
constexpr auto kDeadline = std::chrono::seconds(60);
constexpr int kStopTimeoutMs = 60000;

// Counts its passes; while held, a pass does not end until released.
class CountingThread : public CThreadBasic {
 public:
  // Release comes before Stop, since a held pass would never end. Both must happen here, while the
  // mutex and the condition variable that Run uses still exist.
  ~CountingThread() override {
    Release();
    Stop(kStopTimeoutMs);
  }

  void Hold() {
    std::lock_guard<std::mutex> lock(lock_);
    held_ = true;
  }
  void Release() {
    std::lock_guard<std::mutex> lock(lock_);
    held_ = false;
    changed_.notify_all();
  }
  int Passes() {
    std::lock_guard<std::mutex> lock(lock_);
    return passes_;
  }
  // True once `count` passes have begun.
  bool WaitForPasses(int count) {
    std::unique_lock<std::mutex> lock(lock_);
    return changed_.wait_for(lock, kDeadline, [&] { return passes_ >= count; });
  }

 protected:
  void Run() override {
    std::unique_lock<std::mutex> lock(lock_);
    ++passes_;
    changed_.notify_all();
    // The wait gives up the lock, so the test can call Passes, WaitForPasses and Release during a
    // held pass. When not held, the pass ends at once.
    changed_.wait(lock, [this] { return !held_; });
  }

 private:
  std::mutex lock_;
  std::condition_variable changed_;
  int passes_ = 0;
  bool held_ = false;
};

TEST(CThreadBasic, LoopsUntilStoppedThenStops) {
  CountingThread worker;
  worker.Start(1, true);
  EXPECT_TRUE(worker.WaitForPasses(3));
  EXPECT_TRUE(worker.Stop(kStopTimeoutMs));
  EXPECT_FALSE(worker.IsRunning());
}

TEST(CThreadBasic, WithoutLoopRunsOnce) {
  CountingThread worker;
  worker.Start(1, false);
  // The stop may arrive before the pass has begun; the count of 1 requires that the single pass
  // runs even so.
  EXPECT_TRUE(worker.Stop(kStopTimeoutMs));
  EXPECT_EQ(worker.Passes(), 1);
  EXPECT_FALSE(worker.IsRunning());
}

TEST(CThreadBasic, StopReportsAPassStillRunning) {
  CountingThread worker;
  worker.Hold();
  worker.Start(1, true);
  ASSERT_TRUE(worker.WaitForPasses(1));
  // The stop request outlives its 20 ms timeout: after the release the loop makes no further pass.
  EXPECT_FALSE(worker.Stop(20)) << "the held pass cannot have ended";
  worker.Release();
  EXPECT_TRUE(worker.Stop(kStopTimeoutMs));
  EXPECT_EQ(worker.Passes(), 1) << "no pass after the stop";
}

TEST(CThreadBasic, NoSecondStartWhileAStoppedPassStillRuns) {
  CountingThread worker;
  worker.Hold();
  ASSERT_TRUE(worker.Start(1, true));
  ASSERT_TRUE(worker.WaitForPasses(1));
  EXPECT_FALSE(worker.Start(1, true)) << "running";
  EXPECT_FALSE(worker.Stop(20));
  EXPECT_FALSE(worker.Start(1, true)) << "the old pass has not ended: two threads would run";
  worker.Release();
  ASSERT_TRUE(worker.Stop(kStopTimeoutMs));
  EXPECT_TRUE(worker.Start(1, true)) << "after its end the thread may start again";
  EXPECT_TRUE(worker.Stop(kStopTimeoutMs));
}

}  // namespace
