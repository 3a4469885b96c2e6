// CSpinButton: a number field on the windowless rich edit with up and down
// image buttons (children 30 and 31). The buttons step (wrapping at the
// ends); typed text is read back as the value, clamped to the range.
#pragma once
#include "lumo/controls/rich_edit.h"
#include "lumo/controls/spin_arrows.h"

class LUMO_API CSpinButton : public MRichEdit {
 public:
  static constexpr unsigned kUpId = SpinArrows::kUpId;
  static constexpr unsigned kDownId = SpinArrows::kDownId;

  CSpinButton(MObject* parent, unsigned id, CRect rect, int visible, int enabled);

  // No-op when equal; else stores, writes the value as the text and repaints.
  void SetCurValue(int value);
  int GetCurValue() const { return arrows_.Value(); }
  void SetRange(int minimum, int maximum) { arrows_.SetRange(minimum, maximum); }

  void InitControl(PaintManager* manager) override;
  void SetControlRect(CRect rect) override;
  int OnMessage(unsigned id, unsigned code, unsigned wparam, long lparam) override;
  // Only digits are typed into the field.
  LRESULT OnWindowMessage(UINT msg, WPARAM wparam, LPARAM lparam) override;

 protected:
  void OnTextChanged() override;

 private:
  void Step(int delta);

  SpinArrows arrows_{0, 100};
};
