/*
 * Draws a label in a single look: an optional solid fill, then the title through GDI. Changing
 * either option requests a repaint, and the accessibility overrides report static, read-only text.
 */
#include "lumo/controls/text.h"

#include <oleacc.h>

#include "lumo/controls/control_canvas.h"
#include "lumo/core/control_registry.h"
#include "lumo/core/render/render.h"

LUMO_REGISTER_CONTROL(MText, MakeTitledVisibleControl);

MText::MText(MObject* parent, unsigned id, CRect rect, const wchar_t* title, int visible)
    : MControlFont(parent, id, rect, title, visible, 0, 1) {}

void MText::EnableTextBack(int on, Gdiplus::Color colour) {
  // Compared as on or off, so 1 and 2 count as equal. A new colour for a fill already on needs a
  // call with 0 first.
  if ((on != 0) != (text_back_ != 0)) {
    text_back_ = on ? 1 : 0;
    back_colour_ = colour;
  }
  UpdateControl(1, 0);
}

void MText::EnableMultiLine(int on) {
  multi_line_ = on ? 1 : 0;
  UpdateControl(1, 0);
}

void MText::DrawControl(HDC& hdc, CRect) {
  DrawLookColumns(*this, hdc, 1, 0, [this](LookColumn& column) {
    if (text_back_) {
      Gdiplus::SolidBrush brush(back_colour_);
      column.g.FillRectangle(&brush, column.box.left, column.box.top, column.box.Width(), column.box.Height());
      // GDI+ may hold the fill back; without the flush it could land over the GDI text drawn next.
      column.g.Flush(Gdiplus::FlushIntentionSync);
    }
    if (title_.empty()) return;
    const unsigned format = multi_line_ ? h_align_ | v_align_ | DT_WORDBREAK | DT_EDITCONTROL
                                        : h_align_ | v_align_ | DT_SINGLELINE | DT_WORD_ELLIPSIS;
    CRect box = column.box;
    MRender::DrawTextW(column.dc, box, title_.c_str(), ColorRefFromArgb(text_colour_.GetValue()), GetGDIFont(),
                       format);
  });
}

long MText::AccessibleRole() const { return title_.empty() ? 0 : ROLE_SYSTEM_STATICTEXT; }

long MText::AccessibleState() const { return STATE_SYSTEM_READONLY | (visible_ ? 0 : STATE_SYSTEM_INVISIBLE); }
