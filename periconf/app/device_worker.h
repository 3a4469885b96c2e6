// The device worker and everything it owns: the worker thread and its pass,
// the task queue with the task table, the device link with the catalogue's
// items, the selected device's layout, and the page selection it resets.
// The window posts tasks and reads snapshots; the worker answers only
// through WorkerNotices. Every failed task leaves a line in the program's
// log in the data folder.
#pragma once
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "periconf/app/task_table.h"
#include "periconf/app/thread_basic.h"
#include "periconf/app/worker_notices.h"
#include "periconf/app/worker_pass.h"
#include "periconf/catalogue/device_catalogue.h"
#include "periconf/catalogue/device_layout.h"
#include "periconf/device/device_link.h"
#include "periconf/settings/light_tasks.h"

// The device list of the home page: one row per catalogued device.
std::vector<DeviceListRow> DeviceList(const DeviceCatalogue& catalogue);

// Where the worker finds the layouts and keeps the configuration database.
struct WorkerFolders {
  std::wstring layouts;  // ends with a separator
  std::wstring data;     // the database's folder
};

// What the live lighting of an idle pass needs from the window and the
// lighting page, set from the window thread; and the colours each live
// frame gave the zones, for the preview (notice::kLiveColours).
struct LiveLighting {
  std::atomic<bool> window_visible{false};
  std::atomic<int> page_id{0};
  std::atomic<int> light_flags{0};
  LatestValue<ZoneColours> colours;
};

// Optional work of the idle pass and of the first start-up task; plugged in
// by the lighting pages before the worker starts. The frames go to the
// worker's device.
struct LiveLightingSenders {
  std::function<void()> start_audio;
  std::function<void(HidDeviceManager& device)> music_frame;
  std::function<void(HidDeviceManager& device)> screen_frame;
};

class DeviceWorker final : private CThreadBasic, private WorkerHost, private DeviceSelectionHost {
 public:
  static constexpr int kPassIntervalMs = 33;

  // The process's device manager and configuration database.
  DeviceWorker(const DeviceCatalogue& catalogue, WorkerFolders folders);
  DeviceWorker(HidDeviceManager& manager, ConfigDatabase& db, const DeviceCatalogue& catalogue,
               WorkerFolders folders);
  // Stops the thread and waits for its end.
  ~DeviceWorker() override;

  // Before Start; the update tasks only, the table has the others.
  void SetRoutine(int code, WorkerPass::Routine routine) { pass_.SetRoutine(code, std::move(routine)); }
  void SetLiveLightingSenders(LiveLightingSenders senders) { senders_ = std::move(senders); }
  // How an arrived interface is recognised as a command collection; without
  // one, arrivals are left to the status poll.
  void SetCommandInterfaceCheck(CommandInterfaceCheck check) { command_check_ = std::move(check); }

  // False when running already, or when a stop timed out and its pass has
  // still not ended.
  bool Start() { return CThreadBasic::Start(kPassIntervalMs, true); }
  bool Stop(int timeout_ms) { return CThreadBasic::Stop(timeout_ms); }

  // Window thread.
  void PostTask(int code) { pass_.PostTask(code); }
  bool QueueEmpty() const { return pass_.queue().Empty(); }
  WorkerNotices& notices() { return notices_; }
  HidDeviceManager& manager() { return manager_; }
  DeviceLink& link() { return link_; }
  const DeviceLink& link() const { return link_; }
  PageSelection& selection() { return selection_; }
  LiveLighting& live() { return live_; }
  // Worker thread: the colours a live frame gave the zones; the window
  // hears of them when they changed.
  void ShowLiveColours(const ZoneColours& colours);
  // Whether a task is running (the window is disabled meanwhile).
  bool Busy() const { return busy_; }
  // The selected device's layout; empty before the first selection.
  std::shared_ptr<const DeviceLayout> Layout() const;

 private:
  // CThreadBasic
  void Run() override;

  // WorkerHost
  void PollDevice() override { link_.PollDevice(); }
  LiveLightingState GetLiveLightingState() override;
  void SendMusicFrame() override;
  void SendScreenFrame() override;
  void StartAudio() override;
  void DiscoverDevices() override { link_.Rediscover(); }
  bool CommandInterfaceArrived() override { return command_check_ && link_.TakeCommandArrival(command_check_); }
  bool DevicePresent() override { return link_.state().device_present; }
  void EnableMainWindow(bool enable) override;
  void CloseWaitDialog() override { notices_.Raise(notice::kCloseWaitDialog); }
  void Sleep(int milliseconds) override;
  void HoldFineTimer(bool hold) override;

  // DeviceSelectionHost
  void DeviceSelected(const CatalogueItem* item) override;

  void LogFailure(int code, const TaskResult& result);

  HidDeviceManager& manager_;
  ConfigDatabase& db_;
  WorkerFolders folders_;
  WorkerNotices notices_;
  WorkerPass pass_;
  DeviceLink link_;
  PageSelection selection_;
  TaskContext tasks_;
  LiveLighting live_;
  LiveLightingSenders senders_;
  CommandInterfaceCheck command_check_;
  std::atomic<bool> busy_{false};
  mutable std::mutex layout_lock_;
  std::shared_ptr<const DeviceLayout> layout_;
};
