// One pass of the device worker: run the front task of the queue, or, when
// the queue is empty, poll the device and send one live lighting frame.
// All traffic with the mouse happens inside these passes, one task at a time.
#pragma once
#include <array>
#include <functional>

#include "periconf/app/task_queue.h"
#include "periconf/product/light_features.h"
#include "periconf/product/task_codes.h"

// What the live-lighting decision reads from the main window each idle pass.
struct LiveLightingState {
  bool record_selected = false;
  bool window_visible = false;
  int page_id = 0;
  int connection = -1;
  int light_flags = 0;
};

// The main window's side of a pass.
class WorkerHost {
 public:
  virtual ~WorkerHost() = default;
  virtual void PollDevice() = 0;
  virtual LiveLightingState GetLiveLightingState() = 0;
  virtual void SendMusicFrame() = 0;
  virtual void SendScreenFrame() = 0;
  // Audio analysis set-up, done before the first music frame only: the
  // endpoint, its notification thread and the analysis thread cost memory
  // and wake-ups in every run that never shows the music mode.
  virtual void StartAudio() = 0;
  // Discovery and device view update.
  virtual void DiscoverDevices() = 0;
  // Checks the interfaces that arrived since the last pass; true when one
  // is a command collection.
  virtual bool CommandInterfaceArrived() = 0;
  virtual bool DevicePresent() = 0;
  virtual void EnableMainWindow(bool enable) = 0;
  virtual void CloseWaitDialog() = 0;
  virtual void Sleep(int milliseconds) = 0;
  // The system timer resolution of a pass; held only while a pass runs, so
  // the idle wait between passes leaves the machine its coarse timer.
  virtual void HoldFineTimer(bool hold) = 0;
};

class WorkerPass {
 public:
  using Routine = std::function<void()>;

  explicit WorkerPass(WorkerHost* host) : host_(host) {}

  // Codes without a routine still take their pass and do nothing.
  void SetRoutine(int code, Routine routine);
  // Window thread only.
  // A burst of device arrivals and removals needs one discovery after it,
  // not one per interface: a backlog would show a stale link for minutes.
  void PostTask(int code);
  TaskQueue& queue() { return queue_; }
  const TaskQueue& queue() const { return queue_; }

  void Run();

  static bool ClosesWaitDialog(int code);

 private:
  void RunIdle();
  void RunTask(int code);
  void StartOnce();

  WorkerHost* host_;
  TaskQueue queue_;
  std::array<Routine, task::kCodeLimit> routines_{};
  bool started_once_ = false;
  bool audio_started_ = false;
};
