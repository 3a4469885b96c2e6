// Labels, coloured areas and pictures as they land in the window's back
// buffer, and the animated GIF's frames.
#include <gtest/gtest.h>

#include "lumo/controls/area.h"
#include "lumo/controls/gif_picture.h"
#include "lumo/controls/picture.h"
#include "lumo/controls/text.h"
#include "tests/lumo_controls/control_harness.h"

namespace {

// Each test creates controls through a ControlHarness, sets them up, then reads pixels back with
// Rgb, which gives 0xRRGGBB, or asks the control for its state. The picture test takes points on
// both sides of an edge, so a wrong position or size shows as a wrong colour. The GIF test instead
// lets the window's timer run while it pumps messages.
class PicturesTest : public ::testing::Test {
 protected:
  ControlHarness h;
};

TEST_F(PicturesTest, NaturalSizePictureIsPlacedByItsAlignment) {
  // The control is 100 by 50 and the image 20 by 20, so centring gives (100 - 20) / 2 = 40 and (50
  // - 20) / 2 = 15; right and bottom give 80 and 30.
  const struct {
    unsigned h_align;
    unsigned v_align;
    CPoint top_left;
  } cases[] = {{1, 4, {40, 15}}, {0, 0, {0, 0}}, {2, 8, {80, 30}}};
  const std::wstring image = MakeStrip(L"square.png", 20, 20, {0x11AA55});
  for (const auto& c : cases) {
    h.Manager().ClearAllControls();
    auto* picture = h.Create<MPicture>(L"MPicture", 5, CRect(200, 200, 300, 250));
    ASSERT_EQ(picture->SetImage(image.c_str(), 1), 1);
    picture->SetAlignment(c.h_align, c.v_align);
    const CPoint corner(200 + c.top_left.x, 200 + c.top_left.y);
    EXPECT_EQ(h.Rgb(corner), 0x11AA55u) << c.h_align << "/" << c.v_align;
    EXPECT_EQ(h.Rgb(CPoint(corner.x + 19, corner.y + 19)), 0x11AA55u);
    EXPECT_NE(h.Rgb(CPoint(corner.x + 20, corner.y + 20)), 0x11AA55u);
  }
  auto* missing = h.Create<MPicture>(L"MPicture", 6, CRect(0, 0, 10, 10));
  EXPECT_EQ(missing->SetImage(L"no-such-picture.png", 1), 0);
  EXPECT_FALSE(missing->HasPicture());
}

TEST_F(PicturesTest, AreaFadesFromItsColourToTheBackground) {
  auto* area = h.Create<CArea>(L"CArea", 5, CRect(100, 100, 200, 200));
  // RGB builds a COLORREF with red in the low byte, whereas Rgb returns red in bits 16 to 23,
  // hence the shift below.
  area->SetTransparent(0, 100, RGB(0xFF, 0x00, 0x00));
  const unsigned background = h.Rgb(CPoint(300, 300));
  EXPECT_GE(h.Rgb(CPoint(150, 100)) >> 16, 0xF0u) << "(nearly) opaque red at the top";
  EXPECT_EQ(h.Rgb(CPoint(150, 199)), background) << "the bare background at the bottom";
  area->SetTransparent(0, 0, RGB(0x00, 0x00, 0xFF));
  area->SetFrame(1, Gdiplus::Color(0xFF00FF00), 0);
  EXPECT_EQ(h.Rgb(CPoint(100, 150)), 0x00FF00u) << "frame";
  EXPECT_EQ(h.Rgb(CPoint(150, 150)) & 0xFF, 0xFEu) << "fill";
}

TEST_F(PicturesTest, LabelKeepsTheFirstBackColourWhileItsBackStaysOn) {
  auto* label = h.Create<MText>(L"MText", 5, CRect(100, 100, 300, 130), L"");
  label->EnableTextBack(1, Gdiplus::Color(0xFF336699));
  label->EnableTextBack(1, Gdiplus::Color(0xFF993366));
  EXPECT_EQ(h.Rgb(CPoint(150, 115)), 0x336699u);
  label->EnableTextBack(0, Gdiplus::Color(0xFF993366));
  EXPECT_NE(h.Rgb(CPoint(150, 115)), 0x336699u);
}

TEST_F(PicturesTest, RunningGifAdvancesAFrameEveryFifthTickAndWraps) {
  auto* gif = h.Create<CGifPicture>(L"CGifPicture", 5, CRect(100, 100, 160, 160));
  gif->SetImage(L"loading.gif", 0);
  const int frames = gif->GetFrameCount();
  ASSERT_GT(frames, 1);
  h.Manager().AddMTimer(gif);
  // Starting on the last frame lets a single advance show the wrap. With only one frame the last
  // would also be frame 0 and the check below would prove nothing.
  EXPECT_EQ(gif->SetRunState(1, frames - 1), 1);
  h.Dialog().SetMTimer(10);
  // The loop is bounded, so a GIF that never advances fails the check instead of hanging the test.
  for (int i = 0; i < 100 && gif->GetCurrentFrame() == frames - 1; ++i) h.Pump(5);
  EXPECT_EQ(gif->GetCurrentFrame(), 0) << "after the last frame comes the first";

  gif->SetRunState(0, 0);
  h.Pump(100);
  EXPECT_EQ(gif->GetCurrentFrame(), 0) << "stopped";
  auto* still = h.Create<CGifPicture>(L"CGifPicture", 6, CRect(200, 100, 220, 120));
  still->SetImage(MakeStrip(L"still.png", 8, 8, {0x202020}).c_str(), 0);
  EXPECT_EQ(still->SetRunState(1, 0), 0) << "a still image does not run";
}

}  // namespace
