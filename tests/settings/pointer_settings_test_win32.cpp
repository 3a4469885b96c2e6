// The pointer rows change the system's values. The fixture puts back what
// the machine had, so running the tests leaves no trace on it.
#include <gtest/gtest.h>
#include <windows.h>

#include "periconf/settings/pointer_settings_win32.h"
#include "tests/settings/pointer_settings_guard_win32.h"

namespace {

// Changes the live pointer settings of Windows through the page's handlers, reads them back with
// Now and checks what PointerPageOf makes of them. The guard is built before a test body and
// destroyed after it, so the old values return even when an assertion ends the test early.
class PointerSettingsTest : public testing::Test {
 protected:
  // A fatal failure here keeps the test body from running, so nothing is changed when the old
  // values could not be read.
  void SetUp() override { ASSERT_TRUE(guard_.ok()); }

  static PointerSettings Now() {
    PointerSettings now;
    EXPECT_TRUE(ReadPointerSettings(&now));
    return now;
  }

  PointerSettingsGuard guard_;
};

TEST_F(PointerSettingsTest, SpeedIsThePositionPlusOne) {
  for (int position : {0, 4, 19}) {
    ASSERT_TRUE(OnPointerSpeed(position));
    EXPECT_EQ(Now().speed, position + 1);
    EXPECT_EQ(PointerPageOf(Now()).speed_position, position);
  }
}

TEST_F(PointerSettingsTest, PrecisionSetsOnlyTheAcceleration) {
  // The second true switches on from a known off state, whatever the machine had at first.
  for (bool checked : {true, false, true}) {
    const PointerSettings before = Now();
    ASSERT_TRUE(OnPointerPrecision(checked));
    const PointerSettings after = Now();
    EXPECT_EQ(after.mouse[2], checked ? 1 : 0);
    EXPECT_EQ(after.mouse[0], before.mouse[0]);
    EXPECT_EQ(after.mouse[1], before.mouse[1]);
    EXPECT_EQ(PointerPageOf(after).enhanced_precision, checked);
  }
}

TEST_F(PointerSettingsTest, WheelLinesAndOneScreenPerNotch) {
  ASSERT_TRUE(OnWheelLines(7));
  EXPECT_EQ(Now().wheel_lines, 7u);
  EXPECT_EQ(OnWheelPage(true), 0);
  EXPECT_EQ(Now().wheel_lines, kWheelPageScroll);
  EXPECT_TRUE(PointerPageOf(Now()).one_screen_per_notch);
  // Leaving page scrolling gives 3 lines, not the 7 set before it.
  EXPECT_EQ(OnWheelPage(false), 3);
  EXPECT_EQ(Now().wheel_lines, 3u);
  EXPECT_FALSE(PointerPageOf(Now()).one_screen_per_notch);
}

TEST_F(PointerSettingsTest, DoubleClickTimeInMilliseconds) {
  for (int ms : {200, 700, 900}) {
    ASSERT_TRUE(OnDoubleClickTime(ms));
    EXPECT_EQ(Now().double_click_ms, static_cast<unsigned>(ms));
  }
}

}  // namespace
