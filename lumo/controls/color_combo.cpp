/*
 * Paints a button face as a plain field of area_ with a one-pixel frame, dark normally and grey
 * with a red diagonal when disabled; hover and press get no look of their own.
 */
#include "lumo/controls/color_combo.h"

#include "lumo/controls/control_canvas.h"
#include "lumo/core/control_registry.h"

LUMO_REGISTER_CONTROL(CColorCombo, MakePlainControl);

CColorCombo::CColorCombo(MObject* parent, unsigned id, CRect rect, int visible, int enabled)
    : MButton(parent, id, rect, L"", visible, enabled) {}

void CColorCombo::SetAreaColor(Gdiplus::Color colour) {
  area_ = colour;
  UpdateControl(1, 0);
}

void CColorCombo::RenderLook(LookColumn& column) {
  const CRect& box = column.box;
  Gdiplus::SolidBrush fill(area_);
  column.g.FillRectangle(&fill, box.left, box.top, box.Width(), box.Height());
  Gdiplus::Pen frame(Gdiplus::Color(column.index == kDisabled ? 0xFE808080 : 0xFE050505), 1.0f);
  column.g.DrawRectangle(&frame, box.left, box.top, box.Width() - 1, box.Height() - 1);
  if (column.index == kDisabled) {
    Gdiplus::Pen cross(Gdiplus::Color(0xFEFF0000), 1.0f);
    // The casts settle the overload: with four LONG values the compiler could not choose between
    // the INT and REAL forms of DrawLine.
    column.g.DrawLine(&cross, static_cast<INT>(box.left), static_cast<INT>(box.bottom - 1), static_cast<INT>(box.right - 1),
                      static_cast<INT>(box.top));
  }
}
