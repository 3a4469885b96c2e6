/*
 * Converts between 96-DPI units and pixels and finds the DPI of a window or the system. The scale
 * in force while painting is a thread-local value that ScopedPaintScale sets and later restores,
 * so nested scopes must end in reverse order.
 */
#include "lumo/core/display_scale.h"

#include "lumo/core/scoped_handles.h"

namespace {

thread_local DisplayScale paint_scale;

// Rounds towards minus infinity, where plain division rounds towards zero: -7 by 2 gives -((7 + 1)
// / 2) = -4. The divisor must be positive.
int FloorDiv(long long a, long long b) { return static_cast<int>(a >= 0 ? a / b : -((-a + b - 1) / b)); }
int CeilDiv(long long a, long long b) { return -FloorDiv(-a, b); }

DisplayScale FromDpi(UINT dpi) {
  DisplayScale scale;
  // A DPI outside this range, including 0 from a failed query, leaves the default of 96.
  if (dpi >= 48 && dpi <= 960) scale.dpi = static_cast<int>(dpi);
  return scale;
}

}  // namespace

// MulDiv rounds to nearest while ToUnits rounds down: at 144 DPI, 5 units become 8 pixels, and 8
// pixels become 5 units.
int DisplayScale::ToPixels(int units) const { return MulDiv(units, dpi, kBaseDpi); }
int DisplayScale::ToUnits(int pixels) const { return FloorDiv(static_cast<long long>(pixels) * kBaseDpi, dpi); }

CRect DisplayScale::ToPixels(const CRect& units) const {
  // At 144 DPI a left edge of 1 goes to 1 and a right edge of 3 goes to 5.
  return CRect(FloorDiv(1LL * units.left * dpi, kBaseDpi), FloorDiv(1LL * units.top * dpi, kBaseDpi),
               CeilDiv(1LL * units.right * dpi, kBaseDpi), CeilDiv(1LL * units.bottom * dpi, kBaseDpi));
}

CRect DisplayScale::ToUnits(const CRect& pixels) const {
  return CRect(FloorDiv(1LL * pixels.left * kBaseDpi, dpi), FloorDiv(1LL * pixels.top * kBaseDpi, dpi),
               CeilDiv(1LL * pixels.right * kBaseDpi, dpi), CeilDiv(1LL * pixels.bottom * kBaseDpi, dpi));
}

namespace {

// Windows before 10 have no per-window scale: the screen's is everyone's.
UINT SystemDpi() {
  using DpiForSystem = UINT(WINAPI*)();
  // Looked up once at run time, so the module still loads where user32 lacks the function.
  static const auto for_system =
      reinterpret_cast<DpiForSystem>(GetProcAddress(GetModuleHandleW(L"user32.dll"), "GetDpiForSystem"));
  if (for_system) return for_system();
  const ScopedGetDC screen(nullptr);
  return static_cast<UINT>(GetDeviceCaps(screen.Get(), LOGPIXELSX));
}

UINT WindowDpi(HWND window) {
  using DpiForWindow = UINT(WINAPI*)(HWND);
  static const auto for_window =
      reinterpret_cast<DpiForWindow>(GetProcAddress(GetModuleHandleW(L"user32.dll"), "GetDpiForWindow"));
  return for_window ? for_window(window) : SystemDpi();
}

}  // namespace

DisplayScale ScaleOfWindow(HWND window) {
  return window && IsWindow(window) ? FromDpi(WindowDpi(window)) : FromDpi(SystemDpi());
}

DisplayScale ScaleForNewWindow(HWND parent) { return parent ? ScaleOfWindow(parent) : FromDpi(SystemDpi()); }

ScopedPaintScale::ScopedPaintScale(DisplayScale scale) : previous_(paint_scale) { paint_scale = scale; }
ScopedPaintScale::~ScopedPaintScale() { paint_scale = previous_; }

DisplayScale CurrentPaintScale() { return paint_scale; }
