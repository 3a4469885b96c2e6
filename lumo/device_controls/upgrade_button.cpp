/*
 * Draws a badge with the digit 1 over the top right corner of a button while its status is
 * non-zero. SetUpgradeStatus stores the status and requests the repaint; RenderLook adds the badge
 * to each look.
 */
#include "lumo/device_controls/upgrade_button.h"

#include "lumo/controls/control_canvas.h"
#include "lumo/core/control_registry.h"

LUMO_REGISTER_CONTROL(UpgradeButton, MakeTitledControl);

namespace {
constexpr Gdiplus::ARGB kBadgeRed = 0xFFFF0000;
}

UpgradeButton::UpgradeButton(MObject* parent, unsigned id, CRect rect, const wchar_t* title, int visible,
                             int enabled)
    : MButton(parent, id, rect, title, visible, enabled) {}

void UpgradeButton::SetUpgradeStatus(int status) {
  if (status == status_) return;
  status_ = status;
  if (visible_) UpdateControl(1, 0);
}

// The disc belongs to the normal look only; the digit is in every look.
void UpgradeButton::RenderLook(LookColumn& column) {
  // The button is drawn first so that the badge lies on top of it.
  MButton::RenderLook(column);
  if (!status_) return;
  Gdiplus::Graphics& g = column.g;
  const int right = column.box.right;
  const int top = column.box.top;
  if (column.index == kNormal) {
    // Saving the state confines the smoothing mode to the disc; the digit and later drawing get
    // the earlier setting back.
    const Gdiplus::GraphicsState saved = g.Save();
    g.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
    Gdiplus::SolidBrush red{Gdiplus::Color(kBadgeRed)};
    g.FillEllipse(&red, right - kBadgeSize, top, kBadgeSize, kBadgeSize);
    g.Restore(saved);
  }
  const auto font = MakeControlFont(*this, kBadgeFontSize);
  const CRect digit(right - 15, top, right - 15 + kBadgeSize, top + kBadgeSize);
  DrawFontText(g, *font, rendering_hint_, L"1", ToRectF(digit), text_colour_, Gdiplus::StringAlignmentCenter,
               Gdiplus::StringAlignmentCenter);
}
