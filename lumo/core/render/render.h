// MRender: the toolkit's stateless drawing routines. Controls call them from
// their DrawControl to load images, cut skin strips into state frames, blend,
// fill and measure text. Images are drawn with GDI+, fills and GDI text with
// GDI. Every routine tolerates null images and empty rectangles.
//
// Sections: images, nine-slice frames, blending and fills, text, GDI helpers.
#pragma once
#include <windows.h>
#include <gdiplus.h>

#include <memory>
#include <string>

#include "lumo/core/geometry.h"
#include "lumo/core/lumo_api.h"
#include "lumo/core/scoped_handles.h"

class LUMO_API MRender {
 public:
  // --- images -------------------------------------------------------------
  // Decoded from the file's bytes, so the file is not kept open; null on failure.
  static std::unique_ptr<Gdiplus::Image> LoadImageFromFile(const std::wstring& path);
  // From a resource of `module` (null: the executable); null on failure.
  static std::unique_ptr<Gdiplus::Image> LoadImageFromIDResource(unsigned id,
                                                                 const std::wstring& type,
                                                                 HINSTANCE module);
  // From encoded image bytes (PNG, GIF, BMP…); null on failure.
  static std::unique_ptr<Gdiplus::Image> LoadImageFromMemory(const void* bytes, size_t size);
  // The icon the shell associates with the file (a program's first icon).
  static ScopedIcon LoadIconFromFile(const std::wstring& path);

  // The source rectangle (in the 1x image's pixels) into dest. At a display
  // scale above 100 % a skin image is drawn from its nearest denser file.
  static void DrawImagePart(Gdiplus::Graphics& g, Gdiplus::Image* image, const Gdiplus::Rect& dest, int sx, int sy,
                            int sw, int sh);

  // --- nine-slice frames --------------------------------------------------
  // Draws the source rectangle (sx, sy, sw, sh) into dest keeping corner ×
  // corner pixels at each corner unscaled; edges and middle stretch. A dest
  // smaller than two corners gets overlapping corners and no middle.
  static void DrawImageFrame(Gdiplus::Graphics& g, Gdiplus::Image* image, const CRect& dest,
                             int sx, int sy, int sw, int sh, int corner);
  // The same with separate corner widths (left, right) and heights (top, bottom).
  static void DrawImageFrameMID(Gdiplus::Graphics& g, Gdiplus::Image* image, const CRect& dest,
                                int sx, int sy, int sw, int sh, int left, int top, int right,
                                int bottom);

  // --- blending and fills -------------------------------------------------
  // Blends src over dst row by row (column by column) with a constant alpha
  // running from transparency `from` percent at the first row (column) to
  // `to` percent at the last. Returns the last alpha used (-1 when nothing
  // was drawn).
  static int DrawVerticalTransition(HDC& dst, HDC& src, const CRect& dstRect,
                                    const CRect& srcRect, int from, int to);
  static int DrawHorizontalTransition(HDC& dst, HDC& src, const CRect& dstRect,
                                      const CRect& srcRect, int from, int to);
  // Radial fade of the count × count square at the bottom-right of rect:
  // opaque at the square's top-left, transparent from `count` pixels away.
  static void DrawRightBottomTransition(HDC& dst, HDC& src, const CRect& rect, int count);
  // Opaque fill with a GDI colour (0x00BBGGRR).
  static void FillSolidRect(HDC& hdc, const RECT* rect, COLORREF colour);
  static void FillSolidRect(HDC& hdc, int x, int y, int cx, int cy, COLORREF colour);
  // Fill with an ARGB colour; nothing when its alpha is 0.
  static void DrawColor(HDC hdc, const RECT& rect, unsigned long argb);
  // Two-colour ARGB gradient, top to bottom when vertical, else left to
  // right; the mean alpha of the two colours decides the opacity. The
  // system's gradient fill is always smooth, so steps (the band count of
  // stepped fills) does not change the result.
  static void DrawGradient(HDC hdc, const RECT& rect, unsigned long from, unsigned long to,
                           bool vertical, int steps);
  // Rounded rectangle with radii w/d/2 and h/d/2, optionally filled first.
  static void DrawRoundRectange(Gdiplus::Graphics& g, float x, float y, float w, float h,
                                float radiusDivisor, Gdiplus::Color pen, float penWidth,
                                bool fill, Gdiplus::Color fillColour);

  // --- text ---------------------------------------------------------------
  // Text whose face lacks some of its characters (Chinese in Open Sans) is
  // drawn and measured in an installed face that has them (FontFallback),
  // at the same size and style; the choice is made per string.
  //
  // GDI text in the rect with DrawText flags, transparent background; the
  // DC's colour, mode and font are restored. Nothing for null text. A null
  // font means the DC's.
  static void DrawTextW(HDC hdc, CRect& rect, const wchar_t* text, COLORREF colour, HFONT font,
                        unsigned format);
  // GDI+ text in the box.
  static void DrawString(Gdiplus::Graphics& g, const std::wstring& text, const Gdiplus::Font& font,
                         const Gdiplus::RectF& box, const Gdiplus::StringFormat& format,
                         const Gdiplus::Brush& brush);
  // The font that shows `text` for `font`: null when `font`'s face has
  // every character, else the fallback face at the same size, style and unit.
  static std::unique_ptr<Gdiplus::Font> FallbackFont(const Gdiplus::Font& font,
                                                     const std::wstring& text);
  // Size of one line of text in whole pixels (font in pixel units).
  static SIZE GetTextBounds(const Gdiplus::Font& font, const std::wstring& text);
  static SIZE GetTextBounds(const Gdiplus::Font& font, const Gdiplus::StringFormat& format,
                            const std::wstring& text);
  // Size of the text laid out in a box maxWidth wide (wrapping as the format allows).
  static SIZE GetTextBounds(const Gdiplus::Font& font, const Gdiplus::StringFormat& format,
                            int maxWidth, const std::wstring& text);
  // Where a tw × th item goes in a w × h box: hAlign 0 left, 1 centre,
  // 2 right; vAlign 0 top, 4 centre, 8 bottom.
  static CPoint GetOriginPoint(int w, int h, int tw, int th, unsigned hAlign, unsigned vAlign);
  // The same inside box, two pixels lower (the text baseline allowance).
  static CPoint GetOriginPoint(const CRect& box, int tw, int th, unsigned hAlign,
                               unsigned vAlign);

  // --- GDI helpers ----------------------------------------------------------
  static ScopedDC CreateCompatibleDC(HDC hdc);
  static ScopedBitmap CreateCompatibleBitmap(HDC hdc, int w, int h);
  static bool BitBlt(HDC dst, const CRect& dstRect, HDC src, int sx, int sy,
                     DWORD rop = SRCCOPY);
  // 32-bit bottom-up DIB section with its pixels at *bits (B, G, R, A bytes).
  static ScopedBitmap CreateARGB32Bitmap(HDC hdc, int w, int h, unsigned char** bits);
  // Pure black (low 24 bits zero) becomes 1 so it is never a transparent key.
  static void CheckAlphaColor(unsigned long& colour);
  // Writes the bitmap as a BMP file at the display's depth; 1 when written.
  static int SaveBitmapToFile(HBITMAP bitmap, const std::wstring& file);
};
