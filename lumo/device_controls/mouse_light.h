// MouseLight: the preview of the mouse's light zones, each a filled ellipse
// in its own colour. Live lighting recolours it up to thirty times a second,
// so a new colour repaints its zone alone and the ellipses are drawn
// straight onto the window buffer, with no cache to render again.
#pragma once
#include <vector>

#include "lumo/controls/panel.h"

class LUMO_API MouseLight : public MPanel {
 public:
  MouseLight(MObject* parent, unsigned id, CRect rect, int visible);
  ~MouseLight() override;

  // A zone with colour 0; `rect` is relative to the control. Repaints.
  int AddItem(int zone, CRect rect);
  // Ignored for an index past the end. Repaints the zone if its colour changed.
  void SetLightColor(int index, unsigned long colour);
  // 0 for an index past the end.
  unsigned long GetLightColor(int index, unsigned long unused = 0) const;
  int DeleteAllItems();

  void DrawControl(HDC& hdc, CRect clip) override;

 private:
  struct Zone {
    int zone = 0;
    unsigned long colour = 0;  // COLORREF
    CRect rect;
  };

  CRect OnWindow(const Zone& zone) const;

  std::vector<Zone> zones_;
};
