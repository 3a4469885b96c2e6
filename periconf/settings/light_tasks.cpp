/*
 * Builds lighting commands for the device from two sources. SendLightMode sends a mode's stored
 * record, while SendScreenColourFrame samples the screen at ScreenSamplePoints and sends the
 * colours through BuildLiveColourFrame, paced by a FrameThrottle the caller keeps between calls.
 */
#include "periconf/settings/light_tasks.h"

#include "periconf/device/hid_device_manager.h"
#include "periconf/settings/task_faults.h"
#include "periconf/storage/config_database.h"

namespace {

// Goes in the first parameter, where SendLightMode puts mode - 1.
constexpr std::uint8_t kLiveFrame = 11;

std::uint8_t Byte(int value) { return static_cast<std::uint8_t>(value & 0xFF); }

}  // namespace

TaskResult SendLightMode(ConfigDatabase& db, int profile, int mode, int connection, HidDeviceManager& device) {
  LightRecord record;
  if (!db.GetLight(profile, mode, &record)) {
    return StoredValueFault(command::kLighting, L"light mode " + std::to_wstring(mode));
  }
  // Split from the low byte up, so 0x8000FF goes out as red 255, green 0, blue 128.
  const int colour = record.color_value;
  CommandFrame frame;
  if (!BuildCommandFrame(connection, command::kLighting,
                         {Byte(record.mode - 1), Byte(record.brightness), Byte(record.speed), Byte(record.colorful),
                          Byte(record.direction), Byte(colour), Byte(colour >> 8), Byte(colour >> 16)},
                         &frame)) {
    return NoConnectionFault(command::kLighting);
  }
  return device.SendCommand(&frame, false);
}

// Zone z fills parameters 1 + 3z to 3 + 3z, so zone 2 has bytes 7, 8 and 9.
CommandFrame BuildLiveColourFrame(const ZoneColours& zones) {
  std::uint8_t parameters[1 + 3 * kLightZoneCount] = {kLiveFrame};
  for (int zone = 0; zone < kLightZoneCount; ++zone) {
    const std::uint32_t c = zones[zone];
    parameters[1 + 3 * zone] = Byte(c);
    parameters[2 + 3 * zone] = Byte(c >> 8);
    parameters[3 + 3 * zone] = Byte(c >> 16);
  }
  CommandFrame frame{};
  BuildCommandFrame(kCableForm, command::kLighting, parameters, sizeof parameters, &frame);
  return frame;
}

// Multiplies before dividing to lose less to rounding. On 1920 x 1080 the first point is (960,
// 216) and the last (1280, 864).
std::array<ScreenPoint, kLightZoneCount> ScreenSamplePoints(int w, int h) {
  return {{{w / 2, h / 5},
           {w / 3, 2 * h / 5},
           {2 * w / 3, 2 * h / 5},
           {w / 3, 3 * h / 5},
           {2 * w / 3, 3 * h / 5},
           {w / 3, 4 * h / 5},
           {2 * w / 3, 4 * h / 5}}};
}

bool FrameThrottle::Due(Clock::time_point now) {
  // A refused call leaves last_ alone, so frequent calls do not push the next frame back. With 100
  // ms, calls at 0, 60 and 100 pass, fail and pass.
  if (started_ && now - last_ < interval_) return false;
  started_ = true;
  last_ = now;
  return true;
}

bool SendScreenColourFrame(FrameThrottle& throttle, int width, int height, ScreenSampler& sampler,
                           const std::function<void(const ZoneColours&)>& preview, HidDeviceManager& device) {
  // The throttle comes first, so an attempt that then fails to sample still uses up its interval.
  if (!throttle.Due(FrameThrottle::Clock::now())) return false;
  if (width <= 0 || height <= 0) return false;
  ZoneColours colours{};
  if (!sampler.Sample(ScreenSamplePoints(width, height), &colours)) return false;
  if (preview) preview(colours);
  CommandFrame frame = BuildLiveColourFrame(colours);
  device.SendCommand(&frame, false);
  return true;
}
