// The light-zone preview: each zone an ellipse in its colour, nothing for a
// zone without a rectangle, indexes past the end ignored.
#include <gtest/gtest.h>

#include "lumo/controls/panel.h"
#include "lumo/device_controls/mouse_light.h"
#include "tests/lumo_controls/control_harness.h"
#include "tests/lumo_device_controls/pixel_count.h"

namespace {

const CRect kPreview(40, 20, 340, 380);
const CRect kZone0(100, 40, 160, 100);  // relative to the preview
const CRect kZone1(20, 200, 80, 240);

CRect OnWindow(const CRect& zone) {
  return CRect(kPreview.left + zone.left, kPreview.top + zone.top, kPreview.left + zone.right,
               kPreview.top + zone.bottom);
}

class MouseLightTest : public ::testing::Test {
 protected:
  void SetUp() override {
    page = new MPanel(h.Dialog().GetObjectFace(), 503, CRect(0, 0, 640, 400), 1);
    h.Manager().AddControl(page);
    light = dynamic_cast<MouseLight*>(page->CreateControl(L"MouseLight", 556, kPreview, L"", 1, 0));
    ASSERT_NE(light, nullptr);
    EXPECT_EQ(light->AddItem(0, kZone0), 0);
    EXPECT_EQ(light->AddItem(1, kZone1), 1);
    EXPECT_EQ(light->AddItem(2, CRect()), 2);
  }
  ControlHarness h;
  MPanel* page = nullptr;
  MouseLight* light = nullptr;
};

TEST_F(MouseLightTest, ZonesShowTheirColoursAsEllipses) {
  light->SetLightColor(0, RGB(0x10, 0xE0, 0x30));
  light->SetLightColor(1, RGB(0xF0, 0x20, 0x90));
  light->SetLightColor(2, RGB(0x33, 0x66, 0x99));
  const CRect zone0 = OnWindow(kZone0);
  const CPoint centre0 = zone0.CenterPoint();
  EXPECT_EQ(h.Rgb(centre0), 0x10E030u);
  EXPECT_EQ(h.Rgb(OnWindow(kZone1).CenterPoint()), 0xF02090u);
  // An ellipse, not its box: the box's corners keep the background.
  EXPECT_NE(h.Rgb(CPoint(zone0.left + 1, zone0.top + 1)), 0x10E030u);
  const int filled = CountPixels(h, zone0, 0x10E030);
  EXPECT_GT(filled, 60 * 60 * 70 / 100);
  EXPECT_LT(filled, 60 * 60 * 85 / 100);
  // The zone without a rectangle paints nothing anywhere.
  EXPECT_EQ(CountPixels(h, kPreview, 0x336699), 0);
  EXPECT_EQ(light->GetLightColor(2), static_cast<unsigned long>(RGB(0x33, 0x66, 0x99)));
}

// Live lighting recolours thirty times a second: the page around the
// preview must not be painted again with every frame.
TEST_F(MouseLightTest, ANewColourRepaintsItsZoneAlone) {
  const HWND window = h.Window();
  UpdateWindow(window);
  light->SetLightColor(1, RGB(0xF0, 0x20, 0x90));
  RECT update{};
  ASSERT_TRUE(GetUpdateRect(window, &update, FALSE));
  CRect zone1 = OnWindow(kZone1);
  zone1.InflateRect(1, 1);
  EXPECT_EQ(CRect(update), zone1);
  UpdateWindow(window);
  EXPECT_EQ(h.Rgb(OnWindow(kZone1).CenterPoint()), 0xF02090u);
  light->SetLightColor(1, RGB(0xF0, 0x20, 0x90));
  EXPECT_FALSE(GetUpdateRect(window, &update, FALSE)) << "the same colour again";
}

TEST_F(MouseLightTest, IndexesPastTheEndChangeNothing) {
  light->SetLightColor(3, 0x123456);
  light->SetLightColor(-1, 0x123456);
  EXPECT_EQ(light->GetLightColor(3), 0u);
  EXPECT_EQ(light->GetLightColor(-1), 0u);
  EXPECT_EQ(light->GetLightColor(0), 0u);
  EXPECT_EQ(light->DeleteAllItems(), 1);
  light->SetLightColor(0, 0x123456);
  EXPECT_EQ(light->GetLightColor(0), 0u);
}

}  // namespace
