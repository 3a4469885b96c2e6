// CColorCombo: a colour field that behaves like a push button; disabled,
// it is crossed out with a red line.
#pragma once
#include "lumo/controls/button.h"

class LUMO_API CColorCombo : public MButton {
 public:
  CColorCombo(MObject* parent, unsigned id, CRect rect, int visible, int enabled);
  void SetAreaColor(Gdiplus::Color colour);
  Gdiplus::Color GetAreaColor() const { return area_; }

 protected:
  void RenderLook(LookColumn& column) override;

 private:
  Gdiplus::Color area_{0xFEFFFF00};
};
