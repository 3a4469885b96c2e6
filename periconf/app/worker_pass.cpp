#include "periconf/app/worker_pass.h"

void WorkerPass::SetRoutine(int code, Routine routine) {
  if (code >= 0 && code < task::kCodeLimit) routines_[code] = std::move(routine);
}

bool WorkerPass::ClosesWaitDialog(int code) {
  switch (code) {
    case task::kKeyboardKeys:
    case task::kKeyboardLighting:
    case task::kFactoryReset:
    case task::kSwitchProfile:
    case task::kSendButton:
    case task::kSendAllButtons:
    case task::kSendLighting:
    case task::kSendReportRate:
    case task::kSendDebounce:
    case task::kSendDpi:
      return true;
    default:
      return false;
  }
}

namespace {

class FineTimerHold {
 public:
  explicit FineTimerHold(WorkerHost* host) : host_(host) { host_->HoldFineTimer(true); }
  ~FineTimerHold() { host_->HoldFineTimer(false); }
  FineTimerHold(const FineTimerHold&) = delete;
  FineTimerHold& operator=(const FineTimerHold&) = delete;

 private:
  WorkerHost* host_;
};

}  // namespace

void WorkerPass::Run() {
  const FineTimerHold fine(host_);
  // An arrival is opened here, on the worker: opening an interface can wait
  // on its driver, which the window must never do.
  if (host_->CommandInterfaceArrived()) queue_.PushUnlessWaiting(task::kStartup);
  int code = 0;
  if (!queue_.Front(&code)) {
    RunIdle();
    return;
  }
  RunTask(code);
}

void WorkerPass::PostTask(int code) {
  if (code == task::kStartup || code == task::kDiscover) {
    queue_.PushUnlessWaiting(code);
  } else {
    queue_.Push(code);
  }
}

void WorkerPass::RunIdle() {
  host_->PollDevice();
  LiveLightingState live = host_->GetLiveLightingState();
  if (!live.record_selected || !live.window_visible || live.page_id != kLightingPageId ||
      live.connection != 0) {
    return;
  }
  if (live.light_flags & kLightFeatureMusic) {
    if (!audio_started_) {
      audio_started_ = true;
      host_->StartAudio();
    }
    host_->SendMusicFrame();
  } else if (live.light_flags & kLightFeatureScreen) {
    host_->SendScreenFrame();
  }
}

void WorkerPass::RunTask(int code) {
  if (code == task::kStartup) {
    // Give a device that has just arrived time to finish enumerating.
    host_->Sleep(1000);
    StartOnce();
    host_->DiscoverDevices();
  } else if (code == task::kDiscover) {
    host_->DiscoverDevices();
  }
  if (!host_->DevicePresent()) {
    queue_.PopFront();
    return;
  }
  // A version check waits on the network and only sets a badge: the
  // window stays usable meanwhile, also when no server answers.
  const bool quiet = code == task::kSoftwareCheck || code == task::kFirmwareCheck;
  if (!quiet) host_->EnableMainWindow(false);
  if (code >= 0 && code < task::kCodeLimit && routines_[code]) routines_[code]();
  if (ClosesWaitDialog(code)) {
    host_->CloseWaitDialog();
    host_->Sleep(100);
  }
  if (!quiet) host_->EnableMainWindow(true);
  queue_.PopFront();
}

void WorkerPass::StartOnce() {
  if (started_once_) return;
  started_once_ = true;
  host_->DiscoverDevices();
}
