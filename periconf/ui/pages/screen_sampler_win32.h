// The screen as the screen-colour mode sees it: pixels of the desktop.
#pragma once
#include "periconf/settings/light_tasks.h"

class DesktopSampler : public ScreenSampler {
 public:
  // Reads the points from the desktop device context (any thread).
  bool Sample(const std::array<ScreenPoint, kLightZoneCount>& points, ZoneColours* colours) override;
};
