// Task codes posted to the device worker.
#pragma once

namespace task {
enum : int {
  kStartup = 2,
  kDiscover = 3,
  kSelectDevice = 4,
  kReloadPages = 5,
  kKeyboardKeys = 6,
  kKeyboardLighting = 7,
  kFactoryReset = 10,
  kSwitchProfile = 12,
  kSendButton = 13,
  kSendAllButtons = 14,
  kSendLighting = 15,
  kSendReportRate = 16,
  kSendDebounce = 17,
  kSendDpi = 18,
  kSoftwareCheck = 19,
  kFirmwareCheck = 20,
  kSoftwareDownload = 21,
  kFirmwareDownload = 22,
  kLocalFirmwareUpdate = 23,
  // The wake-up method goes through the worker like every other transfer.
  kSendWakeUp = 24,
  kCodeLimit = 25,
};
}  // namespace task
