/*
 * Turns a scroll position into the rows on show, so that painting, hit testing and the wheel
 * agree. FindVisibleRows makes the VisibleRows that RowAt and DrawRows work from, so it has to be
 * found again once the position, the row count or the height changes. No state is kept here: the
 * position lives in the bar. The bar's range is the full height of the rows, and a position is
 * scaled to the part of that height that does not fit.
 */
#include "lumo/controls/list_rows.h"

#include <algorithm>

#include "lumo/controls/control_canvas.h"
#include "lumo/controls/panel.h"
#include "lumo/controls/scroll.h"

// Ten rows of 20 in a height of 90 leave 110 pixels over. Position 100 of range 200 gives e = 55,
// so first is 2, last is 145 / 20 = 7 and inside is 15.
VisibleRows FindVisibleRows(int count, int row_height, int height, const MScroll& bar) {
  VisibleRows rows;
  // first stays -1, which RowAt and DrawRows take as no rows.
  if (count <= 0 || row_height <= 0) return rows;
  const int range = bar.GetScrollMaxRange();
  const long long excess = static_cast<long long>(row_height) * count - height;
  const int e = range > 0 && excess > 0 ? static_cast<int>(excess * bar.GetScrollCurrentPos() / range) : 0;
  rows.first = std::max(e / row_height, 0);
  rows.last = std::max(std::min((e + height) / row_height, count - 1), 0);
  rows.inside = std::max(e - row_height * rows.first, 0);
  return rows;
}

CRect ShownRowRect(const CRect& control, const VisibleRows& rows, int row_height, int k) {
  const int top = control.top + k * row_height - rows.inside;
  return CRect(control.left, top, control.right - MPanel::kBarThickness, top + row_height);
}

int RowAt(const CRect& control, const VisibleRows& rows, int row_height, int count, CPoint point) {
  if (rows.first < 0 || !control.PtInRect(point)) return -1;
  // The test against count covers rows found before the list became shorter.
  for (int index = rows.first; index <= rows.last && index < count; ++index) {
    if (ShownRowRect(control, rows, row_height, index - rows.first).PtInRect(point)) return index;
  }
  return -1;
}

void DrawRows(const CRect& control, HDC& hdc, Surface& surface, const VisibleRows& rows, int row_height,
              const std::function<void(Gdiplus::Graphics&, HDC, int, const CRect&)>& draw_row) {
  const int w = control.Width();
  const int h = control.Height();
  if (w <= 0 || h <= 0) return;
  const int shown = rows.first < 0 ? 0 : rows.last - rows.first + 1;
  // Room for whole rows as well as for the window copy shifted down by inside: six rows of 20 need
  // 120, though 90 + 15 is only 105.
  const int height = std::max(h + rows.inside, shown * row_height);
  if (!surface.Create(w, height)) return;
  surface.Fill(CRect(0, 0, w, height), 0xFFFFFFFF);
  // The window behind lands where the copy below puts it back.
  ::BitBlt(surface.DC(), 0, rows.inside, w, h, hdc, control.left, control.top, SRCCOPY);
  {
    SurfaceGraphics canvas(surface);
    // Leaving here skips the final copy, so the window keeps its old picture.
    if (!canvas.IsValid()) return;
    for (int k = 0; k < shown; ++k) {
      draw_row(canvas.G(), surface.DC(), rows.first + k, CRect(0, k * row_height, w, (k + 1) * row_height));
      // draw_row gets both a Graphics and an HDC for one surface, so queued GDI+ output is flushed
      // before the next row.
      canvas.Flush();
    }
  }
  GdiFlush();
  ::BitBlt(hdc, control.left, control.top, w, h, surface.DC(), 0, rows.inside, SRCCOPY);
}

// For ten rows of 20 in a height of 90 and a range of 200, row 1 needs offset 20. Position 37
// gives 110 * 37 / 200 = 20, while 36 would give 19.
void ScrollRowIntoView(MScroll& bar, int row, int count, int row_height, int height) {
  const long long total = static_cast<long long>(row_height) * count;
  const long long excess = total - height;
  if (excess <= 0 || row < 0 || row >= count || bar.GetScrollMaxRange() <= 0) return;
  long long shown = excess * bar.GetScrollCurrentPos() / bar.GetScrollMaxRange();
  const long long top = static_cast<long long>(row) * row_height;
  if (top < shown) {
    shown = top;
  } else if (top + row_height > shown + height) {
    shown = top + row_height - height;
  } else {
    return;
  }
  // Rounded up, so that FindVisibleRows, which rounds down, finds this offset again.
  bar.SetScrollCurrentPos(static_cast<int>((shown * bar.GetScrollMaxRange() + excess - 1) / excess));
}

void UpdateRowBar(MScroll& bar, int count, int row_height, int height) {
  const int total = count * row_height;
  bar.SetVisible(total > height ? 1 : 0);
  bar.SetScrollMaxRange(total);
}

bool WheelRows(MScroll& bar, unsigned down, int notch_steps, int count, int row_height, int height) {
  if (count * row_height <= height) return false;
  const int old = bar.GetScrollCurrentPos();
  const int delta = notch_steps * bar.GetScrollStep();
  // At 190 of 200 a move of 30 stops at 200; the next notch changes nothing and returns false.
  const int position = std::clamp(old + (down ? delta : -delta), 0, std::max(bar.GetScrollMaxRange(), 0));
  if (position == old) return false;
  bar.SetScrollCurrentPos(position);
  return true;
}
