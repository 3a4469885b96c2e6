// Shared by the drawing tests: GDI+ for the test's lifetime, 32-bit DIB
// surfaces with pixel access, and small images made in memory.
#pragma once
#include <windows.h>
#include <gdiplus.h>

#include <gtest/gtest.h>

#include <cwchar>
#include <memory>
#include <string>
#include <vector>

#include "lumo/core/render/font_cache.h"
#include "lumo/core/render/render.h"
#include "lumo/core/render/resource_ids.h"

// A w × h 32-bit DIB selected into a memory DC.
class Dib {
 public:
  Dib(int w, int h)
      : w_(w), h_(h), dc_(::CreateCompatibleDC(nullptr)),
        bitmap_(MRender::CreateARGB32Bitmap(dc_.Get(), w, h, &bits_)),
        select_(dc_.Get(), bitmap_.Get()) {}
  HDC Dc() { return dc_.Get(); }
  HBITMAP Bitmap() { return bitmap_.Get(); }
  // Colour at (x, y) from the top, as 0x00RRGGBB (alpha ignored).
  unsigned Rgb(int x, int y) {
    ::GdiFlush();
    const unsigned char* p = bits_ + ((h_ - 1 - y) * w_ + x) * 4;
    return (p[2] << 16) | (p[1] << 8) | p[0];
  }
  void Fill(COLORREF colour) {
    HDC dc = Dc();
    MRender::FillSolidRect(dc, 0, 0, w_, h_, colour);
  }
  int Width() const { return w_; }
  int Height() const { return h_; }

 private:
  int w_, h_;
  unsigned char* bits_ = nullptr;
  ScopedDC dc_;
  ScopedBitmap bitmap_;
  ScopedSelectObject select_;
};

inline int Red(unsigned rgb) { return (rgb >> 16) & 0xFF; }
// 0x00RRGGBB as a GDI colour reference.
inline COLORREF Ref(unsigned rgb) { return RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF); }

// An opaque ARGB bitmap painted by `colourAt(x, y)` (0x00RRGGBB).
template <typename F>
std::unique_ptr<Gdiplus::Bitmap> MakeImage(int w, int h, F colourAt) {
  auto image = std::make_unique<Gdiplus::Bitmap>(w, h, PixelFormat32bppARGB);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      image->SetPixel(x, y, Gdiplus::Color(0xFF000000 | colourAt(x, y)));
    }
  }
  return image;
}

// Saves the image as a PNG file; false when no encoder or the write failed.
inline bool SavePng(Gdiplus::Image& image, const std::wstring& path) {
  UINT count = 0, size = 0;
  Gdiplus::GetImageEncodersSize(&count, &size);
  std::vector<unsigned char> buffer(size);
  auto* codecs = reinterpret_cast<Gdiplus::ImageCodecInfo*>(buffer.data());
  if (size == 0 || Gdiplus::GetImageEncoders(count, size, codecs) != Gdiplus::Ok) return false;
  for (UINT i = 0; i < count; ++i) {
    if (std::wstring(codecs[i].MimeType) == L"image/png") {
      return image.Save(path.c_str(), &codecs[i].Clsid, nullptr) == Gdiplus::Ok;
    }
  }
  return false;
}

inline std::wstring Wide(const std::string& s) { return std::wstring(s.begin(), s.end()); }

class RenderTest : public ::testing::Test {
 protected:
  ScopedGdiplus gdiplus_;
};

// The text tests' faces: the semibold face embedded in Lumo.dll, privately
// for GDI+ and added to the system's fonts for GDI.
class EmbeddedFontTest : public RenderTest {
 protected:
  std::unique_ptr<Gdiplus::Font> Font(float size = 18) {
    Gdiplus::FontFamily* family = fonts_.AddTempFont(L"Semibold", LUMO_RES_FONT_SEMIBOLD);
    if (!family) return nullptr;
    return std::make_unique<Gdiplus::Font>(family, size, Gdiplus::FontStyleRegular, Gdiplus::UnitPixel);
  }
  // Null when the face could not be added.
  ScopedFont GdiFont(int pixels) {
    if (fonts_.AddGDITempFont(LUMO_RES_FONT_SEMIBOLD) != 1) return ScopedFont();
    LOGFONTW lf{};
    lf.lfHeight = -pixels;
    wcscpy(lf.lfFaceName, L"Open Sans Semibold");
    return ScopedFont(::CreateFontIndirectW(&lf));
  }
  FontCache fonts_;
};
