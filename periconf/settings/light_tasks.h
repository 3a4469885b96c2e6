// Worker task 15 and the live colour frames of the screen-colour and music
// modes. Worker thread only.
#pragma once
#include <array>
#include <chrono>
#include <cstdint>
#include <functional>

#include "periconf/device/command_frame.h"
#include "periconf/product/light_features.h"
#include "periconf/product/task_result.h"

class ConfigDatabase;
class HidDeviceManager;

// COLORREF per light zone.
using ZoneColours = std::array<std::uint32_t, kLightZoneCount>;

// 0xFC with the stored record of (profile, mode): mode - 1, brightness,
// speed, preset, direction, red, green, blue. No reply. Nothing is sent
// without a record or a connection.
TaskResult SendLightMode(ConfigDatabase& db, int profile, int mode, int connection, HidDeviceManager& device);

// The live colour frame (cable form, P0 = 11): red, green, blue per zone.
CommandFrame BuildLiveColourFrame(const ZoneColours& zones);

struct ScreenPoint {
  int x = 0;
  int y = 0;
};
// Where zones 0..6 take their colour on a screen of `width` x `height`.
std::array<ScreenPoint, kLightZoneCount> ScreenSamplePoints(int width, int height);

// Reads the colours of screen points (COLORREF each).
class ScreenSampler {
 public:
  virtual ~ScreenSampler() = default;
  virtual bool Sample(const std::array<ScreenPoint, kLightZoneCount>& points, ZoneColours* colours) = 0;
};

// Lets a live frame through at most once per interval.
class FrameThrottle {
 public:
  using Clock = std::chrono::steady_clock;
  explicit FrameThrottle(std::chrono::milliseconds interval) : interval_(interval) {}
  // True, taking `now` as the last frame's time, when the interval has passed.
  bool Due(Clock::time_point now);

 private:
  std::chrono::milliseconds interval_;
  bool started_ = false;
  Clock::time_point last_{};
};

constexpr std::chrono::milliseconds kScreenFrameInterval{100};

// One screen-colour frame when the throttle lets it through and the screen
// size is known: samples the seven points, shows them with `preview`, sends
// the frame without reply. True when a frame was sent.
bool SendScreenColourFrame(FrameThrottle& throttle, int width, int height, ScreenSampler& sampler,
                           const std::function<void(const ZoneColours&)>& preview, HidDeviceManager& device);
