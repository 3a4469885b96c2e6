// Counting the pixels of one colour in a part of the test window.
#pragma once
#include "lumo/core/paint_manager.h"
#include "tests/lumo_controls/control_harness.h"

// Pixels of exactly `rgb` (0xRRGGBB) inside r, from one fresh paint.
inline int CountPixels(ControlHarness& h, const CRect& r, unsigned rgb) {
  h.Pixel(r.TopLeft());
  const Surface& buffer = h.Manager().GetBackBuffer();
  int count = 0;
  for (int y = r.top; y < r.bottom; ++y) {
    for (int x = r.left; x < r.right; ++x) count += (buffer.Pixel(x, y) & 0xFFFFFF) == rgb ? 1 : 0;
  }
  return count;
}
