// MRender: loading images and drawing nine-slice frames.
#include <objidl.h>
#include <shellapi.h>

#include <algorithm>
#include <vector>

#include "lumo/core/render/dense_images.h"
#include "lumo/core/render/file_bytes.h"
#include "lumo/core/render/render.h"

namespace {

// One part of a nine-slice draw; parts without area are skipped so that a
// destination smaller than the corners never mirrors or smears an edge.
// Source coordinates are the 1x image's; the dense image maps them to its own pixels.
void DrawPart(Gdiplus::Graphics& g, const DenseImage& image, Gdiplus::ImageAttributes* attrs,
              int dx, int dy, int dw, int dh, int sx, int sy, int sw, int sh) {
  if (dw <= 0 || dh <= 0 || sw <= 0 || sh <= 0) return;
  const int left = image.Source(sx), top = image.Source(sy);
  g.DrawImage(image.image, Gdiplus::Rect(dx, dy, dw, dh), left, top, image.Source(sx + sw) - left,
              image.Source(sy + sh) - top, Gdiplus::UnitPixel, attrs);
}

}  // namespace

std::unique_ptr<Gdiplus::Image> MRender::LoadImageFromMemory(const void* bytes, size_t size) {
  if (!bytes || size == 0) return nullptr;
  HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE, size);
  if (!block) return nullptr;
  void* dest = ::GlobalLock(block);
  if (!dest) {
    ::GlobalFree(block);
    return nullptr;
  }
  memcpy(dest, bytes, size);
  ::GlobalUnlock(block);
  // The stream frees the block when its last reference goes; the image keeps
  // one for as long as it lives, since GDI+ may decode lazily.
  ScopedComPtr<IStream> stream;
  if (FAILED(::CreateStreamOnHGlobal(block, TRUE, stream.Receive()))) {
    ::GlobalFree(block);
    return nullptr;
  }
  std::unique_ptr<Gdiplus::Image> image(Gdiplus::Image::FromStream(stream.Get()));
  if (!image || image->GetLastStatus() != Gdiplus::Ok || image->GetWidth() == 0) return nullptr;
  return image;
}

std::unique_ptr<Gdiplus::Image> MRender::LoadImageFromFile(const std::wstring& path) {
  const std::vector<char> bytes = ReadFileBytes(path);
  return LoadImageFromMemory(bytes.data(), bytes.size());
}

std::unique_ptr<Gdiplus::Image> MRender::LoadImageFromIDResource(unsigned id,
                                                                 const std::wstring& type,
                                                                 HINSTANCE module) {
  HRSRC info = ::FindResourceW(module, MAKEINTRESOURCEW(id), type.c_str());
  if (!info) return nullptr;
  HGLOBAL loaded = ::LoadResource(module, info);
  const DWORD size = ::SizeofResource(module, info);
  const void* bytes = loaded ? ::LockResource(loaded) : nullptr;
  return LoadImageFromMemory(bytes, size);
}

ScopedIcon MRender::LoadIconFromFile(const std::wstring& path) {
  // A file with icons of its own (.ico, a program) gives its first one;
  // any other file the icon of the program that opens it.
  HICON first = nullptr;
  if (::ExtractIconExW(path.c_str(), 0, &first, nullptr, 1) == 1 && first) {
    return ScopedIcon(first);
  }
  WORD index = 0;
  std::wstring buffer = path;
  buffer.resize(std::max<size_t>(buffer.size() + 1, MAX_PATH));
  return ScopedIcon(::ExtractAssociatedIconW(nullptr, &buffer[0], &index));
}

void MRender::DrawImagePart(Gdiplus::Graphics& g, Gdiplus::Image* image, const Gdiplus::Rect& dest, int sx, int sy,
                            int sw, int sh) {
  if (image) DrawPart(g, NearestDense(image, CurrentPaintScale()), nullptr, dest.X, dest.Y, dest.Width, dest.Height, sx, sy, sw, sh);
}

void MRender::DrawImageFrame(Gdiplus::Graphics& g, Gdiplus::Image* image, const CRect& dest,
                             int sx, int sy, int sw, int sh, int corner) {
  DrawImageFrameMID(g, image, dest, sx, sy, sw, sh, corner, corner, corner, corner);
}

void MRender::DrawImageFrameMID(Gdiplus::Graphics& g, Gdiplus::Image* image, const CRect& dest,
                                int sx, int sy, int sw, int sh, int l, int t, int r, int b) {
  if (!image || dest.IsRectEmpty()) return;
  const DenseImage dense = NearestDense(image, CurrentPaintScale());
  Gdiplus::ImageAttributes attrs;
  attrs.SetWrapMode(Gdiplus::WrapModeTileFlipXY);  // no transparent fringe at image edges
  const Gdiplus::GraphicsState saved = g.Save();
  // Nearest-neighbour sampling keeps every part pixel-exact: interpolation
  // would blend in pixels from beyond the part's source rectangle (Wine's
  // GDI+ does so whatever the wrap mode), smearing one part into the next.
  // Skin edges are uniform along their stretch, so nothing is lost.
  g.SetInterpolationMode(Gdiplus::InterpolationModeNearestNeighbor);
  g.SetPixelOffsetMode(Gdiplus::PixelOffsetModeHalf);
  g.SetSmoothingMode(Gdiplus::SmoothingModeNone);
  const int w = dest.Width(), h = dest.Height();
  const int x0 = dest.left, y0 = dest.top, x1 = dest.right, y1 = dest.bottom;
  // A stretched part may leave its first or last pixel row or column
  // unpainted through rounding, so stretched parts reach one pixel into each
  // neighbour that exists and are drawn first; the neighbours then cover the
  // overlap: middle, then edges, then corners.
  const int el = l > 0, et = t > 0, er = r > 0, eb = b > 0;
  if (w - l - r > 0 && h - t - b > 0) {
    DrawPart(g, dense, &attrs, x0 + l - el, y0 + t - et, w - l - r + el + er, h - t - b + et + eb,
             sx + l, sy + t, sw - l - r, sh - t - b);
  }
  if (h - t - b > 0) {
    DrawPart(g, dense, &attrs, x0, y0 + t - et, l, h - t - b + et + eb, sx, sy + t, l, sh - t - b);
    DrawPart(g, dense, &attrs, x1 - r, y0 + t - et, r, h - t - b + et + eb, sx + sw - r, sy + t, r,
             sh - t - b);
  }
  if (w - l - r > 0) {
    DrawPart(g, dense, &attrs, x0 + l - el, y0, w - l - r + el + er, t, sx + l, sy, sw - l - r, t);
    DrawPart(g, dense, &attrs, x0 + l - el, y1 - b, w - l - r + el + er, b, sx + l, sy + sh - b,
             sw - l - r, b);
  }
  DrawPart(g, dense, &attrs, x0, y0, l, t, sx, sy, l, t);
  DrawPart(g, dense, &attrs, x1 - r, y0, r, t, sx + sw - r, sy, r, t);
  DrawPart(g, dense, &attrs, x0, y1 - b, l, b, sx, sy + sh - b, l, b);
  DrawPart(g, dense, &attrs, x1 - r, y1 - b, r, b, sx + sw - r, sy + sh - b, r, b);
  g.Restore(saved);
}
