// The main window's side of a worker pass over a simulator rig: discovery
// goes to the rig's device link, pauses are only recorded.
#pragma once
#include <vector>

#include "periconf/app/worker_pass.h"
#include "tests/device/sim_fixture.h"

class SimWorkerHost : public WorkerHost {
 public:
  explicit SimWorkerHost(SimRig& rig) : rig_(rig) {}
  void PollDevice() override {}
  LiveLightingState GetLiveLightingState() override { return {}; }
  void SendMusicFrame() override {}
  void SendScreenFrame() override {}
  void StartAudio() override {}
  void DiscoverDevices() override { rig_.link->Rediscover(); }
  bool CommandInterfaceArrived() override { return false; }
  bool DevicePresent() override { return rig_.link->state().device_present; }
  void EnableMainWindow(bool) override {}
  void CloseWaitDialog() override {}
  void Sleep(int milliseconds) override { sleeps.push_back(milliseconds); }
  std::vector<int> sleeps;

 private:
  SimRig& rig_;
};
