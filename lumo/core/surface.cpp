/*
 * Creates a bitmap that GDI draws into through a DC and the pixel methods change directly through
 * bits_. Create stores the handles only once both exist, so a failure leaves the surface empty.
 * Fill, CopyFrom and FixGdiAlpha turn unit rectangles into pixels with PixelClip. They call
 * GdiFlush before touching memory, because GDI may still hold batched drawing.
 */
#include "lumo/core/surface.h"

#include <cstring>

Surface::~Surface() { Reset(); }

bool Surface::Create(int cx, int cy) {
  const DisplayScale scale = CurrentPaintScale();
  // A surface that already fits keeps its contents and is not cleared. The dpi counts too, since
  // the same units need a different number of pixels at another scale.
  if (dc_ && cx == cx_ && cy == cy_ && scale.dpi == scale_.dpi) return true;
  Reset();
  if (cx <= 0 || cy <= 0) return false;
  const int px = scale.ToPixels(cx);
  const int py = scale.ToPixels(cy);
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = px;
  info.bmiHeader.biHeight = -py;  // top-down
  info.bmiHeader.biPlanes = 1;
  // At 32 bits a pixel the rows need no padding, so px_ also serves as the row stride.
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!bitmap) return false;
  HDC dc = CreateCompatibleDC(nullptr);
  if (!dc) {
    DeleteObject(bitmap);
    return false;
  }
  previous_ = SelectObject(dc, bitmap);
  dc_ = dc;
  bitmap_ = bitmap;
  bits_ = static_cast<uint32_t*>(bits);
  cx_ = cx;
  cy_ = cy;
  px_ = px;
  py_ = py;
  scale_ = scale;
  std::memset(bits_, 0, static_cast<size_t>(px) * py * 4);
  tally_.Set(TallyKind::kSurface, 4LL * px * py);
  // Comes after dc_ and scale_ are set, as it reads both.
  SetPixelMapping(false);
  return true;
}

void Surface::SetPixelMapping(bool on) const {
  if (!dc_ || scale_.IsUnscaled()) return;
  // World transforms work only in advanced mode. With a factor of 1.5, unit 10 lands on pixel 15.
  SetGraphicsMode(dc_, GM_ADVANCED);
  const FLOAT factor = on ? 1.0f : scale_.Factor();
  const XFORM mapping{factor, 0, 0, factor, 0, 0};
  SetWorldTransform(dc_, &mapping);
}

void Surface::Reset() {
  if (dc_) {
    // The DC's first bitmap goes back in, so that ours is no longer selected when it is deleted.
    SelectObject(dc_, previous_);
    DeleteDC(dc_);
  }
  if (bitmap_) DeleteObject(bitmap_);
  dc_ = nullptr;
  bitmap_ = nullptr;
  previous_ = nullptr;
  bits_ = nullptr;
  cx_ = cy_ = px_ = py_ = 0;
  scale_ = DisplayScale();
  tally_.Set(TallyKind::kSurface, 0);
}

CRect Surface::Clip(const RECT& rect) const { return CRect(rect).Intersect(CRect(0, 0, cx_, cy_)); }

// The second clip holds the result inside the buffer however the scaling rounds, because the pixel
// loops index bits_ without further checks.
CRect Surface::PixelClip(const RECT& rect) const {
  return scale_.ToPixels(Clip(rect)).Intersect(CRect(0, 0, px_, py_));
}

void Surface::Fill(const RECT& rect, uint32_t argb) {
  const CRect r = PixelClip(rect);
  if (r.IsRectEmpty()) return;
  GdiFlush();
  for (int y = r.top; y < r.bottom; ++y) {
    uint32_t* row = bits_ + y * px_;
    for (int x = r.left; x < r.right; ++x) row[x] = argb;
  }
}

void Surface::CopyFrom(const Surface& src, const RECT& rect) {
  // At different scales the same units are different pixels, so nothing is copied.
  if (src.scale_.dpi != scale_.dpi) return;
  // The surfaces may differ in size: the area must lie in both, and each uses its own px_ as
  // stride.
  const CRect r = PixelClip(rect).Intersect(src.PixelClip(rect));
  if (r.IsRectEmpty()) return;
  GdiFlush();
  const size_t bytes = static_cast<size_t>(r.Width()) * 4;
  for (int y = r.top; y < r.bottom; ++y) {
    std::memcpy(bits_ + y * px_ + r.left, src.bits_ + y * src.px_ + r.left, bytes);
  }
}

void Surface::FixGdiAlpha(const RECT& rect) {
  const CRect r = PixelClip(rect);
  if (r.IsRectEmpty()) return;
  GdiFlush();
  for (int y = r.top; y < r.bottom; ++y) {
    uint32_t* row = bits_ + y * px_;
    for (int x = r.left; x < r.right; ++x) {
      // 0x00FF0000 becomes 0xFFFF0000, while 0x00000000 stays transparent, as it looks the same as
      // an untouched pixel.
      if ((row[x] & 0xFF000000u) == 0 && (row[x] & 0x00FFFFFFu) != 0) row[x] |= 0xFF000000u;
    }
  }
}

// Expects alpha from 0 to 255; more would spill into neighbouring channels. RGB(200, 0, 0) at
// alpha 128 gives 200 * 128 / 255 = 100, so 0x80640000.
uint32_t PremultipliedFromColorRef(COLORREF colour, unsigned alpha) {
  const uint32_t r = GetRValue(colour) * alpha / 255;
  const uint32_t g = GetGValue(colour) * alpha / 255;
  const uint32_t b = GetBValue(colour) * alpha / 255;
  return (alpha << 24) | (r << 16) | (g << 8) | b;
}
