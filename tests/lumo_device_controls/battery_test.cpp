// The battery gauge: fill cut to the level, the percentage, the charging
// icon, and a repaint only for a new level.
#include <gtest/gtest.h>

#include "lumo/device_controls/battery_ctrl.h"
#include "tests/lumo_controls/control_harness.h"
#include "tests/lumo_device_controls/pixel_count.h"

namespace {

const CRect kGauge(20, 20, 120, 48);
constexpr int kFrameWidth = 40;
// Test images of one colour each (opaque, so a pixel tells which was drawn).
constexpr unsigned kFrame = 0x2040C0;
constexpr unsigned kFill = 0x20C040;
constexpr unsigned kCharge = 0xC02040;
constexpr unsigned kText = 0xFF00FF;

class BatteryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gauge = h.Create<BatteryCtrl>(L"BatteryCtrl", 47, kGauge);
    ASSERT_NE(gauge, nullptr);
    ASSERT_TRUE(gauge->SetImage(MakeStrip(L"battery_frame.png", kFrameWidth, 28, {kFrame}).c_str(), 1));
    const std::wstring fill = MakeStrip(L"battery_fill.png", kFrameWidth, 28, {kFill});
    const std::wstring charge = MakeStrip(L"battery_charge.png", 10, 10, {kCharge});
    EXPECT_EQ(gauge->SetBatteryIcon(fill.c_str(), charge.c_str()), 1);
    gauge->SetTextColor(Gdiplus::Color(0xFF000000 | kText));
  }
  // Top row of the frame (clear of the text) at x pixels from the left.
  unsigned Top(int x) { return h.Rgb(CPoint(kGauge.left + x, kGauge.top + 1)); }
  int TextPixels() { return CountPixels(h, CRect(kGauge.left, kGauge.top, kGauge.left + kFrameWidth, kGauge.bottom), kText); }
  unsigned Beside() { return h.Rgb(CPoint(kGauge.left + kFrameWidth + BatteryCtrl::kChargeGap + 5, kGauge.top + 14)); }

  ControlHarness h;
  BatteryCtrl* gauge = nullptr;
};

TEST_F(BatteryTest, FillFollowsTheLevelWithThePercentageOrTheChargingIconBeside) {
  const unsigned background = h.Rgb(CPoint(kGauge.right + 5, kGauge.top + 14));
  EXPECT_EQ(gauge->GetLevel(), 100) << "full until told otherwise";
  const struct {
    int level;
    int charging;
    int filled;  // columns of fill from the left
    bool text;
    bool icon;
  } cases[] = {
      {50, 0, 20, true, false},
      {100, 0, 40, true, false},
      {0, 0, 0, false, false},
      {80, 1, 0, false, true},  // charging shows no fill and no number
  };
  for (const auto& c : cases) {
    gauge->SetBatteryInfo(c.level, c.charging);
    SCOPED_TRACE(testing::Message() << "level " << c.level << ", charging " << c.charging);
    if (c.filled > 0) {
      EXPECT_EQ(Top(c.filled - 1), kFill);
    }
    if (c.filled < kFrameWidth) {
      EXPECT_EQ(Top(c.filled), kFrame);
    }
    EXPECT_EQ(TextPixels() > 0, c.text);
    EXPECT_EQ(Beside(), c.icon ? kCharge : background);
  }
}

TEST_F(BatteryTest, ANewLevelIsShownAndAnUnchangedOneAsksForNoRepaint) {
  gauge->SetBatteryInfo(30, 0);
  h.Pump();
  EXPECT_EQ(Top(11), kFill);
  EXPECT_EQ(Top(12), kFrame);
  ASSERT_EQ(gauge->GetUpdate(), 1) << "painted";
  gauge->SetBatteryInfo(30, 0);
  EXPECT_EQ(gauge->GetUpdate(), 1);
  gauge->SetBatteryInfo(30, 1);
  EXPECT_EQ(gauge->GetUpdate(), 0);
}

}  // namespace
