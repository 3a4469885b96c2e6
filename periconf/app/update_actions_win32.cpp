/*
 * Looks for newer software and mouse firmware and hands control to an installer or a local
 * updater. The constructor registers one routine per task on the worker. A check stores its
 * findings in members and posts the matching download task, whose Install reads them, so the check
 * has to come first. Once another program has started, this process exits; otherwise the worker
 * carries on.
 */
#include "periconf/app/update_actions_win32.h"

#include <windows.h>

#include "base/file_path.h"
#include "base/log_file.h"
#include "base/plain_sleep.h"
#include "base/utf8_text.h"
#include "periconf/app/device_worker.h"
#include "periconf/product/task_codes.h"
#include "periconf/update/update_run_folder_win32.h"
#include "periconf/update/update_tasks_win32.h"
#include "periconf/update/version_check.h"

namespace {

// The updater needs the mouse to itself; it gets this long to start.
constexpr int kUpdaterStartPauseMs = 2000;

// There is no default label, so a compiler can warn when an enumerator is added without a name.
const char* OutcomeName(InstallOutcome outcome) {
  switch (outcome) {
    case InstallOutcome::kStarted:
      return "installer started";
    case InstallOutcome::kNoArchive:
      return "archive not downloaded";
    case InstallOutcome::kNoProgram:
      return "no program in the archive";
    case InstallOutcome::kNotTrusted:
      return "signature not trusted";
    case InstallOutcome::kNotTheUpdate:
      return "program not the published version";
    case InstallOutcome::kNotStarted:
      return "installer not started";
  }
  return "?";
}

// One line per decision of a check: what is published, or nothing newer.
void LogCheck(const char* what, const std::wstring& published) {
  ProgramLog().Write(std::string(what) + " update check: " +
                     (published.empty() ? std::string("nothing newer") : "version " + Utf8FromWide(published)));
}

}  // namespace

// The routines capture `this`, so the object has to live for as long as the worker can run them.
UpdateActions::UpdateActions(DeviceWorker& worker, const SoftwareInfo& software, UpdatePlaces places)
    : worker_(worker), software_(software), places_(std::move(places)) {
  worker_.SetRoutine(task::kSoftwareCheck, [this] { CheckSoftware(); });
  worker_.SetRoutine(task::kFirmwareCheck, [this] { CheckFirmware(); });
  worker_.SetRoutine(task::kSoftwareDownload, [this] { Install(false); });
  worker_.SetRoutine(task::kFirmwareDownload, [this] { Install(true); });
  worker_.SetRoutine(task::kLocalFirmwareUpdate, [this] { RunLocalFirmwareUpdater(); });
}

bool UpdateActions::HasLocalFirmwareUpdater() const { return FileExists(LocalFirmwareUpdater()); }

void UpdateActions::CheckSoftware() {
  // Once per run: an installer started last time has ended by now.
  RemoveEndedRuns(places_.update_root);
  published_software_ = CheckSoftwareUpdate(software_.upgrade, software_.version);
  LogCheck("software", published_software_);
  if (published_software_.empty()) return;
  worker_.PostTask(task::kSoftwareDownload);
  SetStatus(software_status_, 1);
}

void UpdateActions::CheckFirmware() {
  // A new selection starts without the previous mouse's badge.
  SetStatus(firmware_status_, 0);
  auto layout = worker_.Layout();
  // Without a layout the address becomes empty, so the previous mouse's address is not carried
  // over to this one.
  firmware_base_ = layout ? layout->firmware.url : std::wstring();
  unsigned short release = 0;
  worker_.manager().GetReleaseNumber(worker_.link().state().current_record, &release);
  // Kept for Install, which passes it on as the installed version when the download task runs
  // later.
  mouse_firmware_ = std::to_wstring(FirmwareDeviceVersion(release));
  published_firmware_ = CheckFirmwareUpdate(firmware_base_, release);
  LogCheck("firmware", published_firmware_);
  if (published_firmware_.empty()) return;
  SetStatus(firmware_status_, 1);
  worker_.PostTask(task::kFirmwareDownload);
}

// The flag picks kind, address, published version and installed version together, because all four
// must describe the same product.
void UpdateActions::Install(bool firmware) {
  InstallRequest request;
  request.kind = firmware ? UpdateKind::kFirmware : UpdateKind::kSoftware;
  request.base = firmware ? firmware_base_ : software_.upgrade;
  request.version = firmware ? published_firmware_ : published_software_;
  request.installed = firmware ? mouse_firmware_ : software_.version;
  request.runs_root = places_.update_root;
  request.publisher = {software_.publisher, software_.publisher_key};
  // The started installer replaces this program: it ends at once. Anything
  // short of a start keeps it running, with nothing shown.
  const InstallOutcome outcome = InstallUpdate(request);
  // The outcome is logged before the exit because ExitProcess does not return.
  ProgramLog().Write(std::string(firmware ? "firmware" : "software") + " update: " + OutcomeName(outcome));
  if (outcome == InstallOutcome::kStarted) ExitProcess(0);
}

std::wstring UpdateActions::LocalFirmwareUpdater() const {
  auto layout = worker_.Layout();
  if (!layout || layout->firmware.file.empty()) return {};
  return places_.app_folder + L"firmware\\" + layout->firmware.file;
}

void UpdateActions::RunLocalFirmwareUpdater() {
  const std::wstring path = LocalFirmwareUpdater();
  // Looked up again here, since the selection or the file may have changed between the window's
  // query and this task.
  if (!FileExists(path)) return;
  // The mouse is released before the updater starts, because the updater needs it to itself. If
  // the start fails, Rediscover at the end has to find the mouse again.
  worker_.manager().CloseAll();
  // Quoted: unquoted, a path with spaces would start "C:\Program.exe" first.
  std::wstring command = L"\"" + path + L"\"";
  // CreateProcessW may write to its command line, which is why `command` is a modifiable string
  // and not a literal.
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  PROCESS_INFORMATION process{};
  // Started: the updater has the mouse; the process's end closes the handles.
  if (CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process)) {
    ProgramLog().Write("local firmware updater started");
    ExitProcess(0);
  }
  ProgramLog().Write("local firmware updater not started: system error " + std::to_string(GetLastError()));
  PlainSleep(kUpdaterStartPauseMs);
  worker_.link().Rediscover();
}

// The exchange returns the old value, so only a real change raises the notice: 0 to 1 wakes the
// window, a second 1 does not.
void UpdateActions::SetStatus(std::atomic<int>& status, int value) {
  if (status.exchange(value) != value) worker_.notices().Raise(notice::kUpdateStatus);
}
