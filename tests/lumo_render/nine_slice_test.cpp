// Nine-slice frames and state frames of image strips, checked pixel by pixel.
#include "tests/lumo_render/render_fixture.h"

namespace {

// 0, 1 or 2: which band of a length split by a low and a high corner.
int Band(int v, int size, int lo, int hi) { return v < lo ? 0 : v >= size - hi ? 2 : 1; }

const unsigned kPart[3][3] = {{0xFF0000, 0x00FF00, 0x0000FF},
                              {0xFFFF00, 0x00FFFF, 0xFF00FF},
                              {0x800000, 0x008000, 0x000080}};  // [yband][xband]
const unsigned kBackground = 0x203040;

struct Corners {
  int left, top, right, bottom;
};

// A source whose nine parts each have their own colour.
std::unique_ptr<Gdiplus::Bitmap> NinePartImage(const Corners& c, int w = 12, int h = 12) {
  return MakeImage(w, h, [&](int x, int y) {
    return kPart[Band(y, h, c.top, c.bottom)][Band(x, w, c.left, c.right)];
  });
}

// Pixels of dib that differ from the nine parts expected in dest (background
// elsewhere); reports the first few.
int WrongPixels(Dib& dib, const CRect& dest, const Corners& c) {
  int wrong = 0;
  for (int y = 0; y < dib.Height(); ++y) {
    for (int x = 0; x < dib.Width(); ++x) {
      unsigned expected = kBackground;
      if (dest.PtInRect(CPoint(x, y))) {
        expected = kPart[Band(y - dest.top, dest.Height(), c.top, c.bottom)]
                        [Band(x - dest.left, dest.Width(), c.left, c.right)];
      }
      if (dib.Rgb(x, y) != expected && wrong++ < 5) {
        ADD_FAILURE() << "pixel " << x << "," << y << " is " << std::hex << dib.Rgb(x, y)
                      << " not " << expected;
      }
    }
  }
  return wrong;
}

class NineSliceTest : public RenderTest {};

TEST_F(NineSliceTest, CornersKeepTheirSizeAndEdgesStretch) {
  const struct {
    Corners corners;
    CRect dest;
  } cases[] = {
      {{4, 4, 4, 4}, CRect(5, 5, 45, 35)},  // larger than the source
      {{4, 4, 4, 4}, CRect(0, 0, 12, 12)},  // same size
      {{2, 3, 5, 1}, CRect(3, 2, 50, 39)},  // four different corners
      {{2, 3, 5, 1}, CRect(1, 1, 9, 6)},    // smaller than the source
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "dest " << c.dest.Width() << "x" << c.dest.Height()
                                    << " left corner " << c.corners.left);
    auto image = NinePartImage(c.corners);
    Dib dib(52, 40);
    dib.Fill(Ref(kBackground));
    {
      Gdiplus::Graphics g(dib.Dc());
      // The caller's own settings must not blur the seams between parts.
      g.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
      g.SetInterpolationMode(Gdiplus::InterpolationModeHighQualityBicubic);
      MRender::DrawImageFrameMID(g, image.get(), c.dest, 0, 0, 12, 12, c.corners.left,
                                 c.corners.top, c.corners.right, c.corners.bottom);
    }
    EXPECT_EQ(WrongPixels(dib, c.dest, c.corners), 0);
  }
}

TEST_F(NineSliceTest, NoSeamBetweenPartsAtAnyOffset) {
  // Rounding inside GDI+ once left the first column of a stretched part
  // unpainted at some destination offsets.
  const Corners corners{8, 8, 8, 8};
  auto image = NinePartImage(corners, 48, 36);
  for (int offset = 0; offset < 12; ++offset) {
    SCOPED_TRACE(offset);
    Dib dib(110, 44);
    dib.Fill(Ref(kBackground));
    const CRect dest(offset, 2 + offset / 3, offset + 90, 36 + offset / 2);
    {
      Gdiplus::Graphics g(dib.Dc());
      MRender::DrawImageFrame(g, image.get(), dest, 0, 0, 48, 36, 8);
    }
    EXPECT_EQ(WrongPixels(dib, dest, corners), 0);
  }
}

TEST_F(NineSliceTest, DestinationSmallerThanTwoCornersOverlapsCornersWithoutMiddle) {
  auto image = NinePartImage({4, 4, 4, 4});
  Dib dib(6, 6);
  {
    Gdiplus::Graphics g(dib.Dc());
    MRender::DrawImageFrame(g, image.get(), CRect(0, 0, 6, 6), 0, 0, 12, 12, 4);
  }
  for (int y = 0; y < 6; ++y) {
    for (int x = 0; x < 6; ++x) {
      // Corners are drawn top-left, top-right, bottom-left, bottom-right.
      const unsigned expected = y >= 2 ? (x >= 2 ? kPart[2][2] : kPart[2][0])
                                       : (x >= 2 ? kPart[0][2] : kPart[0][0]);
      EXPECT_EQ(dib.Rgb(x, y), expected) << x << "," << y;
    }
  }
}

TEST_F(NineSliceTest, StripFrameIsCutFromItsColumn) {
  const unsigned frameColour[4] = {0x112233, 0x445566, 0x778899, 0xAABBCC};
  auto strip = MakeImage(24, 6, [&](int x, int) { return frameColour[x / 6]; });
  for (int frame = 0; frame < 4; ++frame) {
    Dib dib(30, 14);
    {
      Gdiplus::Graphics g(dib.Dc());
      MRender::DrawImageFrame(g, strip.get(), CRect(0, 0, 30, 14), frame * 6, 0, 6, 6, 2);
    }
    for (const CPoint p : {CPoint(0, 0), CPoint(29, 0), CPoint(15, 7), CPoint(0, 13),
                           CPoint(29, 13), CPoint(1, 7), CPoint(28, 7)}) {
      EXPECT_EQ(dib.Rgb(p.x, p.y), frameColour[frame]) << "frame " << frame << " at " << p.x
                                                       << "," << p.y;
    }
  }
}

TEST_F(NineSliceTest, NullImageAndEmptyDestinationDrawNothing) {
  auto image = NinePartImage({4, 4, 4, 4});
  Dib dib(8, 8);
  dib.Fill(RGB(1, 2, 3));
  {
    Gdiplus::Graphics g(dib.Dc());
    MRender::DrawImageFrame(g, nullptr, CRect(0, 0, 8, 8), 0, 0, 12, 12, 4);
    MRender::DrawImageFrame(g, image.get(), CRect(4, 4, 4, 8), 0, 0, 12, 12, 4);
  }
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) EXPECT_EQ(dib.Rgb(x, y), 0x010203u);
  }
}

}  // namespace
