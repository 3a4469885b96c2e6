// The worker's update tasks 19 to 23 and what the settings page's update
// buttons ask of them. Built with the worker, before it starts.
//
// Settings page: button 136 (software) shows its message only while
// SoftwareStatus() is 0; button 137 (firmware) posts task 23 when
// HasLocalFirmwareUpdater(). Both statuses change on the worker thread,
// which then raises notice::kUpdateStatus.
#pragma once
#include <atomic>
#include <string>

#include "periconf/catalogue/device_catalogue.h"

class DeviceWorker;

struct UpdatePlaces {
  std::wstring app_folder;   // ends with a separator; holds "firmware\"
  // Ends with a separator; each download gets a new folder of its own
  // below it. Empty: nothing is downloaded.
  std::wstring update_root;
};

class UpdateActions {
 public:
  UpdateActions(DeviceWorker& worker, const SoftwareInfo& software, UpdatePlaces places);
  UpdateActions(const UpdateActions&) = delete;
  UpdateActions& operator=(const UpdateActions&) = delete;

  // 1 while a newer version is published, else 0 (the badge of 136 / 137).
  int SoftwareStatus() const { return software_status_; }
  int FirmwareStatus() const { return firmware_status_; }

  // Window thread. Whether the firmware updater of the selected device lies
  // in the program's "firmware" folder, for task 23 to start.
  bool HasLocalFirmwareUpdater() const;

 private:
  // Worker thread.
  void CheckSoftware();
  void CheckFirmware();
  void Install(bool firmware);
  void RunLocalFirmwareUpdater();
  std::wstring LocalFirmwareUpdater() const;
  void SetStatus(std::atomic<int>& status, int value);

  DeviceWorker& worker_;
  SoftwareInfo software_;
  UpdatePlaces places_;
  // Worker thread only: what the checks found, for the installs they post.
  std::wstring published_software_;
  std::wstring published_firmware_;
  std::wstring firmware_base_;
  std::wstring mouse_firmware_;  // the selected mouse's firmware version, as the server writes it
  std::atomic<int> software_status_{0};
  std::atomic<int> firmware_status_{0};
};
