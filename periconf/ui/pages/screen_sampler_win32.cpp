#include "periconf/ui/pages/screen_sampler_win32.h"

#include "lumo/core/scoped_handles.h"

bool DesktopSampler::Sample(const std::array<ScreenPoint, kLightZoneCount>& points, ZoneColours* colours) {
  ScopedGetDC desktop(nullptr);
  if (!desktop.Get()) return false;
  for (int zone = 0; zone < kLightZoneCount; ++zone) {
    const COLORREF pixel = ::GetPixel(desktop.Get(), points[zone].x, points[zone].y);
    // A point the desktop cannot give (off screen, locked) stays dark.
    (*colours)[zone] = pixel == CLR_INVALID ? 0 : pixel;
  }
  return true;
}
