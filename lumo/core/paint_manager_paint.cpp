// PaintManager: repaint requests and painting. A request invalidates the
// requesting control and every later control drawn over it; a paint renders
// only the damaged rectangle into the back buffer (controls whose cache is
// valid are just copied) and copies that rectangle to the window, or pushes
// the whole buffer with per-pixel alpha when the window is layered.
#include "lumo/core/mcontrol.h"
#include "lumo/core/paint_manager.h"

// ---- repaint requests -------------------------------------------------------------

int PaintManager::OnControlUpdate(CRect rect, int redraw, MControl* control) {
  if (!control) return 0;
  CheckThread(control);
  const unsigned long back = background_.BackColor();
  CRect dirty = rect;
  if (redraw) {
    control->SetUpdate(0, back);
    // The control renders again as a whole, so all of it must be repainted.
    dirty = dirty.Union(control->GetRect());
  }
  if (initialised_) {
    bool after = false;
    for (ControlList* list : {&areas_, &controls_}) {
      for (MControl* c : list->items) {
        if (c == control) {
          after = true;
          continue;
        }
        if (after && c->IsVisible() && c->GetRect().Intersects(rect)) {
          c->SetUpdate(0, back);
          dirty = dirty.Union(c->GetRect());
        }
      }
    }
  }
  InvalidateRect(dirty, 0);
  return 0;
}

void PaintManager::OnDpiChanged(int dpi, const RECT& suggested) {
  // Cached looks notice the new scale when they are next drawn.
  scale_.dpi = dpi;
  ::SetWindowPos(window_, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                 suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
  Invalidate();
}

void PaintManager::Invalidate() {
  if (window_ && IsWindow(window_)) ::InvalidateRect(window_, nullptr, FALSE);
}

void PaintManager::InvalidateRect(CRect rect, int erase) {
  if (!window_ || !IsWindow(window_)) return;
  const CRect pixels = scale_.ToPixels(rect);
  ::InvalidateRect(window_, layered_ ? nullptr : &pixels, erase);
}

// ---- painting --------------------------------------------------------------------------

void PaintManager::PaintBuffer(const CRect& requested) {
  const ScopedPaintScale scale(scale_);
  CRect client;
  GetClientRect(client);
  if (!buffer_.Create(client.Width(), client.Height())) return;
  const CRect clip = requested.Intersect(client);
  if (clip.IsRectEmpty()) return;
  HDC dc = buffer_.DC();
  // Clip regions are in the DC's pixels, not its units.
  const CRect pixels = buffer_.PixelClip(clip);
  ScopedRegion region(CreateRectRgnIndirect(&pixels));
  SelectClipRgn(dc, region.Get());

  if (layered_) buffer_.Fill(clip, 0);
  background_.Paint(buffer_, clip);
  for (ControlList* list : {&areas_, &controls_}) {
    for (size_t i = 0; i < list->items.size(); ++i) list->items[i]->Draw(dc, clip);
  }
  DrawFocusMark(dc, clip);
  caret_.Draw(dc, clip);
  if (layered_) buffer_.FixGdiAlpha(clip);
  if (overlay_.IsShown()) overlay_.Draw(dc, FindTempFont(L"Open Sans Semibold"));
  GdiFlush();
  SelectClipRgn(dc, nullptr);
}

namespace {
// The mark is drawn this far outside the control, so the skin's own frame stays visible.
constexpr int kFocusMarkGap = 2;
constexpr COLORREF kFocusMarkColour = RGB(255, 170, 0);

CRect FocusMarkRect(const MControl& control) {
  CRect rect = control.GetRect();
  rect.InflateRect(kFocusMarkGap + 1, kFocusMarkGap + 1);
  return rect;
}
}  // namespace

void PaintManager::DrawFocusMark(HDC dc, const CRect& clip) {
  if (!keyboard_cues_ || !focus_ || !focus_->IsVisible() || !focus_->IsParentVisible()) return;
  const CRect rect = FocusMarkRect(*focus_);
  if (!rect.Intersects(clip)) return;
  ScopedBrush brush(CreateSolidBrush(kFocusMarkColour));
  CRect inner = rect;
  for (int ring = 0; ring < 2; ++ring) {
    FrameRect(dc, &inner, brush.Get());
    inner.DeflateRect(1, 1);
  }
}

void PaintManager::InvalidateFocusMark() {
  if (keyboard_cues_ && focus_) InvalidateRect(FocusMarkRect(*focus_), 0);
}

void PaintManager::Present(HDC target, const CRect& clip) {
  buffer_.SetPixelMapping(true);
  if (!layered_) {
    const CRect pixels = buffer_.PixelClip(clip);
    ::BitBlt(target, pixels.left, pixels.top, pixels.Width(), pixels.Height(), buffer_.DC(), pixels.left, pixels.top,
             SRCCOPY);
    buffer_.SetPixelMapping(false);
    return;
  }
  const LONG_PTR ex_style = GetWindowLongPtrW(window_, GWL_EXSTYLE);
  if (!(ex_style & WS_EX_LAYERED)) SetWindowLongPtrW(window_, GWL_EXSTYLE, ex_style | WS_EX_LAYERED);
  CRect window_rect;
  GetWindowRect(window_rect);
  POINT position = window_rect.TopLeft();
  SIZE size{buffer_.PixelWidth(), buffer_.PixelHeight()};
  POINT source{0, 0};
  BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
  ScopedGetDC screen(nullptr);
  UpdateLayeredWindow(window_, screen.Get(), &position, &size, buffer_.DC(), &source, 0, &blend, ULW_ALPHA);
  buffer_.SetPixelMapping(false);
}

int PaintManager::OnPaint() {
  if (!window_ || !IsWindow(window_) || IsIconic(window_)) return 0;
  RECT update;
  if (!GetUpdateRect(window_, &update, FALSE)) return 0;
  {
    ScopedPaint paint(window_);
    CRect clip = scale_.ToUnits(CRect(paint.PaintRect()));
    if (layered_) GetClientRect(clip);
    PaintBuffer(clip);
    Present(paint.Get(), clip);
  }
  // Caps bursts of repaints (animations, fades) at about 60 per second.
  Sleep(15);
  return 1;
}
