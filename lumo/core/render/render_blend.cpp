// MRender: opacity ramps, solid and ARGB fills, gradients, rounded rectangles.
#include <algorithm>
#include <cmath>

#include "lumo/core/render/render.h"

namespace {

// Opacity 0…255 of a transparency percentage.
int OpacityOf(int transparency) {
  // 0 percent gives 255, 30 gives 178 and 100 gives 0; values outside that range are clamped.
  return 255 * (100 - std::clamp(transparency, 0, 100)) / 100;
}

// Alpha of step i of n running linearly from start (first) to end (last).
int RampAlpha(int start, int end, int i, int n) {
  // Dividing by n - 1 makes the last step land exactly on end: 255 to 0 in 5 steps gives 255, 192,
  // 128, 64, 0. A single step takes start, which avoids dividing by zero.
  return n > 1 ? start + (end - start) * i / (n - 1) : start;
}

// One ramp: `lines` one-pixel rows (vertical) or columns, each blended with
// its own constant alpha. Returns the last alpha, -1 when nothing was drawn.
int DrawTransition(HDC dst, HDC src, const CRect& d, const CRect& s, int from, int to,
                   bool vertical) {
  const int lines = vertical ? d.Height() : d.Width();
  const int srcLines = vertical ? s.Height() : s.Width();
  if (d.IsRectEmpty() || s.IsRectEmpty()) return -1;
  const int start = OpacityOf(from), end = OpacityOf(to);
  int alpha = -1;
  for (int i = 0; i < lines; ++i) {
    alpha = RampAlpha(start, end, i, lines);
    // A fully transparent line would change nothing, so its blend call is saved.
    if (alpha <= 0) continue;
    // Scales the line number to the source: 10 source lines over 4 destination lines picks 0, 2, 5
    // and 7. As i stays below lines, si stays below srcLines.
    const int si = i * srcLines / lines;
    // The last field is 0, so alpha bytes in the source pixels are ignored and only the constant
    // counts.
    const BLENDFUNCTION blend{AC_SRC_OVER, 0, static_cast<BYTE>(alpha), 0};
    if (vertical) {
      ::AlphaBlend(dst, d.left, d.top + i, d.Width(), 1, src, s.left, s.top + si, s.Width(), 1,
                   blend);
    } else {
      ::AlphaBlend(dst, d.left + i, d.top, 1, d.Height(), src, s.left + si, s.top, 1,
                   s.Height(), blend);
    }
  }
  return alpha;
}

}  // namespace

int MRender::DrawVerticalTransition(HDC& dst, HDC& src, const CRect& dstRect,
                                    const CRect& srcRect, int from, int to) {
  return DrawTransition(dst, src, dstRect, srcRect, from, to, true);
}

int MRender::DrawHorizontalTransition(HDC& dst, HDC& src, const CRect& dstRect,
                                      const CRect& srcRect, int from, int to) {
  return DrawTransition(dst, src, dstRect, srcRect, from, to, false);
}

void MRender::DrawRightBottomTransition(HDC& dst, HDC& src, const CRect& rect, int count) {
  // Limited to the shorter side so the square stays inside rect; an empty rect ends here as well.
  count = std::min({count, rect.Width(), rect.Height()});
  if (count <= 0) return;
  const int x0 = rect.right - count, y0 = rect.bottom - count;
  unsigned char* bits = nullptr;
  ScopedBitmap square = CreateARGB32Bitmap(dst, count, count, &bits);
  ScopedDC memory = CreateCompatibleDC(dst);
  if (!square.Get() || !memory.Get()) return;
  // Declared after the bitmap and the DC, so it is destroyed before either of them.
  ScopedSelectObject select(memory.Get(), square.Get());
  ::BitBlt(memory.Get(), 0, 0, count, count, src, x0, y0, SRCCOPY);
  ::GdiFlush();
  // Premultiplied pixels with alpha by distance from the square's top-left;
  // the bitmap is bottom-up, so memory row r is square row count-1-r.
  for (int r = 0; r < count; ++r) {
    const int y = count - 1 - r;
    for (int x = 0; x < count; ++x) {
      const double distance = std::sqrt(static_cast<double>(x * x + y * y));
      // With count 10, the pixel at (3, 4) is 5 away and gets 255 - 127 = 128. Capping the
      // distance at count keeps the far corner at 0 instead of going negative.
      const int alpha = 255 - static_cast<int>(255 * std::min<double>(distance, count) / count);
      unsigned char* p = bits + (r * count + x) * 4;
      // AC_SRC_ALPHA expects colours already multiplied by their alpha: 200 at alpha 128 is stored
      // as 100.
      for (int c = 0; c < 3; ++c) p[c] = static_cast<unsigned char>(p[c] * alpha / 255);
      p[3] = static_cast<unsigned char>(alpha);
    }
  }
  // The constant alpha of 255 leaves the opacity to the pixels' own alpha.
  const BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
  ::AlphaBlend(dst, x0, y0, count, count, memory.Get(), 0, 0, count, count, blend);
}

void MRender::FillSolidRect(HDC& hdc, const RECT* rect, COLORREF colour) {
  if (!rect) return;
  // ExtTextOutW with ETO_OPAQUE and no text paints the rectangle in the background colour, so no
  // brush is needed. The old colour is put back for later text on this DC.
  const COLORREF old = ::SetBkColor(hdc, colour);
  ::ExtTextOutW(hdc, 0, 0, ETO_OPAQUE, rect, nullptr, 0, nullptr);
  ::SetBkColor(hdc, old);
}

