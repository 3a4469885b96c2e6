/*
 * Tests what one call of WorkerPass::Run does, by the calls it makes on its host. A pass takes a
 * task from the queue that PostTask fills; with nothing queued it polls the device and may send
 * one live lighting frame. The recording host and the routines set for the task codes write into
 * the same log, so their calls can be compared as one sequence. The tests clear that log between
 * passes and set the host's fields to steer the next pass.
 */
#include "periconf/app/worker_pass.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// Records every call the pass makes, in order, and whether each came while
// the pass held the fine system timer.
class RecordingHost : public WorkerHost {
 public:
  std::vector<std::string> log;
  bool present = true;
  bool arrived = false;  // the next pass finds a command collection arrived
  LiveLightingState live;
  int fine_holds = 0;        // begun and not yet ended
  bool coarse_call = false;  // a call came while no hold was held

  // Only calls that go through here are logged and checked for the timer. The three questions,
  // GetLiveLightingState, CommandInterfaceArrived and DevicePresent, leave no trace.
  void Note(std::string call) {
    if (fine_holds == 0) coarse_call = true;
    log.push_back(std::move(call));
  }

  void PollDevice() override { Note("poll"); }
  LiveLightingState GetLiveLightingState() override { return live; }
  void SendMusicFrame() override { Note("music"); }
  void SendScreenFrame() override { Note("screen"); }
  void StartAudio() override { Note("audio"); }
  void DiscoverDevices() override { Note("discover"); }
  // Reports an arrival once: the exchange returns the flag and clears it.
  bool CommandInterfaceArrived() override { return std::exchange(arrived, false); }
  bool DevicePresent() override { return present; }
  void EnableMainWindow(bool enable) override { Note(enable ? "enable" : "disable"); }
  void CloseWaitDialog() override { Note("close-wait"); }
  // Only records the wait, so a pass that sleeps 1000 ms costs the test no time.
  void Sleep(int ms) override { Note("sleep " + std::to_string(ms)); }
  // Holds are counted, so one that is not given back, or given back twice, leaves a value other
  // than 0.
  void HoldFineTimer(bool hold) override { fine_holds += hold ? 1 : -1; }
};

class WorkerPassTest : public testing::Test {
 protected:
  WorkerPassTest() : pass(&host) {
    for (int code : {task::kSendReportRate, task::kSendDebounce, task::kSendDpi, task::kReloadPages}) {
      // The code is captured by value, because the routine runs long after the loop variable is
      // gone.
      pass.SetRoutine(code, [this, code] { host.Note("task " + std::to_string(code)); });
    }
  }
  // Declared before `pass`, which is built with its address, so the host is made first and
  // destroyed last.
  RecordingHost host;
  WorkerPass pass;
};

TEST_F(WorkerPassTest, BurstRunsOneTaskPerPassInPostingOrder) {
  pass.PostTask(task::kSendReportRate);
  pass.PostTask(task::kSendDebounce);
  pass.PostTask(task::kSendDpi);

  // The wait dialog closes as soon as the task is done, then 100 ms pass before the window is
  // enabled again.
  const std::vector<std::string> one_pass_each[] = {
      {"disable", "task 16", "close-wait", "sleep 100", "enable"},
      {"disable", "task 17", "close-wait", "sleep 100", "enable"},
      {"disable", "task 18", "close-wait", "sleep 100", "enable"},
  };
  for (const auto& expected : one_pass_each) {
    host.log.clear();
    pass.Run();
    EXPECT_EQ(host.log, expected);
  }
  EXPECT_TRUE(pass.queue().Empty());
}

