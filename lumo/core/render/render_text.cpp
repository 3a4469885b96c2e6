// MRender: GDI text, text measurement through GDI+ paths, and alignment.
#include <cmath>

#include "lumo/core/render/render.h"

namespace {

bool IsWhole(float v) { return std::floor(v) == v; }

// Bounds of the text's outline at the font's family, style and size, laid
// out at the origin or, with a layout width, in a box that wide.
Gdiplus::RectF OutlineBounds(const Gdiplus::Font& font, const Gdiplus::StringFormat& format,
                             int layoutWidth, const std::wstring& text) {
  Gdiplus::FontFamily family;
  font.GetFamily(&family);
  Gdiplus::GraphicsPath path;
  if (layoutWidth > 0) {
    const Gdiplus::RectF box(0, 0, static_cast<float>(layoutWidth), 1e5f);
    path.AddString(text.c_str(), -1, &family, font.GetStyle(), font.GetSize(), box, &format);
  } else {
    path.AddString(text.c_str(), -1, &family, font.GetStyle(), font.GetSize(),
                   Gdiplus::PointF(0, 0), &format);
  }
  Gdiplus::RectF bounds;
  path.GetBounds(&bounds);
  return bounds;
}

}  // namespace

void MRender::DrawTextW(HDC hdc, CRect& rect, const wchar_t* text, COLORREF colour, HFONT font,
                        unsigned format) {
  if (!text) return;
  const COLORREF oldColour = ::SetTextColor(hdc, colour);
  const int oldMode = ::SetBkMode(hdc, TRANSPARENT);
  HGDIOBJ oldFont = font ? ::SelectObject(hdc, font) : nullptr;
  ::DrawTextW(hdc, text, -1, &rect, format);
  if (oldFont) ::SelectObject(hdc, oldFont);
  ::SetBkMode(hdc, oldMode);
  ::SetTextColor(hdc, oldColour);
}

SIZE MRender::GetTextBounds(const Gdiplus::Font& font, const std::wstring& text) {
  Gdiplus::StringFormat format(Gdiplus::StringFormatFlagsNoWrap |
                               Gdiplus::StringFormatFlagsMeasureTrailingSpaces);
  format.SetAlignment(Gdiplus::StringAlignmentNear);
  return GetTextBounds(font, format, text);
}

SIZE MRender::GetTextBounds(const Gdiplus::Font& font, const Gdiplus::StringFormat& format,
                            const std::wstring& text) {
  const Gdiplus::RectF bounds = OutlineBounds(font, format, 0, text);
  const float line = font.GetHeight(96.0f);
  return SIZE{static_cast<LONG>(std::ceil(bounds.Width)),
              static_cast<LONG>(line + (IsWhole(line) ? 1 : 4))};
}

SIZE MRender::GetTextBounds(const Gdiplus::Font& font, const Gdiplus::StringFormat& format,
                            int maxWidth, const std::wstring& text) {
  const Gdiplus::RectF bounds = OutlineBounds(font, format, std::max(maxWidth, 1), text);
  const float line = font.GetHeight(96.0f);
  const int s = static_cast<int>(line + (IsWhole(line) ? 1 : 2));
  const int b = static_cast<int>(bounds.Height + (IsWhole(bounds.Height) ? 1 : 2));
  return SIZE{static_cast<LONG>(std::ceil(bounds.Width)), s < b ? b + 5 : s + 1};
}

CPoint MRender::GetOriginPoint(int w, int h, int tw, int th, unsigned hAlign, unsigned vAlign) {
  const int x = hAlign == 1 ? (w - tw) / 2 : hAlign == 2 ? w - tw : 0;
  const int y = vAlign == 4 ? (h - th) / 2 : vAlign == 8 ? h - th : 0;
  return CPoint(x, y);
}

CPoint MRender::GetOriginPoint(const CRect& box, int tw, int th, unsigned hAlign,
                               unsigned vAlign) {
  const CPoint p = GetOriginPoint(box.Width(), box.Height(), tw, th, hAlign, vAlign);
  return CPoint(box.left + p.x, box.top + p.y + 2);
}
