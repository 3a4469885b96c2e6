// Opacity ramps, ARGB fills, gradients, rounded rectangles and BMP files.
#include <fstream>

#include "tests/lumo_render/render_fixture.h"
#include "tests/support/test_paths.h"

namespace {

class BlendTest : public RenderTest {};

TEST_F(BlendTest, VerticalTransitionFadesFromOpaqueToTransparent) {
  // 101 rows make 100 equal steps, so row 50 is the exact middle: 255 * 50 / 100 is about 128.
  Dib dst(4, 101), src(4, 101);
  dst.Fill(RGB(0, 0, 0));
  src.Fill(RGB(255, 255, 255));
  HDC d = dst.Dc(), s = src.Dc();
  // The last two arguments are transparency in percent at the first and last row. The return value
  // is the opacity reached at the end, on a scale of 0 to 255, so 100 % transparent gives 0.
  const int last = MRender::DrawVerticalTransition(d, s, CRect(0, 0, 4, 101), CRect(0, 0, 4, 101), 0, 100);
  EXPECT_EQ(last, 0);
  EXPECT_EQ(dst.Rgb(0, 0), 0xFFFFFFu);
  EXPECT_EQ(dst.Rgb(3, 100), 0u);
  EXPECT_NEAR(Red(dst.Rgb(2, 50)), 128, 2);
  // Neighbouring rows may round to the same value, so the ramp only has to never get brighter on
  // the way down.
  for (int y = 1; y < 101; ++y) EXPECT_LE(Red(dst.Rgb(1, y)), Red(dst.Rgb(1, y - 1)));
}

TEST_F(BlendTest, HorizontalTransitionRampsColumnByColumn) {
  Dib dst(51, 3), src(51, 3);
  dst.Fill(RGB(0, 0, 0));
  src.Fill(RGB(200, 200, 200));
  HDC d = dst.Dc(), s = src.Dc();
  // 100 % transparent at the left, 20 % at the right: opacity 0 … 204.
  const int last = MRender::DrawHorizontalTransition(d, s, CRect(0, 0, 51, 3), CRect(0, 0, 51, 3), 100, 20);
  // 20 % transparent leaves 80 % opacity: 255 * 80 / 100 = 204.
  EXPECT_EQ(last, 204);
  EXPECT_EQ(dst.Rgb(0, 1), 0u);
  EXPECT_NEAR(Red(dst.Rgb(50, 1)), 200 * 204 / 255, 1);
  // Column 25 of 0 to 50 is halfway, at opacity 102, so the source's 200 shows as 200 * 102 / 255
  // = 80 over black.
  EXPECT_NEAR(Red(dst.Rgb(25, 1)), 200 * 102 / 255, 2);
}

TEST_F(BlendTest, RightBottomTransitionFadesRadiallyFromTheSquareOrigin) {
  Dib dst(30, 30), src(30, 30);
  dst.Fill(RGB(0, 0, 0));
  src.Fill(RGB(255, 255, 255));
  HDC d = dst.Dc(), s = src.Dc();
  // The count of 20 places the square in the bottom-right corner of the rectangle, with its origin
  // at 30 - 20 = 10 on both axes. Opacity falls with the distance from that origin: pixel (29, 29)
  // lies 19 across and 19 down, about 27 away, and so is past the fade.
  MRender::DrawRightBottomTransition(d, s, CRect(0, 0, 30, 30), 20);
  EXPECT_EQ(dst.Rgb(10, 10), 0xFFFFFFu);  // the square's top-left: opaque
  EXPECT_EQ(dst.Rgb(29, 29), 0u);         // beyond count pixels: transparent
  EXPECT_EQ(dst.Rgb(9, 9), 0u);           // outside the square: untouched
  EXPECT_NEAR(Red(dst.Rgb(20, 10)), 255 - 255 * 10 / 20, 2);
  // Both points are 10 pixels from the origin, one across and one down, so a radial fade must give
  // them the same value.
  EXPECT_EQ(dst.Rgb(20, 10), dst.Rgb(10, 20));
}

TEST_F(BlendTest, DrawColorBlendsByAlphaAndSkipsAlphaZero) {
  const struct {
    unsigned long argb;
    int red;
  } cases[] = {{0x00FF0000, 0}, {0xFFFF0000, 255}, {0x80FF0000, 128}};
  for (const auto& c : cases) {
    // Each case gets a new black bitmap. Blending reads what is already there, so a shared one
    // would carry the previous colour into the next result.
    Dib dib(10, 10);
    dib.Fill(RGB(0, 0, 0));
    MRender::DrawColor(dib.Dc(), CRect(2, 2, 8, 8), c.argb);
    EXPECT_NEAR(Red(dib.Rgb(5, 5)), c.red, 1) << std::hex << c.argb;
    // The rectangle starts at (2, 2), so this pixel must stay black in every case.
    EXPECT_EQ(dib.Rgb(1, 1), 0u);
  }
}

TEST_F(BlendTest, GradientRunsBetweenTheColoursWithTheMeanAlpha) {
  const struct {
    unsigned long from, to;
    bool vertical;
    int first, last;  // red at the first and last row or column
  } cases[] = {
      {0xFF000000, 0xFFFF0000, true, 0, 255},
      {0xFFFF0000, 0xFF000000, false, 255, 0},
      {0x80FF0000, 0x80FF0000, true, 128, 128},  // mean alpha 128 over black
      {0x00FF0000, 0x00FF0000, true, 0, 0},      // mean alpha 0: nothing
  };
  for (const auto& c : cases) {
    Dib dib(64, 64);
    dib.Fill(RGB(0, 0, 0));
    MRender::DrawGradient(dib.Dc(), CRect(0, 0, 64, 64), c.from, c.to, c.vertical, 64);
    const unsigned first = c.vertical ? dib.Rgb(32, 0) : dib.Rgb(0, 32);
    const unsigned last = c.vertical ? dib.Rgb(32, 63) : dib.Rgb(63, 32);
    // Over 64 pixels a full ramp moves about 4 levels per pixel, so a tolerance of 6 lets the end
    // pixel be one step away from the pure colour.
    EXPECT_NEAR(Red(first), c.first, 6) << std::hex << c.from;
    EXPECT_NEAR(Red(last), c.last, 6) << std::hex << c.from;
    // The centre lies halfway along either direction, so one point serves both. For the 0 to 255
    // ramp the expected value is 127.
    EXPECT_NEAR(Red(c.vertical ? dib.Rgb(32, 32) : dib.Rgb(32, 32)), (c.first + c.last) / 2, 8);
  }
}

TEST_F(BlendTest, RoundedRectangleFillsInsideItsCorners) {
  Dib dib(40, 40);
  dib.Fill(RGB(0, 0, 0));
  {
    // The inner scope destroys the Graphics before any pixel is read, because GDI+ may hold back
    // drawing until it is flushed or destroyed.
    Gdiplus::Graphics g(dib.Dc());
    // The first colour, green, draws the outline and the second, red, fills the shape; the pixel
    // checks below tell them apart.
    MRender::DrawRoundRectange(g, 0, 0, 39, 39, 2, Gdiplus::Color(255, 0, 255, 0), 1, true,
                               Gdiplus::Color(255, 255, 0, 0));
  }
  EXPECT_EQ(dib.Rgb(20, 20), 0xFF0000u);  // filled middle
  EXPECT_EQ(dib.Rgb(1, 1), 0u);           // outside the round corner
  EXPECT_EQ(dib.Rgb(20, 0) & 0x00FF00, 0x00FF00u);  // outline on the top edge
}

TEST_F(BlendTest, FillSolidRectAndCheckAlphaColor) {
  Dib dib(6, 6);
  dib.Fill(RGB(9, 8, 7));
  HDC dc = dib.Dc();
  const RECT inner{1, 1, 3, 3};
  MRender::FillSolidRect(dc, &inner, RGB(255, 0, 0));
  EXPECT_EQ(dib.Rgb(2, 2), 0xFF0000u);
  EXPECT_EQ(dib.Rgb(3, 3), 0x090807u);
  EXPECT_EQ(::GetBkColor(dc), RGB(255, 255, 255));  // the DC's colour is restored

  // CheckAlphaColor changes its argument in place. A colour whose red, green and blue are all zero
  // gets its lowest bit set, whatever its alpha, and any other colour passes unchanged. The
  // bindings name a copy of each pair, so the list itself is not modified.
  for (auto [in, out] : {std::pair<unsigned long, unsigned long>{0, 1},
                         {0xFF000000, 0xFF000001}, {0x00010000, 0x00010000}}) {
    MRender::CheckAlphaColor(in);
    EXPECT_EQ(in, out);
  }
}

TEST_F(BlendTest, SaveBitmapToFileWritesAReadableBmp) {
  Dib dib(5, 3);
  dib.Fill(RGB(10, 20, 30));
  HDC dc = dib.Dc();
  // One odd pixel in the top-left corner lets the checks below prove both the row order and the
  // byte order of the file.
  MRender::FillSolidRect(dc, 0, 0, 1, 1, RGB(250, 0, 0));
  const std::string file = testpaths::TempFolder("lumo_render_bmp") + "\\shot.bmp";
  // GetDIBits wants the bitmap outside any DC: copy it first.
  ScopedBitmap copy(static_cast<HBITMAP>(::CopyImage(dib.Bitmap(), IMAGE_BITMAP, 0, 0, 0)));
  ASSERT_EQ(MRender::SaveBitmapToFile(copy.Get(), Wide(file)), 1);

  std::ifstream in(file, std::ios::binary);
  std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), {});
  // 54 bytes are the 14-byte file header and the 40-byte info header. The fixed offsets read below
  // are only valid once this holds.
  ASSERT_GE(bytes.size(), 54u);
  EXPECT_EQ(bytes[0], 'B');
  EXPECT_EQ(bytes[1], 'M');
  // BMP fields are little-endian. Offset 2 holds the file size and offset 10 the start of the
  // pixels.
  const auto u32 = [&](size_t at) {
    return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | bytes[at + 3] << 24;
  };
  EXPECT_EQ(u32(2), bytes.size());
  const unsigned offset = u32(10);
  // This must stop the test on a mismatch, since the 16-byte row length below holds for 24 bits
  // per pixel only.
  const int depth = bytes[28];
  ASSERT_EQ(depth, 24);  // the test display is a true-colour one
  EXPECT_EQ(offset, 54u);
  // Bottom-up rows of 16 bytes (5 × 3 padded): the top-left pixel opens the last row.
  const size_t topLeft = offset + 2 * 16;
  // The top-left pixel starts at 54 + 32 = 86, and its bytes run blue, green, red, so red is at
  // 88.
  EXPECT_EQ(bytes[topLeft + 2], 250);
  EXPECT_EQ(bytes[offset], 30);  // bottom-left: blue byte first
  EXPECT_EQ(MRender::SaveBitmapToFile(nullptr, Wide(file)), 0);
}

}  // namespace
