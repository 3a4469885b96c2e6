/*
 * Runs a small state machine over opacity, current progress and target progress, advanced by
 * window timers and read by Draw. SetMessage and SetProgress set the state and start a timer; the
 * owning window must pass its timer ids to OnTimer, which moves the state one step and invalidates
 * the box so that the window paints again. Without an attached window no timer starts and nothing
 * is invalidated.
 */
#include "lumo/core/message_overlay.h"

#include <algorithm>

#include "lumo/core/render/render.h"

namespace {

Gdiplus::Color WithAlpha(int alpha, COLORREF rgb) {
  return Gdiplus::Color(static_cast<BYTE>(alpha), GetRValue(rgb), GetGValue(rgb), GetBValue(rgb));
}

}  // namespace

void MessageOverlay::StartTimer(UINT_PTR id, UINT ms) {
  if (window_) ::SetTimer(window_, id, ms, nullptr);
}

void MessageOverlay::StopTimer(UINT_PTR id) {
  if (window_) ::KillTimer(window_, id);
}

void MessageOverlay::Invalidate(const RECT* rect) {
  if (window_ && IsWindow(window_)) ::InvalidateRect(window_, rect, FALSE);
}

void MessageOverlay::SetMessage(const std::wstring& text, CRect rect, MsgLevel level) {
  // A hold or fade left from an earlier message would otherwise cut the new one short.
  StopTimer(kHoldTimer);
  StopTimer(kFadeTimer);
  alpha_ = 255;
  // Draw picks its layout from this value: zero gives the left-aligned message without a bar.
  progress_ = 0;
  text_ = text;
  level_ = level;
  rect_ = rect;
  Invalidate(&rect_);
  StartTimer(kHoldTimer, 3000);
}

void MessageOverlay::SetProgress(int percent, const std::wstring& text, CRect rect, const CRect& client) {
  // A repeated percentage is dropped whole, including any new text or rect that comes with it.
  if (percent == target_) return;
  // A run that begins again below 5 must end a fade still under way, which would go on lowering
  // the opacity set next.
  if (percent < 5) StopTimer(kFadeTimer);
  alpha_ = 255;
  text_ = text;
  target_ = percent;
  rect_ = rect.IsRectEmpty() ? CRect(client.left, client.bottom - 60, client.right, client.bottom - 2) : rect;
  // Small steps and any move backwards are applied at once. From 20, a target of 24 jumps
  // directly, while 80 is reached in 30 timer ticks of 2.
  if (target_ - progress_ < 6) {
    progress_ = target_;
    Invalidate(&rect_);
    if (progress_ >= 100) StartTimer(kFadeTimer, 50);
    return;
  }
  StartTimer(kProgressTimer, 10);
}

bool MessageOverlay::OnTimer(UINT_PTR id) {
  switch (id) {
    case kHoldTimer:
      StopTimer(kHoldTimer);
      StartTimer(kFadeTimer, 50);
      return true;
    case kFadeTimer:
      // From 255 the opacity reaches 25 after 23 ticks; the 24th gives 15, which is below the
      // limit and ends the fade.
      alpha_ -= 10;
      if (alpha_ < 20) {
        // Faded out: the next progress starts from nothing, whatever its target.
        alpha_ = 0;
        progress_ = 0;
        target_ = 0;
        StopTimer(kFadeTimer);
        Invalidate(nullptr);
      } else {
        Invalidate(&rect_);
      }
      return true;
    case kProgressTimer:
      // The cap keeps an odd target from being overshot: 78 goes to 79, not 80, when the target is
      // 79.
      progress_ = std::min(progress_ + 2, target_);
      Invalidate(&rect_);
      if (progress_ >= target_) {
        StopTimer(kProgressTimer);
        if (progress_ >= 100) StartTimer(kFadeTimer, 50);
      }
      return true;
    default:
      return false;
  }
}

void MessageOverlay::Stop() {
  StopTimer(kHoldTimer);
  StopTimer(kFadeTimer);
  StopTimer(kProgressTimer);
}

void MessageOverlay::Draw(HDC hdc, Gdiplus::FontFamily* family) const {
  if (!IsShown()) return;
  Gdiplus::Graphics g(hdc);
  const CRect r = rect_;
  const INT left = r.left, top = r.top, right = r.right, bottom = r.bottom;
  const INT width = r.Width(), height = r.Height();
  Gdiplus::SolidBrush outer(WithAlpha(alpha_, RGB(0xE6, 0xE6, 0xE6)));
  g.FillRectangle(&outer, left, top, width, height);
  Gdiplus::SolidBrush inner(WithAlpha(alpha_, RGB(0xFE, 0xFE, 0xFE)));
  g.FillRectangle(&inner, left + 2, top + 2, width - 4, height - 4);

  g.SetTextRenderingHint(Gdiplus::TextRenderingHintClearTypeGridFit);
  Gdiplus::FontFamily fallback(L"Arial");
  Gdiplus::Font font(family ? family : &fallback, 12, Gdiplus::FontStyleRegular, Gdiplus::UnitPixel);
  Gdiplus::SolidBrush text(WithAlpha(alpha_, RGB(0x05, 0x05, 0x05)));
  Gdiplus::StringFormat format;
  format.SetLineAlignment(Gdiplus::StringAlignmentCenter);
  if (progress_ <= 0) {
    format.SetAlignment(Gdiplus::StringAlignmentNear);
    const Gdiplus::RectF box(left + 5.0f, top + 5.0f, 190.0f, 50.0f);
    MRender::DrawString(g, text_, font, box, format, text);
    return;
  }
  format.SetAlignment(Gdiplus::StringAlignmentCenter);
  const Gdiplus::RectF box(left + 5.0f, top + 5.0f, width - 10.0f, 30.0f);
  MRender::DrawString(g, text_, font, box, format, text);
  Gdiplus::Pen line(Gdiplus::Color(0xC8, 0xC8, 0xC8, 0xC8), 1.0f);
  g.DrawLine(&line, left + 10, bottom - 15, right - 20, bottom - 15);
  Gdiplus::SolidBrush bar(Gdiplus::Color(0xFE, 0xFF, 0xE1, 0x00));
  // The bar's full length is the box width less 20, so half progress in a box 200 wide draws 90
  // pixels.
  g.FillRectangle(&bar, left + 10, bottom - 16, progress_ * (width - 20) / 100, 3);
}
