/*
 * Ties the device link, the task queue and the window together on one worker thread. Each run of
 * the thread hands over to the pass, which calls back into this object for device polls, live
 * frames and the busy state. Results reach the window as notices, raised after the state they
 * announce has been stored. Selecting a device swaps the database and layout, resets the page
 * selection and queues the follow-up tasks.
 */
#include "periconf/app/device_worker.h"

#include "base/fine_timer.h"
#include "base/log_file.h"
#include "base/plain_sleep.h"
#include "periconf/app/task_trail.h"
#include "periconf/product/product.h"
#include "periconf/storage/config_database.h"

// Rows keep the catalogue's order, so row i describes catalogue device i.
std::vector<DeviceListRow> DeviceList(const DeviceCatalogue& catalogue) {
  std::vector<DeviceListRow> rows;
  for (const CatalogueDevice& device : catalogue.devices) rows.push_back({device.name, device.device_type});
  return rows;
}

DeviceWorker::DeviceWorker(const DeviceCatalogue& catalogue, WorkerFolders folders)
    : DeviceWorker(hidDeviceManager(), configDatabase(), catalogue, std::move(folders)) {}

DeviceWorker::DeviceWorker(HidDeviceManager& manager, ConfigDatabase& db, const DeviceCatalogue& catalogue,
                           WorkerFolders folders)
    : manager_(manager),
      db_(db),
      folders_(std::move(folders)),
      pass_(this),
      link_(manager, catalogue.items, DeviceList(catalogue), *this,
            [this] { notices_.Raise(notice::kLinkChanged); }),
      tasks_{db, manager, link_, selection_, [this] { return Layout(); },
             [this] { notices_.Raise(notice::kReloadPages); }, [](int ms) { PlainSleep(ms); }} {
  OpenProgramLog(folders_.data);
  for (const CatalogueEntry& entry : catalogue.entries) manager.AddCatalogueEntry(entry);
  // The routines keep a reference to tasks_, not a copy, so tasks_ has to stay a member that lives
  // as long as the pass can run.
  InstallTaskTable(DeviceTaskTable(tasks_), [this](int code, const TaskResult& r) { LogFailure(code, r); }, &pass_);
}

// Stop gives up after a second and returns false, so the loop repeats it for as long as the
// current pass takes; a task that never ends would block destruction here.
DeviceWorker::~DeviceWorker() {
  // The thread runs this object's passes: it must end before any member goes.
  while (!CThreadBasic::Stop(1000)) {
  }
}

// The lock covers only the copying of the pointer. A caller keeps its layout alive and unchanged
// even if another device is selected meanwhile.
std::shared_ptr<const DeviceLayout> DeviceWorker::Layout() const {
  std::lock_guard<std::mutex> hold(layout_lock_);
  return layout_;
}

void DeviceWorker::Run() { pass_.Run(); }

LiveLightingState DeviceWorker::GetLiveLightingState() {
  LiveLightingState state;
  // Record 0 is a valid selection; only a negative index means that none is selected.
  state.record_selected = link_.state().current_record >= 0;
  state.window_visible = live_.window_visible;
  state.page_id = live_.page_id;
  state.connection = link_.state().connection;
  state.light_flags = live_.light_flags;
  return state;
}

void DeviceWorker::SendMusicFrame() {
  // Calling an empty std::function throws, so a sender that was not plugged in is skipped.
  if (senders_.music_frame) senders_.music_frame(manager_);
}

void DeviceWorker::SendScreenFrame() {
  if (senders_.screen_frame) senders_.screen_frame(manager_);
}

void DeviceWorker::StartAudio() {
  if (senders_.start_audio) senders_.start_audio();
}

void DeviceWorker::ShowLiveColours(const ZoneColours& colours) {
  if (live_.colours.Put(colours)) notices_.Raise(notice::kLiveColours);
}

void DeviceWorker::EnableMainWindow(bool enable) {
  // Stored before the notice, so a window that reacts to it by asking Busy gets the new value.
  busy_ = !enable;
  notices_.Raise(notice::kBusyChanged);
}

void DeviceWorker::Sleep(int milliseconds) { PlainSleep(milliseconds); }

void DeviceWorker::HoldFineTimer(bool hold) {
  if (hold) {
    BeginFineTimer();
  } else {
    EndFineTimer();
  }
}

void DeviceWorker::DeviceSelected(const CatalogueItem* item) {
  // Closed even when no item was selected, so the previous device's database does not stay open;
  // the old layout, however, is kept in that case.
  db_.Close();
  if (item) {
    DeviceLayout read;
    // The file is read before the lock is taken, so the window thread does not wait on the disk in
    // Layout().
    ReadDeviceLayout(folders_.layouts + item->layout_name + L".xml", link_.state().device_type, &read);
    std::lock_guard<std::mutex> hold(layout_lock_);
    // A section the file leaves out keeps what the previous layout gave.
    auto layout = std::make_shared<DeviceLayout>(layout_ ? *layout_ : DeviceLayout());
    // These two are replaced unconditionally; the sections below only if the file supplied them. A
    // file with keys but no light section gives new keys beside the previous light.
    layout->function = read.function;
    layout->firmware = read.firmware;
    if (read.light) layout->light = read.light;
    if (read.mouse_image) layout->mouse_image = read.mouse_image;
    if (read.keys) layout->keys = read.keys;
    if (!read.keyboard_image.file.empty()) layout->keyboard_image = read.keyboard_image;
    if (!read.keyboard_keys.empty()) layout->keyboard_keys = read.keyboard_keys;
    if (!read.key_functions.empty()) layout->key_functions = read.key_functions;
    // Readers may still hold the old layout, so a finished copy replaces the pointer and the
    // shared object is never edited.
    layout_ = std::move(layout);
  }
  // A failure is only logged: the selection still completes, with its resets, tasks and notice.
  if (item && !db_.OpenForProduct(folders_.data, kDatabaseTitle)) {
    ProgramLog().Write("device selection: the configuration database did not open");
  }
  pass_.PostTask(task::kFirmwareCheck);
  // Reset before the notice goes out, so the window finds profile 1, layer 0 and key 0 when it
  // responds.
  selection_.current_profile = 1;
  selection_.current_layer = 0;
  selection_.selected_key = 0;
  pass_.PostTask(task::kReloadPages);
  notices_.Raise(notice::kDeviceSelected);
}

void DeviceWorker::LogFailure(int code, const TaskResult& result) {
  ProgramLog().Write(TaskFailureLine(code, link_.state().connection, result));
}
