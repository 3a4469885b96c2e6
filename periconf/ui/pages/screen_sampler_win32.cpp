#include "periconf/ui/pages/screen_sampler_win32.h"

bool DesktopSampler::Sample(const std::array<ScreenPoint, kLightZoneCount>& points, ZoneColours* colours) {
  if (!display_.Get()) display_.Reset(::CreateDCW(L"DISPLAY", nullptr, nullptr, nullptr));
  if (!display_.Get()) return false;
  for (int zone = 0; zone < kLightZoneCount; ++zone) {
    const COLORREF pixel = ::GetPixel(display_.Get(), points[zone].x, points[zone].y);
    // A point the display cannot give (off screen, locked) stays dark.
    (*colours)[zone] = pixel == CLR_INVALID ? 0 : pixel;
  }
  return true;
}
