// The main window's side of a worker pass over a simulator rig: discovery
// goes to the rig's device link, pauses are only recorded. SimTasks gives
// the pass the worker's own task table over the rig and a database.
#pragma once
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "periconf/app/task_table.h"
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
  void HoldFineTimer(bool) override {}
  std::vector<int> sleeps;

 private:
  SimRig& rig_;
};

// The task table as the worker has it; the routines read `selection`, reload
// the pages through `reload` and pause through the host.
class SimTasks {
 public:
  SimTasks(SimRig& rig, ConfigDatabase& db, SimWorkerHost& host, std::function<void()> reload = [] {})
      : context_{db,
                 *rig.manager,
                 *rig.link,
                 selection,
                 [] { return std::shared_ptr<const DeviceLayout>(); },
                 std::move(reload),
                 [&host](int ms) { host.Sleep(ms); }} {}
  SimTasks(const SimTasks&) = delete;
  SimTasks& operator=(const SimTasks&) = delete;

  void InstallInto(WorkerPass* pass) {
    InstallTaskTable(DeviceTaskTable(context_), [this](int code, const TaskResult& r) { failures.push_back({code, r}); },
                     pass);
  }

  PageSelection selection;
  std::vector<std::pair<int, TaskResult>> failures;

 private:
  TaskContext context_;
};
