// What the DPI page's pointer rows show of the Windows values.
#include <gtest/gtest.h>

#include "periconf/settings/pointer_page.h"

namespace {

TEST(PointerPageTest, RowsFollowTheWindowsValues) {
  struct Case {
    const char* name;
    PointerSettings settings;
    int speed_position;
    bool precision;
    int wheel_lines;
    bool one_screen;
  };
  // Speeds 1 to 20 map to slider positions 0 to 19. Precision counts as enhanced only if the third
  // acceleration number is exactly 1; 2 does not qualify. The slider ends at 20 lines, so 21 is
  // shown like the page scroll value, as one screen with 0 lines, while a real 0 leaves one screen
  // off.
  const Case cases[] = {
      {"defaults", {10, {6, 10, 1}, 3, 500}, 9, true, 3, false},
      {"slowest, no acceleration", {1, {0, 0, 0}, 0, 200}, 0, false, 0, false},
      {"acceleration 2 is not enhanced precision", {20, {6, 10, 2}, 20, 900}, 19, false, 20, false},
      {"more lines than the slider", {10, {0, 0, 1}, 21, 500}, 9, true, 0, true},
      {"one screen per notch", {10, {0, 0, 1}, kWheelPageScroll, 500}, 9, true, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const PointerPageView view = PointerPageOf(c.settings);
    EXPECT_EQ(view.speed_position, c.speed_position);
    EXPECT_EQ(view.speed, c.settings.speed);
    EXPECT_EQ(view.enhanced_precision, c.precision);
    EXPECT_EQ(view.wheel_lines, c.wheel_lines);
    EXPECT_EQ(view.one_screen_per_notch, c.one_screen);
    EXPECT_EQ(view.double_click_ms, static_cast<int>(c.settings.double_click_ms));
  }
}

}  // namespace
