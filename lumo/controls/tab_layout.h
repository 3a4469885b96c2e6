// MTabLayout: the page of a tab. A panel that draws nothing itself, takes
// the mouse only over its children and passes timer ticks on to them.
#pragma once
#include "lumo/controls/panel.h"

class LUMO_API MTabLayout : public MPanel {
 public:
  MTabLayout(MObject* parent, unsigned id, CRect rect, int visible);
  int OnCheckMouseResponse(unsigned flags, CPoint point) override;
};
