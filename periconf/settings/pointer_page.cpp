/*
 * Computes what the page's rows show from one set of pointer settings, without touching Windows.
 */
#include "periconf/settings/pointer_page.h"

namespace {
constexpr unsigned kMostWheelLines = 20;
}  // namespace

PointerPageView PointerPageOf(const PointerSettings& settings) {
  PointerPageView view;
  view.speed = settings.speed;
  view.speed_position = settings.speed - 1;
  view.enhanced_precision = settings.mouse[2] == 1;
  // Must come before the cast: kWheelPageScroll would not fit an int.
  view.one_screen_per_notch = settings.wheel_lines > kMostWheelLines;
  view.wheel_lines = view.one_screen_per_notch ? 0 : static_cast<int>(settings.wheel_lines);
  view.double_click_ms = static_cast<int>(settings.double_click_ms);
  return view;
}
