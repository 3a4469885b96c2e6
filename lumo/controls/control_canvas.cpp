/*
 * Renders the looks of a control once into its cache surface, then serves repaints by copying one
 * of them to the window buffer. DrawLookColumns and DrawLookRows both go through DrawLooks, which
 * wraps the cache in a SurfaceGraphics and runs the control's callback for each look. A callback
 * can draw with the strip, font and text helpers or with GDI through the cache DC. Both libraries
 * write to the same pixels, so a switch between them needs a flush.
 */
#include "lumo/controls/control_canvas.h"

#include <algorithm>
#include <cwchar>

#include "lumo/core/mcontrol.h"
#include "lumo/core/mcontrol_font.h"
#include "lumo/core/render/render.h"

SurfaceGraphics::SurfaceGraphics(Surface& surface) {
  if (!surface.IsValid()) return;
  // GDI batches its calls; without this, GDI+ could start on pixels that an earlier BitBlt has not
  // written yet.
  GdiFlush();
  // The bitmap works on the surface's own memory, not on a copy, so the surface must outlive this
  // object. The stride is 4 bytes per pixel: 400 for a width of 100.
  bitmap_ = std::make_unique<Gdiplus::Bitmap>(surface.PixelWidth(), surface.PixelHeight(), surface.PixelWidth() * 4,
                                              PixelFormat32bppPARGB,
                                              reinterpret_cast<BYTE*>(surface.Bits()));
  // Declared after bitmap_ in the class, so it is destroyed before the bitmap it draws on.
  graphics_ = std::make_unique<Gdiplus::Graphics>(bitmap_.get());
  // Callers draw in layout units, like the surface's DC.
  if (!surface.Scale().IsUnscaled()) graphics_->ScaleTransform(surface.Scale().Factor(), surface.Scale().Factor());
}

namespace {

// Shared by the column and row forms: (re)renders the looks when the cache
// is stale or has the wrong size, then copies look `shown`.
void DrawLooks(MControl& control, HDC& hdc, int count, int shown, bool stacked,
               const std::function<void(LookColumn&)>& render) {
  const CRect rect = control.GetRect();
  const int w = rect.Width();
  const int h = rect.Height();
  if (w <= 0 || h <= 0 || count <= 0) return;
  // With w 80, h 24 and 4 looks, the cache is 320 x 24 as columns and 80 x 96 as rows.
  const int cx = stacked ? w : w * count;
  const int cy = stacked ? h * count : h;
  Surface& cache = control.GetCache();
  if (!control.GetUpdate() || cache.Width() != cx || cache.Height() != cy) {
    if (!control.UpdateMemDC(hdc, cx, cy)) return;
    for (int i = 0; i < count; ++i) {
      ::BitBlt(cache.DC(), stacked ? 0 : i * w, stacked ? i * h : 0, w, h, hdc, rect.left, rect.top, SRCCOPY);
    }
    // Made after the copies above, because its constructor flushes them before GDI+ blends onto
    // them.
    SurfaceGraphics canvas(cache);
    if (!canvas.IsValid()) return;
    for (int i = 0; i < count; ++i) {
      const CRect box = stacked ? CRect(0, i * h, w, (i + 1) * h) : CRect(i * w, 0, (i + 1) * w, h);
      LookColumn column{canvas.G(), cache.DC(), i, box};
      render(column);
      // The callback may leave work pending in either library; both must finish before the next
      // look or the final copy uses the pixels.
      canvas.Flush();
      GdiFlush();
    }
  }
  // A state outside the range shows the nearest look: with 4 looks, 7 gives look 3 and -1 gives
  // look 0.
  const int look = std::clamp(shown, 0, count - 1);
  ::BitBlt(hdc, rect.left, rect.top, w, h, cache.DC(), stacked ? 0 : look * w, stacked ? look * h : 0, SRCCOPY);
}

}  // namespace

void DrawLookColumns(MControl& control, HDC& hdc, int columns, int shown,
                     const std::function<void(LookColumn&)>& render) {
  DrawLooks(control, hdc, columns, shown, false, render);
}

void DrawLookRows(MControl& control, HDC& hdc, int rows, int shown,
                  const std::function<void(LookColumn&)>& render) {
  DrawLooks(control, hdc, rows, shown, true, render);
}

void DrawStripFrame(Gdiplus::Graphics& g, Gdiplus::Image* image, int frameWidth, int frameHeight,
                    int frame, const CRect& dest, int corner) {
  if (!image || frameWidth <= 0 || frameHeight <= 0) return;
  // Frames lie side by side, so frame 2 of a strip with 20-wide frames starts at x 40.
  MRender::DrawImageFrame(g, image, dest, frame * frameWidth, 0, frameWidth, frameHeight, corner);
}

