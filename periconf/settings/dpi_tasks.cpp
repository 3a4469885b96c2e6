#include "periconf/settings/dpi_tasks.h"

#include <optional>

#include "periconf/device/hid_device_manager.h"
#include "periconf/settings/dpi_settings.h"
#include "periconf/settings/dpi_table.h"

namespace {

bool InRange(const std::optional<int>& value, int low, int high) {
  return value && *value >= low && *value <= high;
}

std::uint8_t Byte(int value) { return static_cast<std::uint8_t>(value & 0xFF); }

}  // namespace

bool SendReportRate(ConfigDatabase& db, int profile, int connection, HidDeviceManager& device) {
  const std::optional<int> rate = ReadIntSetting(db, profile, setting_key::kReportRate);
  if (!InRange(rate, 0, kReportRateMax)) return false;
  CommandFrame frame;
  if (!BuildCommandFrame(connection, command::kReportRate, {Byte(*rate)}, &frame)) return false;
  device.SendCommand(&frame, true);
  return true;
}

bool SendAntishake(ConfigDatabase& db, int profile, HidDeviceManager& device) {
  const std::optional<int> time = ReadIntSetting(db, profile, setting_key::kAntishakeTime);
  if (!InRange(time, kDebounceMin, kDebounceMax)) return false;
  CommandFrame frame = BuildDebounceFrame(Byte(*time));
  device.SendCommand(&frame, true);
  return true;
}

bool SendDpiStage(ConfigDatabase& db, int profile, int connection, HidDeviceManager& device) {
  const std::optional<int> stage = ReadIntSetting(db, profile, setting_key::kDpiIndex);
  if (!InRange(stage, 0, kStoredStageCount - 1)) return false;
  const std::optional<int> dpi = ReadIntSetting(db, profile, DpiValueKey(*stage));
  const std::optional<int> rgb = ReadIntSetting(db, profile, DpiRgbKey(*stage));
  const std::optional<int> colorIndex = ReadIntSetting(db, profile, DpiColorIndexKey(*stage));
  if (!dpi || !rgb || !InRange(colorIndex, 0, 0xFF)) return false;
  const std::uint8_t parameters[] = {
      Byte(*stage), Byte(*colorIndex), Byte(DpiTableIndex(*dpi)),
      Byte(*rgb), Byte(*rgb >> 8), Byte(*rgb >> 16),
  };
  CommandFrame frame;
  if (!BuildCommandFrame(connection, command::kDpi, parameters, sizeof parameters, &frame)) return false;
  device.WriteRaw(frame);
  return true;
}

bool FactoryReset(int connection, HidDeviceManager& device, const std::function<void()>& reload_pages) {
  CommandFrame frame;
  const bool built = BuildCommandFrame(connection, command::kFactoryReset, {}, &frame);
  if (built) device.SendCommand(&frame, false);
  if (reload_pages) reload_pages();
  return built;
}
