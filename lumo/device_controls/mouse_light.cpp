#include "lumo/device_controls/mouse_light.h"

#include "lumo/controls/control_canvas.h"
#include "lumo/core/control_registry.h"

LUMO_REGISTER_CONTROL(MouseLight, MakePlainVisibleControl);

MouseLight::MouseLight(MObject* parent, unsigned id, CRect rect, int visible) : MPanel(parent, id, rect, visible) {}

MouseLight::~MouseLight() = default;

int MouseLight::AddItem(int zone, CRect rect) {
  const int index = static_cast<int>(zones_.size());
  zones_.push_back({zone, 0, rect});
  UpdateControl(1, 0);
  return index;
}

void MouseLight::SetLightColor(int index, unsigned long colour) {
  if (index >= 0 && index < static_cast<int>(zones_.size())) zones_[index].colour = colour;
}

unsigned long MouseLight::GetLightColor(int index, unsigned long) const {
  return index >= 0 && index < static_cast<int>(zones_.size()) ? zones_[index].colour : 0;
}

int MouseLight::DeleteAllItems() {
  zones_.clear();
  UpdateControl(1, 0);
  return 1;
}

void MouseLight::DrawControl(HDC& hdc, CRect) {
  DrawLookColumns(*this, hdc, 1, 0, [this](LookColumn& column) {
    Gdiplus::Graphics& g = column.g;
    g.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
    for (const Zone& zone : zones_) {
      if (zone.rect.IsRectEmpty()) continue;
      Gdiplus::SolidBrush fill(
          Gdiplus::Color(255, GetRValue(zone.colour), GetGValue(zone.colour), GetBValue(zone.colour)));
      g.FillEllipse(&fill, column.box.left + zone.rect.left, column.box.top + zone.rect.top, zone.rect.Width(),
                    zone.rect.Height());
    }
  });
}
