#include "periconf/app/thread_basic.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

class CountingThread : public CThreadBasic {
 public:
  explicit CountingThread(int pass_ms = 0) : pass_ms_(pass_ms) {}
  ~CountingThread() override { Stop(5000); }
  std::atomic<int> passes{0};

 protected:
  void Run() override {
    ++passes;
    if (pass_ms_) std::this_thread::sleep_for(std::chrono::milliseconds(pass_ms_));
  }

 private:
  int pass_ms_;
};

void WaitFor(const std::atomic<int>& value, int at_least) {
  for (int i = 0; i < 500 && value < at_least; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(2));
}

TEST(CThreadBasic, LoopsUntilStoppedThenStops) {
  CountingThread worker;
  worker.Start(1, true);
  WaitFor(worker.passes, 3);
  EXPECT_GE(worker.passes, 3);
  EXPECT_TRUE(worker.Stop(1000));
  int after_stop = worker.passes;
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_EQ(worker.passes, after_stop);
  EXPECT_FALSE(worker.IsRunning());
}

TEST(CThreadBasic, WithoutLoopRunsOnce) {
  CountingThread worker;
  worker.Start(1, false);
  EXPECT_TRUE(worker.Stop(1000));
  EXPECT_EQ(worker.passes, 1);
}

TEST(CThreadBasic, StopReportsAPassStillRunning) {
  CountingThread worker(300);
  worker.Start(1, true);
  WaitFor(worker.passes, 1);
  EXPECT_FALSE(worker.Stop(20)) << "the long pass cannot have ended yet";
  EXPECT_TRUE(worker.Stop(2000));
}

}  // namespace
