// MRender: GDI text, text measurement through GDI+ paths, and alignment.
#include <cmath>
#include <cwchar>

#include "lumo/core/render/font_fallback.h"
#include "lumo/core/render/render.h"
#include "lumo/core/render/text_watch.h"

namespace {

// True when v has no fractional part: 17.0 passes, 17.25 does not. The measuring methods use it to
// pick how much to add to a height before cutting it to an integer.
bool IsWhole(float v) { return std::floor(v) == v; }

// The font itself, or the fallback held by `holder`.
const Gdiplus::Font& ShowingFont(const Gdiplus::Font& font, const std::wstring& text,
                                 std::unique_ptr<Gdiplus::Font>& holder) {
  // The holder owns the fallback, so it has to live as long as the returned reference is used.
  // Without a fallback the reference is to the caller's own font.
  holder = MRender::FallbackFont(font, text);
  return holder ? *holder : font;
}

// The fallback of `font`, or of the font selected into the DC without one.
ScopedFont GdiFallbackFont(HDC hdc, HFONT font, const wchar_t* text) {
  // A null font means the text is drawn with whatever the DC has selected, so that is the font to
  // find a fallback for.
  if (!font) font = static_cast<HFONT>(::GetCurrentObject(hdc, OBJ_FONT));
  return GdiFallbackFont(font, text);
}

// Bounds of the text's outline at the font's family, style and size.
Gdiplus::RectF OutlineBounds(const Gdiplus::Font& font, const Gdiplus::StringFormat& format,
                             const std::wstring& text) {
  Gdiplus::FontFamily family;
  font.GetFamily(&family);
  Gdiplus::GraphicsPath path;
  // The size goes in as the bare number from GetSize, without conversion, so the bounds come out
  // in the unit the font's size is given in. A length of -1 reads up to the terminating null.
  path.AddString(text.c_str(), -1, &family, font.GetStyle(), font.GetSize(),
                 Gdiplus::PointF(0, 0), &format);
  Gdiplus::RectF bounds;
  path.GetBounds(&bounds);
  return bounds;
}

// Bounds of the text laid out in a box `width` wide. Measured rather than
// outlined: a path keeps only the first line of wrapped text under Wine.
Gdiplus::RectF LayoutBounds(const Gdiplus::Font& font, const Gdiplus::StringFormat& format,
                            int width, const std::wstring& text) {
  // MeasureString needs a Graphics but draws nothing, so a single pixel is enough.
  Gdiplus::Bitmap scratch(1, 1, PixelFormat32bppARGB);
  Gdiplus::Graphics g(&scratch);
  Gdiplus::RectF bounds;
  // The box is 100000 units high, so wrapping is limited by the width and not cut short by the
  // height.
  g.MeasureString(text.c_str(), -1, &font,
                  Gdiplus::RectF(0, 0, static_cast<float>(width), 1e5f), &format, &bounds);
  return bounds;
}

}  // namespace

void MRender::DrawTextW(HDC hdc, CRect& rect, const wchar_t* text, COLORREF colour, HFONT font,
                        unsigned format) {
  if (!text) return;
  // Owns the fallback until the end of the method, so the handle copied into font stays valid
  // while the text is drawn.
  const ScopedFont fallback = GdiFallbackFont(hdc, font, text);
  if (fallback.Get()) font = fallback.Get();
  const COLORREF oldColour = ::SetTextColor(hdc, colour);
  const int oldMode = ::SetBkMode(hdc, TRANSPARENT);
  // With neither a font nor a fallback the DC's current font is used; oldFont then stays null and
  // nothing is put back.
  HGDIOBJ oldFont = font ? ::SelectObject(hdc, font) : nullptr;
  // Told after the font is selected but before drawing, because DrawTextW can rewrite the rect,
  // for example with DT_CALCRECT.
  if (TextWatcher* watcher = CurrentTextWatcher()) watcher->OnGdiText(hdc, text, rect, format);
  ::DrawTextW(hdc, text, -1, &rect, format);
  // The caller's font goes back first, so the fallback is no longer selected when its destructor
  // deletes it.
  if (oldFont) ::SelectObject(hdc, oldFont);
  ::SetBkMode(hdc, oldMode);
  ::SetTextColor(hdc, oldColour);
}

void MRender::DrawString(Gdiplus::Graphics& g, const std::wstring& text, const Gdiplus::Font& font,
                         const Gdiplus::RectF& box, const Gdiplus::StringFormat& format,
                         const Gdiplus::Brush& brush) {
  if (text.empty()) return;
  std::unique_ptr<Gdiplus::Font> holder;
  // The watcher and the drawing below share this font, so what is checked is what is shown.
  const Gdiplus::Font& shown = ShowingFont(font, text, holder);
  if (TextWatcher* watcher = CurrentTextWatcher()) watcher->OnString(g, text, shown, box, format);
  g.DrawString(text.c_str(), static_cast<INT>(text.size()), &shown, box, &format, &brush);
}