void DrawStripFrameAt(Gdiplus::Graphics& g, Gdiplus::Image* image, int frameWidth, int frameHeight,
                      int frame, int x, int y) {
  if (!image || frameWidth <= 0 || frameHeight <= 0) return;
  MRender::DrawImagePart(g, image, Gdiplus::Rect(x, y, frameWidth, frameHeight), frame * frameWidth, 0, frameWidth,
                         frameHeight);
}

std::unique_ptr<Gdiplus::Font> MakeControlFont(MControlFont& control, int pixels) {
  const Gdiplus::REAL size = static_cast<Gdiplus::REAL>(pixels > 0 ? pixels : control.GetFontWidth());
  if (Gdiplus::FontFamily* family = control.GetFontFamily()) {
    return std::make_unique<Gdiplus::Font>(family, size, control.GetFontStyle(), Gdiplus::UnitPixel);
  }
  return std::make_unique<Gdiplus::Font>(Gdiplus::FontFamily::GenericSansSerif(), size,
                                         control.GetFontStyle(), Gdiplus::UnitPixel);
}

void DrawControlText(Gdiplus::Graphics& g, MControlFont& control, const std::wstring& text,
                     const Gdiplus::RectF& box, Gdiplus::Color colour, Gdiplus::StringAlignment horizontal,
                     Gdiplus::StringAlignment vertical, int flags) {
  if (text.empty()) return;
  const auto font = MakeControlFont(control);
  DrawFontText(g, *font, control.GetTextRenderingHint(), text, box, colour, horizontal, vertical, flags);
}

void DrawFontText(Gdiplus::Graphics& g, const Gdiplus::Font& font, Gdiplus::TextRenderingHint hint,
                  const std::wstring& text, const Gdiplus::RectF& box, Gdiplus::Color colour,
                  Gdiplus::StringAlignment horizontal, Gdiplus::StringAlignment vertical, int flags) {
  if (text.empty()) return;
  Gdiplus::StringFormat format;
  format.SetAlignment(horizontal);
  format.SetLineAlignment(vertical);
  format.SetFormatFlags(flags);
  Gdiplus::SolidBrush brush(colour);
  g.SetTextRenderingHint(hint);
  MRender::DrawString(g, text, font, box, format, brush);
}

int TextWidth(const Gdiplus::Font& font, const std::wstring& text) { return MRender::GetTextBounds(font, text).cx; }

// Shortens from the end and measures again with the ellipsis each time. If nothing else fits, the
// ellipsis is returned alone, even when it is wider than `width`.
std::wstring FittedText(const Gdiplus::Font& font, const std::wstring& text, int width) {
  if (TextWidth(font, text) <= width) return text;
  std::wstring cut = text;
  while (!cut.empty() && TextWidth(font, cut + L"\u2026") > width) cut.pop_back();
  return cut + L"\u2026";
}

Gdiplus::StringAlignment HorizontalAlignment(unsigned h) {
  return h == 1 ? Gdiplus::StringAlignmentCenter : h == 2 ? Gdiplus::StringAlignmentFar : Gdiplus::StringAlignmentNear;
}

Gdiplus::StringAlignment VerticalAlignment(unsigned v) {
  return v == 4 ? Gdiplus::StringAlignmentCenter : v == 8 ? Gdiplus::StringAlignmentFar : Gdiplus::StringAlignmentNear;
}

COLORREF ColorRefFromArgb(Gdiplus::ARGB argb) {
  // ARGB 0xFF0FA8FD becomes 0x00FDA80F: red and blue change places.
  return RGB((argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF);
}

HFONT CreateGdiFont(const std::wstring& face, int height, int style) {
  LOGFONTW lf{};
  ::GetObjectW(::GetStockObject(DEFAULT_GUI_FONT), sizeof(lf), &lf);
  // wcsncpy writes no terminator when the face has 31 characters or more, hence the next line.
  wcsncpy(lf.lfFaceName, face.c_str(), LF_FACESIZE - 1);
  lf.lfFaceName[LF_FACESIZE - 1] = L'\0';
  lf.lfHeight = height;
  lf.lfCharSet = DEFAULT_CHARSET;
  if (style & 1) lf.lfWeight += FW_BOLD;
  if (style & 2) lf.lfItalic = TRUE;
  if (style & 4) lf.lfUnderline = TRUE;
  return ::CreateFontIndirectW(&lf);
}
