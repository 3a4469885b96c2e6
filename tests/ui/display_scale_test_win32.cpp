// The real main window at the display scale at_display_scale started this
// program with (96, 120, 144 or 192 DPI): the window's size follows the
// scale while its layout stays in 96-DPI units, and real clicks at the
// scaled points reach the controls the tests name. With PERICONF_SHOTS set
// it leaves a picture of every page.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>

#include "lumo/core/display_scale.h"
#include "lumo/core/geometry.h"
#include "periconf/ui/window_ids.h"
#include "tests/ui/main_window_fixture_win32.h"

namespace {

int ExpectedDpi() {
  const char* dpi = std::getenv("PERICONF_EXPECT_DPI");
  return dpi ? std::atoi(dpi) : 96;
}

class DisplayScaleTest : public MainWindowTest {};

TEST_F(DisplayScaleTest, TheWindowTakesTheScaleItWasStartedAt) {
  EXPECT_EQ(ScaleOfWindow(w.hwnd()).dpi, ExpectedDpi());
}

TEST_F(DisplayScaleTest, TheWindowsSizeFollowsTheScaleAndItsLayoutDoesNot) {
  const int dpi = ExpectedDpi();
  RECT pixels{};
  ASSERT_TRUE(::GetClientRect(w.hwnd(), &pixels));
  EXPECT_EQ(pixels.right, MulDiv(1200, dpi, 96));
  EXPECT_EQ(pixels.bottom, MulDiv(720, dpi, 96));
  CRect units;
  ASSERT_TRUE(w.dialog().GetClientRect(units));
  EXPECT_EQ(units.Width(), 1200);
  EXPECT_EQ(units.Height(), 720);
}

TEST_F(DisplayScaleTest, ClicksAtScaledPointsReachTheControlsTheyName) {
  LinkByReceiver();
  struct {
    int tab;
    int page;
    const wchar_t* shot;
  } tabs[] = {{1, 501, L"buttons.bmp"}, {2, 53, L"macros.bmp"}, {3, 502, L"dpi.bmp"},
              {4, 503, L"lighting.bmp"}, {5, 504, L"settings.bmp"}};
  const int pages[] = {53, 501, 502, 503, 504};
  for (const auto& tab : tabs) {
    SCOPED_TRACE(tab.page);
    w.Click(w.TabCentre(control::kMouseStrip, tab.tab));
    for (int page : pages) EXPECT_EQ(w.Shown(page), page == tab.page) << page;
    w.Pump(300);
    SaveShot(w.hwnd(), tab.shot);
  }
  // The 250 Hz report rate of the DPI page, judged by the mouse's memory.
  w.Click(w.TabCentre(control::kMouseStrip, 3));
  w.ClickControl(526);
  ASSERT_TRUE(w.PumpUntilIdle());
  w.Pump(200);
  EXPECT_EQ(w.Memory()["profile1.report_rate"], "1");
  w.Click(w.TabCentre(control::kMouseStrip, 0));
  w.Pump(300);
  SaveShot(w.hwnd(), L"home.bmp");
}

}  // namespace
