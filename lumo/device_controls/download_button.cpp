/*
 * Draws the button in its base look or, while the stored percentage is above 0, as a progress bar
 * made of two strip frames. The setter only stores the number and asks for a repaint; the choice
 * of look is made at each paint.
 */
#include "lumo/device_controls/download_button.h"

#include <algorithm>
#include <string>

#include "lumo/controls/control_canvas.h"
#include "lumo/core/control_registry.h"

LUMO_REGISTER_CONTROL(DownloadButton, MakeTitledControl);

DownloadButton::DownloadButton(MObject* parent, unsigned id, CRect rect, const wchar_t* title, int visible,
                               int enabled)
    : MButton(parent, id, rect, title, visible, enabled) {}

void DownloadButton::SetDownloadProcess(int percent) {
  if (percent == percent_) return;
  percent_ = percent;
  if (visible_) UpdateControl(1, 0);
}

// While a download runs every state shows the same bar, so the look does
// not flicker when the mouse crosses the button.
void DownloadButton::RenderLook(LookColumn& column) {
  if (percent_ <= 0) {
    MButton::RenderLook(column);
    return;
  }
  RenderProgress(column);
}

void DownloadButton::RenderProgress(LookColumn& column) {
  Gdiplus::Graphics& g = column.g;
  const CRect& box = column.box;
  DrawStripFrame(g, image_, frame_width_, frame_height_, 0, box, corner_);
  // Only the bar is capped at 100; the text shows the number as given. In a box 150 wide, 40
  // percent fills 60 pixels.
  const int done = box.Width() * std::min(percent_, 100) / 100;
  if (done > 0 && frame_count_ > 1) {
    const Gdiplus::GraphicsState saved = g.Save();
    // Clipping reveals part of a full-width frame instead of squeezing it. The clip is lifted
    // before the text, which would otherwise be cut off.
    g.SetClip(Gdiplus::Rect(box.left, box.top, done, box.Height()));
    DrawStripFrame(g, image_, frame_width_, frame_height_, 1, box, corner_);
    g.Restore(saved);
  }
  DrawControlText(g, *this, std::to_wstring(percent_) + L"%", ToRectF(box), text_colour_,
                  Gdiplus::StringAlignmentCenter, Gdiplus::StringAlignmentCenter);
}
