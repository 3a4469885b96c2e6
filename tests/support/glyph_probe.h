// Tells a drawn glyph from the empty box a font draws for a character it
// lacks, by the shape of the ink: 中 has a stroke down its middle over its
// whole height, a box is hollow there but for its top and bottom edges.
#pragma once
#include <algorithm>

// Share (0..1) of the rows of the ink's bounding box, within the area
// [left, right) × [top, bottom), in which the ink's middle three columns are
// lit; 0 without ink. `ink(x, y)` says whether a pixel is ink.
template <typename Ink>
double MiddleStrokeCover(int left, int top, int right, int bottom, Ink ink) {
  int l = right, r = left - 1, t = bottom, b = top - 1;
  for (int y = top; y < bottom; ++y) {
    for (int x = left; x < right; ++x) {
      if (!ink(x, y)) continue;
      l = std::min(l, x);
      r = std::max(r, x);
      t = std::min(t, y);
      b = std::max(b, y);
    }
  }
  if (r < l) return 0;
  const int middle = (l + r) / 2;
  int lit = 0;
  for (int y = t; y <= b; ++y) {
    lit += ink(middle - 1, y) || ink(middle, y) || ink(middle + 1, y);
  }
  return static_cast<double>(lit) / (b - t + 1);
}
