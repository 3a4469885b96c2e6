/*
 * Paints a set of coloured ellipses, each filling a zone placed relative to the control's corner.
 * A zone's position in zones_ is the index callers use to set or read its colour, so clearing the
 * list ends the use of earlier indexes. A colour change asks for a repaint of that zone's area
 * alone, and drawing skips zones outside the clip.
 */
#include "lumo/device_controls/mouse_light.h"

#include <gdiplus.h>

#include <memory>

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
  // An unchanged colour returns early too, which spares a repaint.
  if (index < 0 || index >= static_cast<int>(zones_.size()) || zones_[index].colour == colour) return;
  zones_[index].colour = colour;
  UpdateControl(OnWindow(zones_[index]), 0, 0);
}

// With the control's left at 100, a zone from 10 to 30 gives 109 to 131.
CRect MouseLight::OnWindow(const Zone& zone) const {
  CRect rect = zone.rect;
  rect.OffsetRect(GetRect().left, GetRect().top);
  // Antialiased edges reach half a pixel outside the box.
  rect.InflateRect(1, 1);
  return rect;
}

// An unknown index gives 0, the same as a black zone; the second argument is ignored.
unsigned long MouseLight::GetLightColor(int index, unsigned long) const {
  return index >= 0 && index < static_cast<int>(zones_.size()) ? zones_[index].colour : 0;
}

int MouseLight::DeleteAllItems() {
  zones_.clear();
  UpdateControl(1, 0);
  return 1;
}

void MouseLight::DrawControl(HDC& hdc, CRect clip) {
  // Created at the first zone that needs drawing, so a repaint touching none creates no Graphics.
  std::unique_ptr<Gdiplus::Graphics> g;
  for (const Zone& zone : zones_) {
    if (zone.rect.IsRectEmpty() || !OnWindow(zone).Intersects(clip)) continue;
    if (!g) {
      // The buffer's DC maps layout units to pixels and clips to the repaint.
      g = std::make_unique<Gdiplus::Graphics>(hdc);
      g->SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
    }
    Gdiplus::SolidBrush fill(Gdiplus::Color(255, GetRValue(zone.colour), GetGValue(zone.colour), GetBValue(zone.colour)));
    g->FillEllipse(&fill, GetRect().left + zone.rect.left, GetRect().top + zone.rect.top, zone.rect.Width(),
                   zone.rect.Height());
  }
}
