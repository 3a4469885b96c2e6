/*
 * Hit-tests a tab's page by its children: a point inside one of them answers 1, and bare page area
 * answers 0.
 */
#include "lumo/controls/tab_layout.h"

#include "lumo/core/control_registry.h"

LUMO_REGISTER_CONTROL(MTabLayout, MakePlainVisibleControl);

MTabLayout::MTabLayout(MObject* parent, unsigned id, CRect rect, int visible) : MPanel(parent, id, rect, visible) {
  frame_count_ = 1;
  run_timer_ = 1;
}

int MTabLayout::OnCheckMouseResponse(unsigned, CPoint point) {
  for (MControl* child : children_.items) {
    if (child->PtInRect(point)) return 1;
  }
  return 0;
}
