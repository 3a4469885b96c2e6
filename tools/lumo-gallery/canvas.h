// The gallery's drawing surface: skin images by name through the window's
// image cache (its PaintManager), cut into state frames with MRender, and
// labels in the window's fonts.
#pragma once
#include <windows.h>
#include <gdiplus.h>

#include <string>

#include "lumo/core/geometry.h"
#include "lumo/core/paint_manager.h"

class Canvas {
 public:
  Canvas(HDC dc, PaintManager& manager);

  Gdiplus::Graphics& G() { return g_; }
  HDC Dc() { return dc_; }

  // Frame `frame` of a `count`-frame strip at its natural size.
  void Frame(const wchar_t* name, int count, int frame, int x, int y);
  // The frame nine-sliced over r with one corner size, or four.
  void Nine(const wchar_t* name, int count, int frame, const CRect& r, int corner);
  void Nine(const wchar_t* name, int count, int frame, const CRect& r, int l, int t, int rr,
            int b);
  // Any source rectangle of the image nine-sliced over dest.
  void NineFrom(const wchar_t* name, const CRect& source, const CRect& dest, int l, int t, int rr,
                int b);
  // The frame's size, (0, 0) when the image is missing.
  SIZE FrameSize(const wchar_t* name, int count);

  // Text in a box; hAlign and vAlign as for the toolkit (0/1/2, 0/4/8).
  void Text(const std::wstring& text, const CRect& box, float size, Gdiplus::ARGB colour,
            const wchar_t* family = L"Open Sans Semibold", unsigned hAlign = 0,
            unsigned vAlign = 4);
  // A GDI+ fill, kept in order with the canvas's other GDI+ drawing.
  void Fill(const CRect& r, Gdiplus::ARGB colour);
  // A section title with the accent tick in front.
  void Heading(const wchar_t* text, int x, int y);
  // A small caption under an item.
  void Caption(const wchar_t* text, int x, int y, int width);

 private:
  ImgResInfo* Image(const wchar_t* name, int count);

  HDC dc_;
  Gdiplus::Graphics g_;
  PaintManager& manager_;
};

// Palette of the design note, for the gallery's own labels.
namespace gallery {
constexpr Gdiplus::ARGB kText = 0xFFEEF1F5;
constexpr Gdiplus::ARGB kDim = 0xFF8A93A0;
constexpr Gdiplus::ARGB kOff = 0xFF59616D;
constexpr Gdiplus::ARGB kAccent = 0xFF10A8FD;
}  // namespace gallery
