// A private 32-bit drawing surface: a top-down DIB section selected into its
// own memory DC, with direct access to the premultiplied BGRA pixels. Used
// for the window's back buffer, the controls' caches and off-screen renders.
// Sizes and rectangles are in layout units; a surface created while a
// window paints at another scale holds that many more pixels, and its DC
// maps units to them, so drawing stays sharp (display_scale.h).
#pragma once
#include <windows.h>

#include <cstdint>

#include "lumo/core/display_scale.h"
#include "lumo/core/geometry.h"
#include "lumo/core/lumo_api.h"
#include "lumo/core/render/memory_tally.h"

class LUMO_API Surface {
 public:
  Surface() = default;
  ~Surface();
  Surface(const Surface&) = delete;
  Surface& operator=(const Surface&) = delete;

  // (Re)creates the surface at cx × cy units at the current paint scale,
  // contents all zero (transparent). Keeps the present one when size and
  // scale are unchanged; false on failure or for an empty size (the
  // surface is then empty).
  bool Create(int cx, int cy);
  void Reset();

  bool IsValid() const { return dc_ != nullptr; }
  HDC DC() const { return dc_; }
  HBITMAP Bitmap() const { return bitmap_; }
  int Width() const { return cx_; }
  int Height() const { return cy_; }
  DisplayScale Scale() const { return scale_; }
  int PixelWidth() const { return px_; }
  int PixelHeight() const { return py_; }
  // Row-major pixels, 0xAARRGGBB (premultiplied), PixelWidth() per row.
  uint32_t* Bits() const { return bits_; }
  // The pixel at the top-left of unit (x, y).
  uint32_t Pixel(int x, int y) const { return bits_[scale_.ToPixels(y) * px_ + scale_.ToPixels(x)]; }
  // The DC maps pixels one to one while `on` (for blits to a window, which
  // has no mapping of its own), units again when off.
  // Only the DC's mapping changes, not what the surface holds.
  void SetPixelMapping(bool on) const;

  // Sets every pixel of rect ∩ surface to argb (already premultiplied).
  void Fill(const RECT& rect, uint32_t argb);
  // Copies rect of src (same coordinates) into this surface.
  void CopyFrom(const Surface& src, const RECT& rect);
  // Pixels with alpha 0 but a colour other than black become opaque: GDI
  // text and blits leave the alpha byte at 0.
  void FixGdiAlpha(const RECT& rect);
  // The part of rect inside the surface.
  CRect Clip(const RECT& rect) const;
  // The pixels the part of rect inside the surface covers.
  CRect PixelClip(const RECT& rect) const;

 private:
  HDC dc_ = nullptr;
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ previous_ = nullptr;
  uint32_t* bits_ = nullptr;
  int cx_ = 0;
  int cy_ = 0;
  int px_ = 0;
  int py_ = 0;
  DisplayScale scale_;
  TalliedBytes tally_;
};

// ARGB with alpha a from a GDI colour reference (0x00BBGGRR), premultiplied.
LUMO_API uint32_t PremultipliedFromColorRef(COLORREF colour, unsigned alpha);
