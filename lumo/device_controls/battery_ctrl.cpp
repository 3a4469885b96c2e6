/*
 * Draws a gauge in layers from a stored level and charging flag. SetBatteryInfo stores the state
 * and asks for a repaint; DrawControl then puts down the frame, the fill and last either the
 * charging icon or the percentage, so the text lies over the fill. The fill and the icon come from
 * the window's manager, so SetBatteryIcon takes effect only once the control has one.
 */
#include "lumo/device_controls/battery_ctrl.h"

#include <oleacc.h>

#include <algorithm>
#include <string>

#include "lumo/controls/control_canvas.h"
#include "lumo/core/control_registry.h"
#include "lumo/core/paint_manager.h"
#include "lumo/core/render/image_cache.h"
#include "lumo/core/render/render.h"

LUMO_REGISTER_CONTROL(BatteryCtrl, MakePlainControl);

namespace {
// While charging the fill shows this level, whatever the reported one.
constexpr int kChargingFillLevel = 0;
}  // namespace

BatteryCtrl::BatteryCtrl(MObject* parent, unsigned id, CRect rect, int visible, int enabled)
    : MControlFont(parent, id, rect, L"", visible, enabled, 1) {
  font_size_ = kFontSize;
}

BatteryCtrl::~BatteryCtrl() = default;

void BatteryCtrl::InitControl(PaintManager* manager) {
  if (manager) manager->AddMTimer(this);
}

int BatteryCtrl::SetBatteryIcon(const wchar_t* fill_file, const wchar_t* charge_file) {
  if (manager_) {
    // A null name drops that image, and drawing then leaves its part out.
    fill_ = fill_file ? manager_->AddImgResInfo(fill_file, 1) : nullptr;
    charge_ = charge_file ? manager_->AddImgResInfo(charge_file, 1) : nullptr;
  }
  if (visible_) UpdateControl(1, 0);
  return 1;
}

void BatteryCtrl::SetBatteryInfo(int level, int charging) {
  // Reporting the same state again costs no repaint.
  if (level == level_ && charging == charging_) return;
  level_ = level;
  charging_ = charging;
  UpdateControl(1, 0);
}

void BatteryCtrl::DrawControl(HDC& hdc, CRect) {
  DrawLookColumns(*this, hdc, 1, 0, [this](LookColumn& column) {
    Gdiplus::Graphics& g = column.g;
    const int x = column.box.left;
    const int y = column.box.top;
    DrawStripFrameAt(g, image_, frame_width_, frame_height_, 0, x, y);
    // Only the value 1 counts as charging; with any other value the level is shown.
    const bool charging = charging_ == 1;
    const int level = charging ? kChargingFillLevel : level_;
    if (fill_ && fill_->image) {
      // Multiplying before dividing keeps the fraction: a 40-pixel fill at level 55 gives 2200 /
      // 100 = 22 pixels. The clamp keeps the part inside the image, and while charging the width
      // is 0, so no fill is drawn.
      const int width = fill_->frameWidth * std::clamp(level, 0, 100) / 100;
      if (width > 0) {
        MRender::DrawImagePart(g, fill_->image.get(), Gdiplus::Rect(x, y, width, fill_->frameHeight), 0, 0, width,
                               fill_->frameHeight);
      }
    }
    if (charging) {
      if (charge_ && charge_->image) {
        const int top = y + (column.box.Height() - charge_->frameHeight) / 2;
        DrawStripFrameAt(g, charge_->image.get(), charge_->frameWidth, charge_->frameHeight, 0,
                         x + frame_width_ + kChargeGap, top);
      }
      return;
    }
    if (level == 0) return;
    const CRect box(x, y, x + frame_width_, column.box.bottom);
    DrawControlText(g, *this, std::to_wstring(level) + L"%", ToRectF(box), text_colour_,
                    Gdiplus::StringAlignmentCenter, Gdiplus::StringAlignmentCenter);
  });
}

long BatteryCtrl::AccessibleRole() const { return ROLE_SYSTEM_PROGRESSBAR; }

// Gives the reported level even while charging, when the gauge itself shows no number.
std::wstring BatteryCtrl::AccessibleValue() const { return std::to_wstring(level_) + L"%"; }
