/*
 * Keeps one wake-up method for all profiles and sends it through the receiver, with reading and
 * storing sharing one range check so that 0 can stand for no usable value.
 */
#include "periconf/settings/wake_up.h"

#include <optional>

#include "periconf/device/command_frame.h"
#include "periconf/device/hid_device_manager.h"
#include "periconf/settings/dpi_settings.h"
#include "periconf/settings/task_faults.h"

namespace {
constexpr wchar_t kWakeUpKey[] = L"wakeupmethod";
// The method is global; it lives with the first profile.
constexpr int kWakeUpProfile = 1;

bool IsMethod(int method) { return method >= kWakeUpMethodFirst && method <= kWakeUpMethodLast; }
}  // namespace

int ReadWakeUpMethod(ConfigDatabase& db) {
  const std::optional<int> method = ReadIntSetting(db, kWakeUpProfile, kWakeUpKey);
  return method && IsMethod(*method) ? *method : 0;
}

bool StoreWakeUpMethod(ConfigDatabase& db, int method) {
  return IsMethod(method) && StoreIntSetting(db, kWakeUpProfile, kWakeUpKey, method);
}

TaskResult SendWakeUpMethod(ConfigDatabase& db, int connection, HidDeviceManager& device) {
  // Tested before the database is read, so a wrong connection is reported even when the stored
  // value is bad too.
  if (connection != 1 && connection != 2) {
    return TaskFailed(TaskFault::kDevice, command::kWakeUp, "needs the receiver");
  }
  const int method = ReadWakeUpMethod(db);
  if (method == 0) return StoredValueFault(command::kWakeUp, kWakeUpKey);
  CommandFrame frame;
  // Methods count from 1 but the frame's byte from 0: method 2 is sent as 1.
  BuildCommandFrame(connection, command::kWakeUp, {static_cast<std::uint8_t>(method - 1)}, &frame);
  return device.SendCommand(&frame, true);
}
