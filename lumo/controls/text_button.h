// CTextButton: a push button drawn as text only, in one colour per state.
#pragma once
#include "lumo/controls/button.h"

class LUMO_API CTextButton : public MButton {
 public:
  CTextButton(MObject* parent, unsigned id, CRect rect, const wchar_t* title, int visible, int enabled);
  void SetTextButtonColor(Gdiplus::Color normal, Gdiplus::Color hover, Gdiplus::Color pressed,
                          Gdiplus::Color disabled);

 protected:
  void RenderLook(LookColumn& column) override;

 private:
  Gdiplus::ARGB colours_[4] = {0xFECCCCCC, 0xFEFEDB00, 0xFEA0A0A0, 0xFE808080};
};
