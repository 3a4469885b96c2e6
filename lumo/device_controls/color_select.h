// CColorSelect: a row of seven preset colours (ids 632 … 638, radio group
// "clr_palette_group"). A click on one reaches the parent as
// (id, NotifyColorChanged, index, colour); the swatches' own notifications
// stay inside.
#pragma once
#include "lumo/controls/panel.h"
#include "lumo/device_controls/swatch_row.h"

class LUMO_API CColorSelect : public MPanel {
 public:
  static constexpr unsigned kFirstSwatchId = 632;

  CColorSelect(MObject* parent, unsigned id, CRect rect, int visible);

  // Checks swatch i (0 … 6); -1 unchecks all seven.
  void SetColorIndex(int index);
  // The colour reference of swatch i; 0 out of range.
  unsigned long GetColor(int index) const;

  void InitControl(PaintManager* manager) override;
  void SetControlRect(CRect rect) override;
  int OnMessage(unsigned id, unsigned code, unsigned wparam, long lparam) override;

 private:
  SwatchRow swatches_{kFirstSwatchId};
};
