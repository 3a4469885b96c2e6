// Text measurement, GDI text drawing and item placement.
#include "tests/lumo_render/render_fixture.h"

namespace {

// Checks text sizes against each other and against the font's own line height, item placement
// against worked positions, and GDI drawing by counting lit pixels inside and outside the box. The
// tests that use text take the embedded font from the fixture and stop if it cannot be loaded.
class TextTest : public EmbeddedFontTest {};

TEST_F(TextTest, OneLineBoundsFollowTheTextAndTheLineHeight) {
  auto font = Font();
  ASSERT_TRUE(font);
  const SIZE narrow = MRender::GetTextBounds(*font, L"iiii");
  const SIZE wide = MRender::GetTextBounds(*font, L"WWWW");
  const SIZE twice = MRender::GetTextBounds(*font, L"WWWWWWWW");
  EXPECT_GT(narrow.cx, 0);
  EXPECT_GT(wide.cx, 2 * narrow.cx);
  EXPECT_NEAR(twice.cx, 2 * wide.cx, 6);
  const float line = font->GetHeight(96.0f);
  // A whole line height gets 1 added, a fractional one 4 before the cut to an integer: 24.0 gives
  // 25, 24.5 gives 28.
  const int expectedHeight = static_cast<int>(line + (line == static_cast<int>(line) ? 1 : 4));
  EXPECT_EQ(wide.cy, expectedHeight);
  EXPECT_EQ(narrow.cy, wide.cy);
  EXPECT_EQ(MRender::GetTextBounds(*font, L"").cx, 0);
  EXPECT_GT(MRender::GetTextBounds(*Font(36), L"WWWW").cx, wide.cx * 3 / 2);
}

TEST_F(TextTest, BoundsInABoxWrapToItsWidth) {
  auto font = Font();
  ASSERT_TRUE(font);
  Gdiplus::StringFormat wrap(0);
  const std::wstring sentence = L"record every key press of the macro";
  const SIZE oneLine = MRender::GetTextBounds(*font, wrap, sentence);
  const SIZE boxed = MRender::GetTextBounds(*font, wrap, 120, sentence);
  EXPECT_LE(boxed.cx, 120);
  EXPECT_GT(boxed.cy, 2 * oneLine.cy) << boxed.cx << " wide, one line " << oneLine.cx;
}

TEST_F(TextTest, OriginPointPlacesAnItemInABox) {
  const struct {
    int w, h, tw, th;
    unsigned hAlign, vAlign;
    int x, y;
  } cases[] = {
      {100, 50, 20, 20, 0, 0, 0, 0},   {100, 50, 20, 20, 1, 4, 40, 15},
      {100, 50, 20, 20, 2, 8, 80, 30}, {100, 50, 140, 20, 2, 0, -40, 0},
      {100, 50, 20, 20, 3, 5, 0, 0},
  };
  // An item wider than its box is not clamped (100 - 140 = -40), and the alignment pair 3 and 5
  // leaves the item at the origin.
  for (const auto& c : cases) {
    const CPoint p = MRender::GetOriginPoint(c.w, c.h, c.tw, c.th, c.hAlign, c.vAlign);
    EXPECT_EQ(p.x, c.x);
    EXPECT_EQ(p.y, c.y);
  }
  const CPoint boxed = MRender::GetOriginPoint(CRect(10, 20, 110, 70), 20, 20, 1, 4);
  EXPECT_EQ(boxed.x, 50);
  // Centring alone gives 20 + (50 - 20) / 2 = 35; the rectangle form is expected 2 lower.
  EXPECT_EQ(boxed.y, 37);
}

TEST_F(TextTest, GdiTextDrawsInsideItsRectAndRestoresTheDc) {
  ScopedFont font = GdiFont(18);
  ASSERT_TRUE(font.Get());
  Dib dib(120, 40);
  dib.Fill(RGB(0, 0, 0));
  HDC dc = dib.Dc();
  ::SetTextColor(dc, RGB(1, 2, 3));
  CRect box(10, 5, 110, 35);
  MRender::DrawTextW(dc, box, L"Hello", RGB(255, 255, 255), font.Get(),
                     DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  MRender::DrawTextW(dc, box, nullptr, RGB(255, 0, 0), font.Get(), 0);
  int lit = 0, strayOutside = 0;
  for (int y = 0; y < 40; ++y) {
    for (int x = 0; x < 120; ++x) {
      const bool on = dib.Rgb(x, y) != 0;
      (box.PtInRect(CPoint(x, y)) ? lit : strayOutside) += on;
    }
  }
  EXPECT_GT(lit, 30);
  EXPECT_EQ(strayOutside, 0);
  // Both drawing calls, the null text included, come before these checks; OPAQUE is the default
  // mode of a new DC.
  EXPECT_EQ(::GetTextColor(dc), RGB(1, 2, 3));
  EXPECT_EQ(::GetBkMode(dc), OPAQUE);
}

}  // namespace
