/*
 * Draws a button's title as plain text in the colour of its current state. SetTextButtonColor
 * fills colours_, and RenderLook picks from it by the column it is asked to paint.
 */
#include "lumo/controls/text_button.h"

#include "lumo/controls/control_canvas.h"
#include "lumo/core/control_registry.h"
#include "lumo/core/render/render.h"

LUMO_REGISTER_CONTROL(CTextButton, MakeTitledControl);

CTextButton::CTextButton(MObject* parent, unsigned id, CRect rect, const wchar_t* title, int visible,
                         int enabled)
    : MButton(parent, id, rect, title, visible, enabled) {}

void CTextButton::SetTextButtonColor(Gdiplus::Color normal, Gdiplus::Color hover, Gdiplus::Color pressed,
                                     Gdiplus::Color disabled) {
  colours_[kNormal] = normal.GetValue();
  colours_[kHover] = hover.GetValue();
  colours_[kPressed] = pressed.GetValue();
  colours_[kDisabled] = disabled.GetValue();
  if (visible_) UpdateControl(1, 0);
}

void CTextButton::RenderLook(LookColumn& column) {
  CRect box = column.box;
  // column.index must be one of the four states that index colours_. The colour becomes a
  // COLORREF, which has no alpha.
  MRender::DrawTextW(column.dc, box, title_.c_str(), ColorRefFromArgb(colours_[column.index]), GetGDIFont(),
                     DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_WORD_ELLIPSIS);
}
