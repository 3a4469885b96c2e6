// Drawing helpers shared by the general controls: GDI+ drawing straight into
// a control's cache surface (alpha kept), the "render every look once, then
// copy the current one" column scheme, strip frames and title text.
#pragma once
#include <windows.h>
#include <gdiplus.h>

#include <functional>
#include <memory>
#include <string>

#include "lumo/core/geometry.h"
#include "lumo/core/surface.h"

class MControl;
class MControlFont;

// GDI+ graphics over a surface's pixels (premultiplied ARGB), so partly
// transparent skins blend with what was copied in before.
class SurfaceGraphics {
 public:
  explicit SurfaceGraphics(Surface& surface);
  SurfaceGraphics(const SurfaceGraphics&) = delete;
  SurfaceGraphics& operator=(const SurfaceGraphics&) = delete;
  bool IsValid() const { return graphics_ != nullptr; }
  Gdiplus::Graphics& G() { return *graphics_; }
  // Finishes pending GDI+ drawing before GDI touches the same pixels.
  void Flush() { graphics_->Flush(Gdiplus::FlushIntentionSync); }

 private:
  std::unique_ptr<Gdiplus::Bitmap> bitmap_;
  std::unique_ptr<Gdiplus::Graphics> graphics_;
};

// One look of a control inside its cache: the column's box in cache
// coordinates, the GDI+ graphics and the cache DC for GDI text.
struct LookColumn {
  Gdiplus::Graphics& g;
  HDC dc;
  int index;
  CRect box;
};

// When the control's cache is stale, renders `columns` looks side by side
// (each column first receives a copy of the window behind the control),
// then copies column `shown` to the window buffer.
void DrawLookColumns(MControl& control, HDC& hdc, int columns, int shown,
                     const std::function<void(LookColumn&)>& render);

// The same with looks stacked as rows of the control's height.
void DrawLookRows(MControl& control, HDC& hdc, int rows, int shown,
                  const std::function<void(LookColumn&)>& render);

// Frame `frame` of a strip of frames frameWidth × frameHeight, nine-sliced into dest.
void DrawStripFrame(Gdiplus::Graphics& g, Gdiplus::Image* image, int frameWidth, int frameHeight,
                    int frame, const CRect& dest, int corner);
// The same frame at its natural size with its top-left at (x, y).
void DrawStripFrameAt(Gdiplus::Graphics& g, Gdiplus::Image* image, int frameWidth,
                      int frameHeight, int frame, int x, int y);

// The control's GDI+ font: its family (a generic sans-serif one when the
// family is unknown), size in pixels (`size` when above 0) and style.
std::unique_ptr<Gdiplus::Font> MakeControlFont(MControlFont& control, int size = 0);

// One line of text with the control's font and rendering hint; alignments
// are GDI+ string alignments, flags are string-format flags.
void DrawControlText(Gdiplus::Graphics& g, MControlFont& control, const std::wstring& text,
                     const Gdiplus::RectF& box, Gdiplus::Color colour,
                     Gdiplus::StringAlignment horizontal, Gdiplus::StringAlignment vertical,
                     int flags = Gdiplus::StringFormatFlagsNoWrap |
                                 Gdiplus::StringFormatFlagsMeasureTrailingSpaces);

// The same with a font of the caller's choice.
void DrawFontText(Gdiplus::Graphics& g, const Gdiplus::Font& font, Gdiplus::TextRenderingHint hint,
                  const std::wstring& text, const Gdiplus::RectF& box, Gdiplus::Color colour,
                  Gdiplus::StringAlignment horizontal, Gdiplus::StringAlignment vertical,
                  int flags = Gdiplus::StringFormatFlagsNoWrap | Gdiplus::StringFormatFlagsMeasureTrailingSpaces);

// Width of one line, measured in the face it is drawn in (a fallback face for CJK).
int TextWidth(const Gdiplus::Font& font, const std::wstring& text);
// The text, or its longest beginning that fits `width` followed by "…".
std::wstring FittedText(const Gdiplus::Font& font, const std::wstring& text, int width);

// GDI+ alignment of the toolkit's horizontal (0, 1, 2) and vertical (0, 4, 8) codes.
Gdiplus::StringAlignment HorizontalAlignment(unsigned h);
Gdiplus::StringAlignment VerticalAlignment(unsigned v);

// A GDI font: the default GUI font with the given face (first 31
// characters), height (negative: character height) and style bits
// (1 bold, 2 italic, 4 underline). The caller owns it.
HFONT CreateGdiFont(const std::wstring& face, int height, int style);

// GDI colour reference (0x00BBGGRR) of an ARGB colour, alpha dropped.
COLORREF ColorRefFromArgb(Gdiplus::ARGB argb);

inline Gdiplus::RectF ToRectF(const CRect& r) {
  return Gdiplus::RectF(static_cast<Gdiplus::REAL>(r.left), static_cast<Gdiplus::REAL>(r.top),
                        static_cast<Gdiplus::REAL>(r.Width()), static_cast<Gdiplus::REAL>(r.Height()));
}
