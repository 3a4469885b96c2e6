/*
 * Builds the swatch row as children of a panel and turns a click on one of them into a single
 * colour notification for the parent. InitControl creates the row before placing it, and each
 * change of rectangle places it again.
 */
#include "lumo/device_controls/color_select.h"

#include "lumo/controls/color_button.h"
#include "lumo/core/control_registry.h"
#include "lumo/core/notify_codes.h"

LUMO_REGISTER_CONTROL(CColorSelect, MakePlainVisibleControl);

CColorSelect::CColorSelect(MObject* parent, unsigned id, CRect rect, int visible) : MPanel(parent, id, rect, visible) {
  scroll_enabled_ = 0;
}

void CColorSelect::InitControl(PaintManager* manager) {
  MPanel::InitControl(manager);
  swatches_.Create(*this);
  swatches_.Place(rect_);
}

void CColorSelect::SetControlRect(CRect rect) {
  MPanel::SetControlRect(rect);
  swatches_.Place(rect_);
}

void CColorSelect::SetColorIndex(int index) { swatches_.Check(index); }

unsigned long CColorSelect::GetColor(int index) const {
  // The range is tested before the table is read, so -1 gives 0, a value that is also the
  // reference of black.
  return index >= 0 && index < SwatchRow::kCount ? SwatchRow::kColours[index] : 0;
}

int CColorSelect::OnMessage(unsigned id, unsigned code, unsigned, long) {
  const int index = swatches_.IndexOf(id);
  if (index >= 0 && code == NotifyClicked) {
    SendMessageW(NotifyColorChanged, static_cast<unsigned>(index), static_cast<long>(GetColor(index)));
  }
  return 1;
}
