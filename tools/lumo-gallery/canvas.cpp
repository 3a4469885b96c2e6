/*
 * Draws named skin images and text through one GDI+ Graphics bound to the given device context.
 * Each image call looks its picture up through the PaintManager and draws nothing if there is
 * none. The frames of a strip lie side by side, so a frame is found by multiplying its number by
 * the frame width. Heading and Caption are fixed layouts on top of Text and Fill.
 */
#include "tools/lumo-gallery/canvas.h"

#include "lumo/core/render/image_cache.h"
#include "lumo/core/render/render.h"

// The device context and the manager are borrowed and must outlive the canvas.
Canvas::Canvas(HDC dc, PaintManager& manager) : dc_(dc), g_(dc), manager_(manager) {
  g_.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
  g_.SetTextRenderingHint(Gdiplus::TextRenderingHintAntiAliasGridFit);
}

ImgResInfo* Canvas::Image(const wchar_t* name, int count) {
  return manager_.AddImgResInfo(name, count);
}

SIZE Canvas::FrameSize(const wchar_t* name, int count) {
  const ImgResInfo* info = Image(name, count);
  return info ? SIZE{info->frameWidth, info->frameHeight} : SIZE{0, 0};
}

void Canvas::Frame(const wchar_t* name, int count, int frame, int x, int y) {
  const ImgResInfo* info = Image(name, count);
  if (!info) return;
  const CRect dest(x, y, x + info->frameWidth, y + info->frameHeight);
  // Frames count from 0: in a strip of 40-pixel frames, frame 2 is cut from x = 80. The target has
  // the frame's own size, so nothing is scaled.
  MRender::DrawImageFrame(g_, info->image.get(), dest, frame * info->frameWidth, 0,
                          info->frameWidth, info->frameHeight, 0);
}

void Canvas::Nine(const wchar_t* name, int count, int frame, const CRect& r, int corner) {
  Nine(name, count, frame, r, corner, corner, corner, corner);
}

void Canvas::Nine(const wchar_t* name, int count, int frame, const CRect& r, int l, int t, int rr,
                  int b) {
  const ImgResInfo* info = Image(name, count);
  if (!info) return;
  MRender::DrawImageFrameMID(g_, info->image.get(), r, frame * info->frameWidth, 0,
                             info->frameWidth, info->frameHeight, l, t, rr, b);
}

void Canvas::NineFrom(const wchar_t* name, const CRect& source, const CRect& dest, int l, int t,
                      int rr, int b) {
  // Asked for as a single frame, because the source rectangle is given in pixels of the whole
  // image.
  const ImgResInfo* info = Image(name, 1);
  if (!info) return;
  MRender::DrawImageFrameMID(g_, info->image.get(), dest, source.left, source.top,
                             source.Width(), source.Height(), l, t, rr, b);
}

void Canvas::Fill(const CRect& r, Gdiplus::ARGB colour) {
  Gdiplus::SolidBrush brush{Gdiplus::Color(colour)};
  g_.FillRectangle(&brush, static_cast<INT>(r.left), static_cast<INT>(r.top), r.Width(), r.Height());
}

void Canvas::Text(const std::wstring& text, const CRect& box, float size, Gdiplus::ARGB colour,
                  const wchar_t* family, unsigned hAlign, unsigned vAlign) {
  const Gdiplus::FontFamily* found = manager_.FindTempFont(family);
  // An unknown font family leaves the text out; no other font takes its place.
  if (!found) return;
  // The size is in pixels, not points, so text keeps its proportion to boxes that are given in
  // pixels too.
  Gdiplus::Font font(found, size, Gdiplus::FontStyleRegular, Gdiplus::UnitPixel);
  // Text stays on one line, and the trimming set below ends it with an ellipsis when the box is
  // too narrow.
  Gdiplus::StringFormat format(Gdiplus::StringFormatFlagsNoWrap |
                               Gdiplus::StringFormatFlagsMeasureTrailingSpaces);
  // Any value that is neither the centre nor the end code means near, so 0 gives left or top. The
  // codes differ by direction: 1 and 2 across, 4 and 8 down.
  const auto align = [](unsigned a, unsigned centre, unsigned end) {
    return a == centre ? Gdiplus::StringAlignmentCenter
                       : a == end ? Gdiplus::StringAlignmentFar : Gdiplus::StringAlignmentNear;
  };
  format.SetAlignment(align(hAlign, 1, 2));
  format.SetLineAlignment(align(vAlign, 4, 8));
  format.SetTrimming(Gdiplus::StringTrimmingEllipsisCharacter);
  Gdiplus::SolidBrush brush{Gdiplus::Color(colour)};
  const Gdiplus::RectF layout(static_cast<float>(box.left), static_cast<float>(box.top),
                              static_cast<float>(box.Width()), static_cast<float>(box.Height()));
  MRender::DrawString(g_, text, font, layout, format, brush);
}

void Canvas::Heading(const wchar_t* text, int x, int y) {
  // The tick is 3 pixels wide and runs from y + 5 to y + 19, which centres it at y + 12, the
  // middle of the 24-pixel text box. The text starts 7 pixels to its right.
  Fill(CRect(x, y + 5, x + 3, y + 19), gallery::kAccent);
  Text(text, CRect(x + 10, y, x + 400, y + 24), 15, gallery::kText);
}

void Canvas::Caption(const wchar_t* text, int x, int y, int width) {
  // Centred across the given width and set at the top of its box, so captions below a row of items
  // line up.
  Text(text, CRect(x, y, x + width, y + 16), 11, gallery::kDim, L"Open Sans", 1, 0);
}
