// CHelpButton: a one-frame image button whose title appears in the
// window's bubble while the mouse is over it.
#pragma once
#include "lumo/controls/button.h"

class LUMO_API CHelpButton : public MButton {
 public:
  CHelpButton(MObject* parent, unsigned id, CRect rect, const wchar_t* title, int visible, int enabled);

 protected:
  void RenderLook(LookColumn& column) override;
  void OnHoverChanged() override;
};