// Asks FontFallback for a face by family name and text, then builds it with the same size, style
// and unit. Null from any step means there is no replacement, and ShowingFont then keeps the
// original font.
std::unique_ptr<Gdiplus::Font> MRender::FallbackFont(const Gdiplus::Font& font,
                                                     const std::wstring& text) {
  Gdiplus::FontFamily family;
  wchar_t name[LF_FACESIZE] = {};
  if (font.GetFamily(&family) != Gdiplus::Ok || family.GetFamilyName(name) != Gdiplus::Ok) {
    return nullptr;
  }
  const std::wstring face =
      FontFallback::Instance().FaceFor(name, text, FontFallback::Engine::kGdiPlus);
  if (face.empty()) return nullptr;
  const Gdiplus::FontFamily fallback(face.c_str());
  // The lookup gives only a name, so the family is checked before use. The finished font is
  // checked again, as a family can exist without the wanted style.
  if (!fallback.IsAvailable()) return nullptr;
  auto made = std::make_unique<Gdiplus::Font>(&fallback, font.GetSize(), font.GetStyle(), font.GetUnit());
  return made->IsAvailable() ? std::move(made) : nullptr;
}

SIZE MRender::GetTextBounds(const Gdiplus::Font& font, const std::wstring& text) {
  Gdiplus::StringFormat format(Gdiplus::StringFormatFlagsNoWrap |
                               Gdiplus::StringFormatFlagsMeasureTrailingSpaces);
  format.SetAlignment(Gdiplus::StringAlignmentNear);
  return GetTextBounds(font, format, text);
}

// The width is that of the outline, but the height comes from the font's line spacing at 96 dpi.
// It therefore does not vary with the letters, and line breaks in the text do not add to it.
SIZE MRender::GetTextBounds(const Gdiplus::Font& wanted, const Gdiplus::StringFormat& format,
                            const std::wstring& text) {
  std::unique_ptr<Gdiplus::Font> holder;
  const Gdiplus::Font& font = ShowingFont(wanted, text, holder);
  const Gdiplus::RectF bounds = OutlineBounds(font, format, text);
  const float line = font.GetHeight(96.0f);
  // The width is rounded up, 40.2 to 41. A whole line height gains 1, so 16.0 gives 17; a
  // fractional one gains 4 and is cut, so 17.6 gives 21.
  return SIZE{static_cast<LONG>(std::ceil(bounds.Width)),
              static_cast<LONG>(line + (IsWhole(line) ? 1 : 4))};
}

SIZE MRender::GetTextBounds(const Gdiplus::Font& wanted, const Gdiplus::StringFormat& format,
                            int maxWidth, const std::wstring& text) {
  std::unique_ptr<Gdiplus::Font> holder;
  const Gdiplus::Font& font = ShowingFont(wanted, text, holder);
  // Kept at 1 or more, because GDI+ takes a layout width of 0 as no limit and the text would not
  // wrap.
  const Gdiplus::RectF bounds = LayoutBounds(font, format, std::max(maxWidth, 1), text);
  const float line = font.GetHeight(96.0f);
  // s stands for one line and b for the laid-out block. With a line of 17.6 and a block of 35.2, s
  // is 19 and b is 37, so the height is 37 + 5 = 42. With both at 17.0 they are 18 each, and the
  // height is 19.
  const int s = static_cast<int>(line + (IsWhole(line) ? 1 : 2));
  const int b = static_cast<int>(bounds.Height + (IsWhole(bounds.Height) ? 1 : 2));
  return SIZE{static_cast<LONG>(std::ceil(bounds.Width)), s < b ? b + 5 : s + 1};
}

// The alignments are compared as whole values, not bits, so anything unlisted, such as 5, means
// left or top. Text larger than the box gets a negative offset: w 100 and tw 120 centred give x =
// -10.
CPoint MRender::GetOriginPoint(int w, int h, int tw, int th, unsigned hAlign, unsigned vAlign) {
  const int x = hAlign == 1 ? (w - tw) / 2 : hAlign == 2 ? w - tw : 0;
  const int y = vAlign == 4 ? (h - th) / 2 : vAlign == 8 ? h - th : 0;
  return CPoint(x, y);
}

CPoint MRender::GetOriginPoint(const CRect& box, int tw, int th, unsigned hAlign,
                               unsigned vAlign) {
  const CPoint p = GetOriginPoint(box.Width(), box.Height(), tw, th, hAlign, vAlign);
  // The extra 2 units down apply to every vertical alignment. A box with top 10 and height 20,
  // holding text 14 high with vAlign 4, gives y = 10 + 3 + 2 = 15.
  return CPoint(box.left + p.x, box.top + p.y + 2);
}