void MRender::FillSolidRect(HDC& hdc, int x, int y, int cx, int cy, COLORREF colour) {
  // Right and bottom are exclusive: x 10 with cx 20 fills columns 10 to 29.
  const RECT rect{x, y, x + cx, y + cy};
  FillSolidRect(hdc, &rect, colour);
}

void MRender::DrawColor(HDC hdc, const RECT& rect, unsigned long argb) {
  // The top byte is the alpha, so a plain colour such as 0x00FF0000 draws nothing.
  if ((argb >> 24) == 0) return;
  Gdiplus::Graphics g(hdc);
  Gdiplus::SolidBrush brush{Gdiplus::Color(static_cast<Gdiplus::ARGB>(argb))};
  g.FillRectangle(&brush, static_cast<INT>(rect.left), static_cast<INT>(rect.top),
                  static_cast<INT>(rect.right - rect.left),
                  static_cast<INT>(rect.bottom - rect.top));
}

namespace {

TRIVERTEX Vertex(LONG x, LONG y, unsigned long argb) {
  TRIVERTEX v{};
  v.x = x;
  v.y = y;
  // TRIVERTEX channels are 16 bits wide, so 0x80 becomes 0x8000. The alpha of argb is dropped
  // here; DrawGradient applies it.
  v.Red = static_cast<COLOR16>(((argb >> 16) & 0xFF) << 8);
  v.Green = static_cast<COLOR16>(((argb >> 8) & 0xFF) << 8);
  v.Blue = static_cast<COLOR16>((argb & 0xFF) << 8);
  v.Alpha = 0xFF00;
  return v;
}

void FillGradient(HDC hdc, const RECT& r, unsigned long from, unsigned long to, bool vertical) {
  // Two opposite corners describe the whole rectangle; the mode decides along which axis the
  // colours change.
  TRIVERTEX v[2] = {Vertex(r.left, r.top, from), Vertex(r.right, r.bottom, to)};
  GRADIENT_RECT index{0, 1};
  ::GradientFill(hdc, v, 2, &index, 1, vertical ? GRADIENT_FILL_RECT_V : GRADIENT_FILL_RECT_H);
}

}  // namespace

void MRender::DrawGradient(HDC hdc, const RECT& rect, unsigned long from, unsigned long to,
                           bool vertical, int /*steps*/) {
  const CRect r(rect);
  // Alphas 255 and 128 give 191 for the whole area; opacity does not vary along the gradient.
  const int alpha = static_cast<int>(((from >> 24) + (to >> 24)) / 2);
  if (alpha == 0 || r.IsRectEmpty()) return;
  // The mean reaches 255 only when both colours are opaque, so no blending is needed.
  if (alpha == 255) {
    FillGradient(hdc, r, from, to, vertical);
    return;
  }
  // Translucent: draw opaque into a scratch bitmap, then blend it on.
  ScopedDC memory = CreateCompatibleDC(hdc);
  ScopedBitmap scratch = CreateCompatibleBitmap(hdc, r.Width(), r.Height());
  if (!memory.Get() || !scratch.Get()) return;
  ScopedSelectObject select(memory.Get(), scratch.Get());
  // The scratch bitmap has its own origin, so the gradient is drawn at 0, 0 and moved to r by the
  // blend.
  FillGradient(memory.Get(), CRect(0, 0, r.Width(), r.Height()), from, to, vertical);
  const BLENDFUNCTION blend{AC_SRC_OVER, 0, static_cast<BYTE>(alpha), 0};
  ::AlphaBlend(hdc, r.left, r.top, r.Width(), r.Height(), memory.Get(), 0, 0, r.Width(),
               r.Height(), blend);
}

void MRender::DrawRoundRectange(Gdiplus::Graphics& g, float x, float y, float w, float h,
                                float d, Gdiplus::Color pen, float penWidth, bool fill,
                                Gdiplus::Color fillColour) {
  if (w <= 0 || h <= 0) return;
  float rx = d > 0 ? w / d / 2 : 0, ry = d > 0 ? h / d / 2 : 0;
  // Radii that differ by more than 10 both take the smaller one. With d = 4, a 200 by 40 box has
  // 25 and 5, so both become 5; a 100 by 40 box keeps 12.5 and 5.
  if (std::fabs(rx - ry) > 10) rx = ry = std::min(rx, ry);
  Gdiplus::GraphicsPath path;
  if (rx <= 0 || ry <= 0) {
    path.AddRectangle(Gdiplus::RectF(x, y, w, h));
  } else {
    const float dx = 2 * rx, dy = 2 * ry, r = x + w, b = y + h;
    // Runs clockwise from the top edge. Each arc is a quarter of an ellipse 2rx by 2ry set into
    // its corner, and each line ends where the next arc starts.
    path.AddLine(x + rx, y, r - rx, y);
    path.AddArc(r - dx, y, dx, dy, 270, 90);
    path.AddLine(r, y + ry, r, b - ry);
    path.AddArc(r - dx, b - dy, dx, dy, 0, 90);
    path.AddLine(r - rx, b, x + rx, b);
    path.AddArc(x, b - dy, dx, dy, 90, 90);
    path.AddLine(x, b - ry, x, y + ry);
    path.AddArc(x, y, dx, dy, 180, 90);
    path.CloseFigure();
  }
  // Filled before the outline, because the pen is centred on the path and its inner half must
  // cover the fill.
  if (fill) {
    Gdiplus::SolidBrush brush(fillColour);
    g.FillPath(&brush, &path);
  }
  if (penWidth > 0) {
    Gdiplus::Pen outline(pen, penWidth);
    g.DrawPath(&outline, &path);
  }
}