TEST_F(WorkerPassTest, ABurstOfDiscoveriesLeavesOneWaitingBehindTheRunningOne) {
  // Ten posts leave only three tasks. The front one does not count as waiting, so one more
  // start-up fits in behind it; later repeats of either code are dropped.
  for (int i = 0; i < 5; ++i) {
    pass.PostTask(task::kStartup);
    pass.PostTask(task::kDiscover);
  }
  pass.PostTask(task::kSendDpi);
  pass.PostTask(task::kSendDpi);
  int discoveries = 0;
  int dpi = 0;
  while (!pass.queue().Empty()) {
    host.log.clear();
    pass.Run();
    for (const std::string& call : host.log) {
      discoveries += call == "discover";
      dpi += call == "task 18";
    }
  }
  // Queued: 2, 3, 2 (each waiting once), then both DPI tasks; the first
  // startup runs a discovery of its own.
  EXPECT_EQ(discoveries, 2 + 1 + 1);
  EXPECT_EQ(dpi, 2) << "other tasks are never merged";
}

TEST_F(WorkerPassTest, VersionChecksLeaveTheWindowUsable) {
  // For these two codes the log holds the routine alone: the window is not disabled, no dialog is
  // closed and there is no wait. The fixture sets no routines for them, so the loop does.
  for (int code : {task::kSoftwareCheck, task::kFirmwareCheck}) {
    pass.SetRoutine(code, [this, code] { host.Note("task " + std::to_string(code)); });
    host.log.clear();
    pass.PostTask(code);
    pass.Run();
    EXPECT_EQ(host.log, std::vector<std::string>{"task " + std::to_string(code)});
  }
}

TEST_F(WorkerPassTest, TaskWithoutWaitDialogDoesNotCloseIt) {
  pass.PostTask(task::kReloadPages);
  pass.Run();
  // The window is still disabled for this task, but both the closing of the dialog and the 100 ms
  // wait are left out.
  EXPECT_EQ(host.log, (std::vector<std::string>{"disable", "task 5", "enable"}));
}

TEST_F(WorkerPassTest, TasksWithoutDeviceAreDroppedButDiscoveryStillRuns) {
  host.present = false;
  pass.PostTask(task::kSendDpi);
  pass.PostTask(task::kDiscover);
  pass.Run();
  pass.Run();
  // The dropped task makes no logged call, not even disable or enable. Discovery must run without
  // a device, as it is what finds one, and here it leaves the window alone too.
  EXPECT_EQ(host.log, (std::vector<std::string>{"discover"}));
  EXPECT_TRUE(pass.queue().Empty());
}

TEST_F(WorkerPassTest, StartupWaitsAndLeavesAudioAlone) {
  pass.PostTask(task::kStartup);
  pass.PostTask(task::kStartup);
  pass.Run();
  // The first start-up discovers twice, the second only once. Neither sets up audio.
  EXPECT_EQ(host.log, (std::vector<std::string>{"sleep 1000", "discover", "discover", "disable", "enable"}));
  host.log.clear();
  pass.Run();
  EXPECT_EQ(host.log, (std::vector<std::string>{"sleep 1000", "discover", "disable", "enable"}));
}

TEST_F(WorkerPassTest, AnArrivedCommandCollectionIsDiscoveredAfterTheWaitBehindTheRunningTask) {
  pass.PostTask(task::kSendDpi);
  // The arrival is noticed during the pass of the DPI task, which runs unchanged. The next pass
  // shows the start-up sequence, with two discoveries because it is the first one of this
  // WorkerPass.
  host.arrived = true;
  pass.Run();
  EXPECT_EQ(host.log, (std::vector<std::string>{"disable", "task 18", "close-wait", "sleep 100", "enable"}));
  host.log.clear();
  pass.Run();
  EXPECT_EQ(host.log, (std::vector<std::string>{"sleep 1000", "discover", "discover", "disable", "enable"}));
  EXPECT_TRUE(pass.queue().Empty());
}

TEST_F(WorkerPassTest, CodeWithoutRoutineTakesItsPassAndDoesNothing) {
  // Neither code has a routine here. The window is still disabled and enabled around the empty
  // task, one pass for each.
  pass.PostTask(21);
  pass.PostTask(99);
  pass.Run();
  pass.Run();
  EXPECT_EQ(host.log, (std::vector<std::string>{"disable", "enable", "disable", "enable"}));
  EXPECT_TRUE(pass.queue().Empty());
}

