// The screen as the screen-colour mode sees it: pixels of the display.
#pragma once
#include "lumo/core/scoped_handles.h"
#include "periconf/settings/light_tasks.h"

class DesktopSampler : public ScreenSampler {
 public:
  // Reads the points from the display (worker thread: one caller at a time).
  bool Sample(const std::array<ScreenPoint, kLightZoneCount>& points, ZoneColours* colours) override;

 private:
  // Kept from the first frame on: under Wine a screen DC fetched and released
  // every frame costs as much again as reading the pixels.
  ScopedDC display_;
};
