// Skin images an owner loads for itself rather than through a window's
// cache draw from their denser file at a display scale above 100 %, as the
// cached ones do: the 1x file is red, the 2x file green.
#include <functional>

#include "lumo/core/display_scale.h"
#include "lumo/core/render/image_list.h"
#include "lumo/core/surface.h"
#include "lumo/core/window_background.h"
#include "tests/lumo_render/render_fixture.h"
#include "tests/support/test_paths.h"

namespace {

constexpr unsigned kOneX = 0xE02020;
constexpr unsigned kTwoX = 0x20E020;
constexpr int kSide = 8;  // units

class OwnedImageTest : public RenderTest {
 protected:
  void SetUp() override {
    path_ = Wide(testpaths::TempFolder("lumo_render_owned")) + L"\\picture.png";
    auto one = MakeImage(kSide, kSide, [](int, int) { return kOneX; });
    auto two = MakeImage(2 * kSide, 2 * kSide, [](int, int) { return kTwoX; });
    ASSERT_TRUE(SavePng(*one, path_));
    ASSERT_TRUE(SavePng(*two, DensePathOf(path_)));
  }
  static std::wstring DensePathOf(const std::wstring& path) {
    return path.substr(0, path.size() - 4) + L"@2x.png";
  }
  std::wstring path_;
};

TEST_F(OwnedImageTest, AtTwoHundredPercentTheOwnersDrawFromTheTwoXFile) {
  DisplayScale doubled;
  doubled.dpi = 192;
  const ScopedPaintScale scale(doubled);
  // Each draws the picture over kSide × kSide units at 200 % and gives the
  // colour of its middle pixel.
  const struct {
    const char* owner;
    std::function<unsigned(const std::wstring& path)> draw;
  } owners[] = {
      {"image list",
       [](const std::wstring& path) -> unsigned {
         MImageList list;
         if (list.AddImage(path.c_str(), 1, 1) != 0) return 0;
         Gdiplus::Bitmap pixels(2 * kSide, 2 * kSide, PixelFormat32bppARGB);
         Gdiplus::Graphics g(&pixels);
         g.ScaleTransform(2, 2);
         list.DrawItemIcon(g, CRect(0, 0, kSide, kSide), 0);
         g.Flush(Gdiplus::FlushIntentionSync);
         Gdiplus::Color middle;
         pixels.GetPixel(kSide, kSide, &middle);
         return middle.GetValue() & 0xFFFFFF;
       }},
      {"window background",
       [](const std::wstring& path) -> unsigned {
         WindowBackground background;
         Surface surface;
         if (!background.Load(path) || !surface.Create(kSide, kSide)) return 0;
         background.SetMode(BackModeNatural, 0);
         background.Paint(surface, CRect(0, 0, kSide, kSide));
         GdiFlush();
         return surface.Bits()[kSide * surface.PixelWidth() + kSide] & 0xFFFFFF;
       }},
  };
  for (const auto& owner : owners) EXPECT_EQ(owner.draw(path_), kTwoX) << owner.owner;
}

}  // namespace
