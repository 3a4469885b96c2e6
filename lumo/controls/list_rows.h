// The row scheme shared by the combo box's drop-down list and the list box:
// which rows a vertical scroll position shows, drawing those rows into a
// private surface, the bar that appears when the rows do not fit, and the
// wheel. Rows are row_height pixels high; the bar's range is all the rows'
// height, and its position scrolls them pixel by pixel.
#pragma once
#include <windows.h>
#include <gdiplus.h>

#include <functional>

#include "lumo/core/geometry.h"
#include "lumo/core/surface.h"

class MControl;
class MScroll;

struct VisibleRows {
  int first = -1;
  int last = -1;
  int inside = 0;  // pixels of the first row scrolled out at the top
};

VisibleRows FindVisibleRows(int count, int row_height, int height, const MScroll& bar);

// The row under a window point (only rows shown at their place in the
// control, left of the bar strip), or -1.
int RowAt(const CRect& control, const VisibleRows& rows, int row_height, int count, CPoint point);

// Moves the bar the least that shows the row whole.
void ScrollRowIntoView(MScroll& bar, int row, int count, int row_height, int height);

// The rectangle of the k-th shown row in window coordinates (left of the bar strip).
CRect ShownRowRect(const CRect& control, const VisibleRows& rows, int row_height, int k);

// Renders the shown rows into `surface` (white, then the window behind the
// control) and copies them to the window at the control's rect, starting
// `inside` pixels down. draw_row gets the row index and its box in the
// surface (full control width).
void DrawRows(const CRect& control, HDC& hdc, Surface& surface, const VisibleRows& rows, int row_height,
              const std::function<void(Gdiplus::Graphics&, HDC, int, const CRect&)>& draw_row);

// Shows the bar when the rows are taller than the control and sets its
// range to their height.
void UpdateRowBar(MScroll& bar, int count, int row_height, int height);

// One wheel notch: the bar moves by notch_steps steps ("down" forward)
// within its range; false when all rows fit or nothing moved.
bool WheelRows(MScroll& bar, unsigned down, int notch_steps, int count, int row_height, int height);
