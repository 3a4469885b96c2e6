// Periodic (multimedia) timers, the animation ticks they drive, and control
// timers on the window thread.
#include <gtest/gtest.h>

#include <atomic>

#include "lumo/core/paint_manager.h"
#include "lumo/core/rk_timer.h"
#include "probe_controls.h"

namespace {

// Counts ticks through both callbacks, the plain one and the one with the timer's name. The fields
// are atomic because ticks arrive on another thread than the one that reads them.
class CountingTimer : public RKTimer {
 public:
  // Stops the timers while the counters still exist. Left to the base destructor, a tick could
  // reach an object whose derived part is already gone.
  ~CountingTimer() override { KillTimer(); }
  std::atomic<int> ticks{0};
  std::atomic<int> named_ticks{0};
  std::atomic<DWORD> thread{0};
  void OnMTimer(unsigned) override {
    thread = GetCurrentThreadId();
    ++ticks;
  }
  void OnMTimer(unsigned, const std::wstring& name) override {
    if (name == L"blink") ++named_ticks;
  }
};

TEST(RKTimerTest, RecordsTimersByIdAndName) {
  CountingTimer timer;
  const unsigned id = timer.SetTimer(10, L"blink", 1);
  ASSERT_NE(id, 0u);
  const unsigned other = timer.SetTimer(10, L"plain", 0);
  EXPECT_EQ(timer.GetTimerIsRun(id), 1);
  EXPECT_EQ(timer.GetTimerIsRun(std::wstring(L"plain")), 1);
  EXPECT_EQ(timer.GetTimerName(id), L"blink");
  // An id that was never handed out yields an empty name rather than an error.
  EXPECT_EQ(timer.GetTimerName(id + 1000), L"");
  EXPECT_EQ(timer.IsAppTimer(id), 1);
  EXPECT_EQ(timer.IsAppTimer(other), 0);
  EXPECT_EQ(RKTimer::GetFSTimer(id), &timer);
  EXPECT_GE(RKTimer::m_uAccuracy, 1u);
  EXPECT_EQ(RKTimer::m_bIsTmierOK, 1);

  // The result tells the cases apart: 2 for a name that is not recorded, 1 for a timer that was
  // stopped.
  EXPECT_EQ(timer.KillTimer(std::wstring(L"unknown")), 2u);
  EXPECT_EQ(timer.KillTimer(other), 1u);
  EXPECT_EQ(timer.GetTimerIsRun(other), 0);
  timer.KillTimer();
  EXPECT_EQ(timer.GetTimerIsRun(id), 0);
  EXPECT_EQ(RKTimer::GetFSTimer(id), nullptr);
}

TEST(RKTimerTest, TicksArriveOnAnotherThreadAndStopWhenKilled) {
  CountingTimer timer;
  const unsigned id = timer.SetTimer(10, L"blink", 1);
  ASSERT_NE(id, 0u);
  ASSERT_TRUE(PumpUntil([&] { return timer.ticks >= 3 && timer.named_ticks >= 3; }));
  EXPECT_NE(timer.thread.load(), GetCurrentThreadId());
  timer.KillTimer(id);
  // Read right after KillTimer returns. The wait of 60 ms covers about six periods, so a timer
  // still running would show.
  const int after_kill = timer.ticks;
  Sleep(60);
  EXPECT_EQ(timer.ticks, after_kill);
}

// The spinner sits inside a container, so ticks and repaints have to pass through a nested level.
// SetUp makes it ready to run but does not register it; each test calls AddMTimer itself where it
// needs the shared timer.
class AnimationTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dialog.CreateAt(CRect(100, 100, 400, 300)));
    box = dialog.AddContainer(1, CRect(0, 0, 300, 200));
    spinner = box->AddChild(2, CRect(10, 10, 50, 50));
    spinner->SetRunTimer(1);
    // Makes each tick ask for a repaint, which lets a test see ticks in the render count too.
    spinner->changes_on_tick = 1;
    UpdateWindow(dialog.GetSafeHwnd());
  }
  PaintManager& pm() { return dialog.GetPaintManager(); }
  ProbeDialog dialog;
  ProbeContainer* box = nullptr;
  Probe* spinner = nullptr;
};

TEST_F(AnimationTest, TicksReachRegisteredControlsOnTheWindowThreadAndRepaintThem) {
  spinner->AddMTimer();
  ASSERT_NE(dialog.SetMTimer(10), 0u);
  const int renders = spinner->renders;
  ASSERT_TRUE(PumpUntil([&] { return spinner->ticks >= 3 && spinner->renders > renders; }));
  EXPECT_EQ(spinner->tick_thread.load(), GetCurrentThreadId());
}

TEST_F(AnimationTest, TicksThatPileUpWhileTheWindowIsBusyAreAllDelivered) {
  spinner->AddMTimer();
  const unsigned id = dialog.SetMTimer(50000);  // ticks are fed by hand below
  // Calls the timer callback directly. It only queues the ticks, so the count stays 0 until
  // messages are pumped, and then all 4 must arrive rather than be merged into one.
  for (int i = 0; i < 4; ++i) pm().OnMTimer(id);
  EXPECT_EQ(spinner->ticks, 0);  // nothing runs on the caller's stack
  PumpMessages();
  EXPECT_EQ(spinner->ticks, 4);
}

