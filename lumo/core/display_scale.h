// A window's display scale. Pages and controls lay out in 96-DPI units; the
// toolkit turns those into the window's pixels at its edges (window size,
// mouse input, painting) and back, so a 1200-unit page fills 1800 pixels
// at 150 %.
#pragma once
#include <windows.h>

#include "lumo/core/geometry.h"
#include "lumo/core/lumo_api.h"

struct LUMO_API DisplayScale {
  static constexpr int kBaseDpi = 96;
  int dpi = kBaseDpi;

  bool IsUnscaled() const { return dpi == kBaseDpi; }
  float Factor() const { return static_cast<float>(dpi) / kBaseDpi; }
  int ToPixels(int units) const;
  int ToUnits(int pixels) const;
  CPoint ToPixels(CPoint units) const { return CPoint(ToPixels(units.x), ToPixels(units.y)); }
  CPoint ToUnits(CPoint pixels) const { return CPoint(ToUnits(pixels.x), ToUnits(pixels.y)); }
  // Rectangles grow outwards to whole pixels (units), so nothing they
  // covered is lost on the way.
  CRect ToPixels(const CRect& units) const;
  CRect ToUnits(const CRect& pixels) const;
};

// The scale of an existing window (its monitor's under per-monitor awareness).
LUMO_API DisplayScale ScaleOfWindow(HWND window);
// The scale a window about to be created gets: its parent's, else the system's.
LUMO_API DisplayScale ScaleForNewWindow(HWND parent);

// While a window paints, the surfaces it creates (back buffer, control
// caches, off-screen renders) take on its scale.
class LUMO_API ScopedPaintScale {
 public:
  explicit ScopedPaintScale(DisplayScale scale);
  ~ScopedPaintScale();
  ScopedPaintScale(const ScopedPaintScale&) = delete;
  ScopedPaintScale& operator=(const ScopedPaintScale&) = delete;

 private:
  DisplayScale previous_;
};
LUMO_API DisplayScale CurrentPaintScale();