TEST_F(WorkerPassTest, EveryWayThroughAPassRunsAtTheFineTimerAndGivesItBack) {
  struct Way {
    const char* name;
    int posted;  // 0: none, an idle pass
    bool present;
    LiveLightingState live;
  };
  const Way ways[] = {
      {"idle poll", 0, true, {}},
      {"live frame", 0, true, {true, true, kLightingPageId, 0, kLightFeatureScreen}},
      {"task closing the wait dialog", task::kSendDpi, true, {}},
      {"task dropped without a device", task::kDiscover, false, {}},
      {"start-up", task::kStartup, true, {}},
  };
  for (const Way& way : ways) {
    host.log.clear();
    host.coarse_call = false;
    host.present = way.present;
    host.live = way.live;
    if (way.posted) pass.PostTask(way.posted);
    pass.Run();
    // With an empty log the timer check below would pass without proving anything, so each way
    // must make at least one call.
    EXPECT_FALSE(host.log.empty()) << way.name;
    // This catches a call made before the hold began or after it ended; the next check catches a
    // hold that was never ended.
    EXPECT_FALSE(host.coarse_call) << way.name << ": the pass worked without the fine timer";
    EXPECT_EQ(host.fine_holds, 0) << way.name << ": the pass kept the fine timer";
  }
}

// The values of a state are, in order: device selected, window shown, page, connection, light
// flags.
struct LiveCase {
  LiveLightingState state;
  const char* frame;  // nullptr: no frame
};

TEST_F(WorkerPassTest, AudioIsSetUpOnceBeforeTheFirstMusicFrame) {
  // The passes build on each other: a screen frame needs no audio, the first music frame brings
  // the set-up, and music that returns after an idle pass does not repeat it.
  const std::pair<int, std::vector<std::string>> passes[] = {
      {kLightFeatureScreen, {"poll", "screen"}},
      {kLightFeatureMusic, {"poll", "audio", "music"}},
      {0, {"poll"}},
      {kLightFeatureMusic, {"poll", "music"}},
  };
  // The start-up runs first and its calls are cleared from the log, so the audio set-up seen later
  // cannot be part of it.
  pass.PostTask(task::kStartup);
  pass.Run();
  for (const auto& [flags, expected] : passes) {
    host.log.clear();
    host.live = {true, true, 9, 0, flags};
    pass.Run();
    EXPECT_EQ(host.log, expected) << "light flags " << flags;
  }
}

TEST_F(WorkerPassTest, IdlePassPollsAndSendsLiveFrameOnlyOnTheCabledLightingPage) {
  // Music wins when both flags are set. Each of the last four rows changes one condition of the
  // first, and that alone stops the frame while the poll remains.
  const LiveCase cases[] = {
      {{true, true, 9, 0, kLightFeatureMusic}, "music"},
      {{true, true, 9, 0, kLightFeatureScreen}, "screen"},
      {{true, true, 9, 0, kLightFeatureMusic | kLightFeatureScreen}, "music"},
      {{true, true, 9, 0, 0}, nullptr},
      {{true, true, 9, 2, kLightFeatureMusic}, nullptr},   // receiver
      {{true, true, 8, 0, kLightFeatureMusic}, nullptr},   // another page
      {{true, false, 9, 0, kLightFeatureMusic}, nullptr},  // hidden in the tray
      {{false, true, 9, 0, kLightFeatureMusic}, nullptr},  // no device selected
  };
  // The audio set-up before the first music frame has a test of its own.
  host.live = cases[0].state;
  // Uses up the single audio set-up, so the first row can expect just the poll and the music
  // frame.
  pass.Run();
  for (const LiveCase& c : cases) {
    host.log.clear();
    host.live = c.state;
    pass.Run();
    std::vector<std::string> expected{"poll"};
    if (c.frame) expected.push_back(c.frame);
    EXPECT_EQ(host.log, expected) << "page " << c.state.page_id << " connection " << c.state.connection;
  }
}

}  // namespace
