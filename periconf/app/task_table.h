// The worker's task table: every task code it runs and the routine of
// periconf/settings (or of the device link) behind it, set up with the
// worker, before any window exists. Pages post codes; they never add
// routines. The update tasks 19 to 23 keep their own state and are added by
// UpdateActions.
//
//   4   select the listed device            13  send the selected button
//   5   battery, then reload the pages      14  send every button
//   6   keyboard keys and macros            15  send the lighting mode
//   7   keyboard lighting
//   10  factory reset, then reload          16  send the report rate
//   12  switch the on-board profile         17  send the debounce time
//   24  send the wake-up method             18  send the DPI stage
#pragma once
#include <array>
#include <atomic>
#include <functional>
#include <memory>

#include "periconf/app/worker_pass.h"
#include "periconf/catalogue/device_layout.h"
#include "periconf/product/task_codes.h"
#include "periconf/product/task_result.h"
#include "periconf/settings/command_sender.h"

class ConfigDatabase;
class DeviceLink;
class HidDeviceManager;

// Page state that device selection resets; the pages write it as whole
// integers on the window thread, the routines read it on the worker's.
struct PageSelection {
  std::atomic<int> current_profile{1};
  std::atomic<int> current_layer{0};
  std::atomic<int> selected_key{0};
};

// Everything the routines read and write. Each reads the connection, the
// device type and the page state when it runs, never earlier.
struct TaskContext {
  ConfigDatabase& db;
  HidDeviceManager& device;
  DeviceLink& link;
  const PageSelection& selection;
  // The selected device's layout; null before the first selection.
  std::function<std::shared_ptr<const DeviceLayout>()> layout;
  // Tells the window to load the stored settings into its pages.
  std::function<void()> reload_pages;
  Pause pause;
};

using TaskRoutine = std::function<TaskResult()>;
using TaskTable = std::array<TaskRoutine, task::kCodeLimit>;

// The routines of the table above; `context` must outlive them.
TaskTable DeviceTaskTable(const TaskContext& context);

using TaskFailure = std::function<void(int code, const TaskResult& result)>;
// Gives `pass` every routine of `table`; each failure also goes to `failed`.
void InstallTaskTable(const TaskTable& table, const TaskFailure& failed, WorkerPass* pass);
