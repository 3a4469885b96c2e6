/*
 * Both callbacks reduce a drawing to the same three things for Judge: the text's extent placed in
 * its box, the area that may show, and half the font's blank leading. Judge counts the text and
 * enters a misfit in cut_, tagged with the current where_, so Where has to be called before the
 * drawing it names.
 */
#include "tests/ui/cut_text_watch_win32.h"

#include <algorithm>
#include <cstdio>

#include "base/utf8_text.h"

namespace {

// Under a fractional scale a measure in units may round up by part of a pixel.
constexpr float kRounding = 0.5f;

// Alignment 1 centres, 2 puts the text at the far end, and anything else at the start. Text larger
// than its room starts before it: 120 centred in 100 from 0 starts at -10, so the overhang shows
// on both sides.
float Place(float start, float room, float needed, int alignment) {
  return alignment == 1 ? start + (room - needed) / 2 : alignment == 2 ? start + room - needed : start;
}

Gdiplus::RectF Intersection(const Gdiplus::RectF& a, const Gdiplus::RectF& b) {
  Gdiplus::RectF both;
  Gdiplus::RectF::Intersect(both, a, b);
  return both;
}

}  // namespace

void CutTextWatch::OnString(Gdiplus::Graphics& g, const std::wstring& text, const Gdiplus::Font& font,
                            const Gdiplus::RectF& box, const Gdiplus::StringFormat& format) {
  // Works on a copy, without trimming, since an ellipsis would make the measure smaller than the
  // full text. Near alignment leaves the placing to Place.
  Gdiplus::StringFormat measure(&format);
  measure.SetTrimming(Gdiplus::StringTrimmingNone);
  measure.SetAlignment(Gdiplus::StringAlignmentNear);
  measure.SetLineAlignment(Gdiplus::StringAlignmentNear);
  const bool wraps = !(format.GetFormatFlags() & Gdiplus::StringFormatFlagsNoWrap);
  Gdiplus::RectF needed;
  g.MeasureString(text.c_str(), static_cast<INT>(text.size()), &font,
                  Gdiplus::RectF(0, 0, wraps ? box.Width : 1e5f, 1e5f), &measure, &needed);
  const Gdiplus::RectF placed(Place(box.X, box.Width, needed.Width, format.GetAlignment()),
                              Place(box.Y, box.Height, needed.Height, format.GetLineAlignment()), needed.Width,
                              needed.Height);
  Gdiplus::RectF visible;
  g.GetVisibleClipBounds(&visible);
  const bool clipped = !(format.GetFormatFlags() & Gdiplus::StringFormatFlagsNoClip);
  Judge(text, placed, clipped ? Intersection(box, visible) : visible, (font.GetHeight(&g) - font.GetSize()) / 2);
}

void CutTextWatch::OnGdiText(HDC dc, const wchar_t* text, const RECT& rect, unsigned format) {
  const std::wstring shown(text);
  // The layout flags only: an ellipsis hides what does not fit, which is cut too.
  const unsigned layout = format & (DT_SINGLELINE | DT_WORDBREAK | DT_NOPREFIX | DT_EXPANDTABS | DT_EDITCONTROL);
  // With DT_WORDBREAK the text wraps at this width and the height grows; a word wider than that
  // widens the rectangle, so it still counts as cut.
  RECT needed{0, 0, (format & DT_WORDBREAK) ? rect.right - rect.left : 0, 0};
  ::DrawTextW(dc, text, -1, &needed, layout | DT_CALCRECT);
  const float w = static_cast<float>(needed.right - needed.left), h = static_cast<float>(needed.bottom - needed.top);
  const int horizontal = (format & DT_CENTER) ? 1 : (format & DT_RIGHT) ? 2 : 0;
  // DrawText heeds DT_VCENTER and DT_BOTTOM only together with DT_SINGLELINE; other text starts at
  // the top.
  const int vertical = !(format & DT_SINGLELINE) ? 0 : (format & DT_VCENTER) ? 1 : (format & DT_BOTTOM) ? 2 : 0;
  const Gdiplus::RectF box(static_cast<float>(rect.left), static_cast<float>(rect.top),
                           static_cast<float>(rect.right - rect.left), static_cast<float>(rect.bottom - rect.top));
  const Gdiplus::RectF placed(Place(box.X, box.Width, w, horizontal), Place(box.Y, box.Height, h, vertical), w, h);
  RECT clip{};
  ::GetClipBox(dc, &clip);
  const Gdiplus::RectF visible(static_cast<float>(clip.left), static_cast<float>(clip.top),
                               static_cast<float>(clip.right - clip.left), static_cast<float>(clip.bottom - clip.top));
  TEXTMETRICW metrics{};
  ::GetTextMetricsW(dc, &metrics);
  Judge(shown, placed, (format & DT_NOCLIP) ? visible : Intersection(box, visible),
        static_cast<float>(metrics.tmInternalLeading) / 2);
}

void CutTextWatch::Judge(const std::wstring& text, const Gdiplus::RectF& placed, const Gdiplus::RectF& shown,
                         float leading) {
  ++watched_;
  // Blank text leaves nothing visible to cut, but it has already been counted.
  if (text.find_first_not_of(L" ") == std::wstring::npos) return;
  // The leading is allowed only above and below. With 2 of leading, text in an area from 0 to 20
  // may reach down to 22.5.
  const bool fits = placed.X >= shown.X - kRounding && placed.GetRight() <= shown.GetRight() + kRounding &&
                    placed.Y >= shown.Y - leading - kRounding &&
                    placed.GetBottom() <= shown.GetBottom() + leading + kRounding;
  if (fits) return;
  char sizes[96];
  std::snprintf(sizes, sizeof(sizes), " needs %.1f x %.1f at (%.1f, %.1f), shows %.1f x %.1f at (%.1f, %.1f)",
                placed.Width, placed.Height, placed.X, placed.Y, shown.Width, shown.Height, shown.X, shown.Y);
  // emplace leaves an existing key alone, so a redraw keeps the first place. The sizes are part of
  // the key: the same text cut at another size or position is a new finding.
  cut_.emplace("\"" + Utf8FromWide(text) + "\"" + sizes, where_);
}
