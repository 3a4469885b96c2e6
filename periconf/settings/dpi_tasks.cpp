/*
 * Each send reads its rows, checks them, builds a frame and hands it to the device, returning at
 * the first problem so that no partly valid command goes out. The values come from the database
 * and not from parameters, so a change must be stored before its task runs. The reset reads no
 * rows and runs its callback whatever the transfer gave.
 */
#include "periconf/settings/dpi_tasks.h"

#include <optional>

#include "periconf/device/hid_device_manager.h"
#include "periconf/settings/dpi_settings.h"
#include "periconf/settings/dpi_table.h"
#include "periconf/settings/task_faults.h"

namespace {

// An empty optional counts as out of range, so one test covers a missing, a malformed and an
// out-of-bounds value.
bool InRange(const std::optional<int>& value, int low, int high) {
  return value && *value >= low && *value <= high;
}

std::uint8_t Byte(int value) { return static_cast<std::uint8_t>(value & 0xFF); }

}  // namespace

TaskResult SendReportRate(ConfigDatabase& db, int profile, int connection, HidDeviceManager& device) {
  const std::optional<int> rate = ReadIntSetting(db, profile, setting_key::kReportRate);
  if (!InRange(rate, 0, kReportRateMax)) return StoredValueFault(command::kReportRate, setting_key::kReportRate);
  CommandFrame frame;
  if (!BuildCommandFrame(connection, command::kReportRate, {Byte(*rate)}, &frame)) {
    return NoConnectionFault(command::kReportRate);
  }
  return device.SendCommand(&frame, true);
}

TaskResult SendAntishake(ConfigDatabase& db, int profile, HidDeviceManager& device) {
  const std::optional<int> time = ReadIntSetting(db, profile, setting_key::kAntishakeTime);
  if (!InRange(time, kDebounceMin, kDebounceMax)) {
    return StoredValueFault(command::kDebounce, setting_key::kAntishakeTime);
  }
  CommandFrame frame = BuildDebounceFrame(Byte(*time));
  return device.SendCommand(&frame, true);
}

TaskResult SendDpiStage(ConfigDatabase& db, int profile, int connection, HidDeviceManager& device) {
  const std::optional<int> stage = ReadIntSetting(db, profile, setting_key::kDpiIndex);
  if (!InRange(stage, 0, kStoredStageCount - 1)) return StoredValueFault(command::kDpi, setting_key::kDpiIndex);
  const std::optional<int> dpi = ReadIntSetting(db, profile, DpiValueKey(*stage));
  // Only presence is checked: DpiTableIndex turns a number outside the table into 0xFF, which is a
  // valid level to send.
  if (!dpi) return StoredValueFault(command::kDpi, DpiValueKey(*stage));
  const std::optional<int> rgb = ReadIntSetting(db, profile, DpiRgbKey(*stage));
  if (!rgb) return StoredValueFault(command::kDpi, DpiRgbKey(*stage));
  const std::optional<int> colorIndex = ReadIntSetting(db, profile, DpiColorIndexKey(*stage));
  if (!InRange(colorIndex, 0, 0xFF)) return StoredValueFault(command::kDpi, DpiColorIndexKey(*stage));
  // The colour has red in its low byte, so a stored 0x00FF8000 goes out as 00 80 FF.
  const std::uint8_t parameters[] = {
      Byte(*stage), Byte(*colorIndex), Byte(DpiTableIndex(*dpi)),
      Byte(*rgb), Byte(*rgb >> 8), Byte(*rgb >> 16),
  };
  CommandFrame frame;
  if (!BuildCommandFrame(connection, command::kDpi, parameters, sizeof parameters, &frame)) {
    return NoConnectionFault(command::kDpi);
  }
  return device.WriteRaw(frame);
}

TaskResult FactoryReset(int connection, HidDeviceManager& device, const std::function<void()>& reload_pages) {
  CommandFrame frame;
  const TaskResult result = BuildCommandFrame(connection, command::kFactoryReset, {}, &frame)
                                ? device.SendCommand(&frame, false)
                                : NoConnectionFault(command::kFactoryReset);
  // Runs after the result is saved, so a failed transfer still refreshes the pages. The test
  // matters because calling an empty std::function throws.
  if (reload_pages) reload_pages();
  return result;
}