// An idle window is not woken by its periodic timer: the system timer
// stops while no registered control runs, and starts again for one.
TEST_F(AnimationTest, PeriodicTimerRestsWhileNoControlRuns) {
  spinner->SetRunTimer(0);
  spinner->AddMTimer();
  const unsigned id = dialog.SetMTimer(10);
  ASSERT_NE(id, 0u);
  // The lookup by id returns null once the system timer behind it has stopped. The manager still
  // keeps the id, as the check after the restart shows.
  EXPECT_TRUE(PumpUntil([&] { return RKTimer::GetFSTimer(id) == nullptr; })) << "still ticking";
  EXPECT_EQ(spinner->ticks, 0);

  spinner->SetRunTimer(1);
  EXPECT_TRUE(PumpUntil([&] { return spinner->ticks >= 2; }));
  EXPECT_EQ(pm().GetMTimerId(), id) << "the owner's id stays valid";

  // The owner's id still stops it for good.
  pm().KillMTimer(id);
  const int ticks = spinner->ticks;
  // Turning the control off and on again is what woke the resting timer before. After KillMTimer
  // it must not, so the count stays where it was.
  spinner->SetRunTimer(0);
  spinner->SetRunTimer(1);
  PumpFor(60);
  EXPECT_EQ(spinner->ticks, ticks);
}

TEST_F(AnimationTest, TicksStopAfterTheControlIsUnregistered) {
  spinner->AddMTimer();
  dialog.SetMTimer(10);
  ASSERT_TRUE(PumpUntil([&] { return spinner->ticks >= 2; }));
  // Returns 1 when the control was registered and 0 when it was not, so a second removal does no
  // harm.
  EXPECT_EQ(pm().DeleteFSTimer(spinner), 1);
  EXPECT_EQ(pm().DeleteFSTimer(spinner), 0);
  PumpFor(30);  // a tick already running may still finish
  const int stopped = spinner->ticks;
  PumpFor(80);
  EXPECT_EQ(spinner->ticks, stopped);
}

TEST_F(AnimationTest, RemovingATickingControlStopsItsTicksSafely) {
  spinner->AddMTimer();
  dialog.SetMTimer(5);
  ASSERT_TRUE(PumpUntil([&] { return spinner->ticks >= 2; }));
  // The container destroys the child, so spinner dangles from here on and must not be read. Only
  // the container's own list is checked afterwards.
  box->RemoveControl(spinner);  // destroyed while ticks keep coming
  PumpFor(60);
  EXPECT_TRUE(box->GetControls().empty());
}

TEST_F(AnimationTest, HiddenAncestorStopsTicks) {
  spinner->AddMTimer();
  // Hides the container, not the spinner, which keeps its own visible state. Ticks must stop for a
  // control that is hidden through its parent and return when the parent is shown.
  box->SetVisible(0);
  dialog.SetMTimer(10);
  PumpFor(80);
  EXPECT_EQ(spinner->ticks, 0);
  box->SetVisible(1);
  EXPECT_TRUE(PumpUntil([&] { return spinner->ticks > 0; }));
}

TEST_F(AnimationTest, TickOfAnotherTimerIdIsIgnored) {
  spinner->AddMTimer();
  const unsigned id = dialog.SetMTimer(50000);
  EXPECT_EQ(pm().GetMTimerId(), id);
  // Only the manager's current timer id counts. The long period keeps real ticks out, so the later
  // count of 1 comes from the matching call alone.
  pm().OnMTimer(id + 1);
  PumpMessages();
  EXPECT_EQ(spinner->ticks, 0);
  pm().OnMTimer(id);
  PumpMessages();
  EXPECT_EQ(spinner->ticks, 1);
}

TEST_F(AnimationTest, ControlTimerRefusesASecondStartAndResumesWithItsIdAfterAKill) {
  EXPECT_EQ(pm().SetTimer(spinner, 100, 30), 1);
  const UINT_PTR window_timer = pm().GetControlTimerId(spinner, 100);
  EXPECT_EQ(pm().SetTimer(spinner, 100, 30), 0);
  // Killing by id stops the timer but keeps its entry, which is why a second kill gives 0 and a
  // new start gets the same window timer id back.
  EXPECT_EQ(pm().KillTimer(spinner, 100), 1);
  EXPECT_EQ(pm().KillTimer(spinner, 100), 0);
  EXPECT_EQ(pm().SetTimer(spinner, 100, 30), 1);
  EXPECT_EQ(pm().GetControlTimerId(spinner, 100), window_timer);
  // Kept apart from the manager's own timers and from small ids windows use.
  for (UINT_PTR own : {66u, 88u, 99u, 200u, 6553u}) EXPECT_NE(window_timer, own);
}

TEST_F(AnimationTest, ControlTimerTicksOnTheWindowThreadUntilForgotten) {
  pm().SetTimer(spinner, 7, 15);
  ASSERT_TRUE(PumpUntil([&] { return spinner->ticks >= 2; }));
  EXPECT_EQ(spinner->tick_thread.load(), GetCurrentThreadId());
  // Without an id, the control's timers are forgotten altogether: the lookup gives 0 afterwards,
  // unlike after a kill by id.
  pm().KillTimer(spinner);
  EXPECT_EQ(pm().GetControlTimerId(spinner, 7), 0u);
  PumpFor(20);
  const int stopped = spinner->ticks;
  PumpFor(60);
  EXPECT_EQ(spinner->ticks, stopped);
}

TEST_F(AnimationTest, TwoControlsGetDistinctWindowTimers) {
  Probe* other = box->AddChild(3, CRect(60, 10, 90, 50));
  pm().SetTimer(spinner, 1, 1000);
  // Both controls use their own id 1, so the manager has to map each control and id pair to a
  // separate window timer.
  pm().SetTimer(other, 1, 1000);
  EXPECT_NE(pm().GetControlTimerId(spinner, 1), pm().GetControlTimerId(other, 1));
  // Feeds the tick by hand. No messages are pumped here, so the real timers cannot add ticks of
  // their own.
  pm().OnTimer(pm().GetControlTimerId(other, 1));
  EXPECT_EQ(other->ticks, 1);
  EXPECT_EQ(spinner->ticks, 0);
}

}  // namespace
