// CSpinButton: a number field on the windowless rich edit with up and down
// image buttons (children 30 and 31). The buttons step (wrapping at the
// ends); typed text is read back as the value, clamped to the range.
#pragma once
#include "lumo/controls/rich_edit.h"

class CImageButton;

class LUMO_API CSpinButton : public MRichEdit {
 public:
  static constexpr unsigned kUpId = 30;
  static constexpr unsigned kDownId = 31;

  CSpinButton(MObject* parent, unsigned id, CRect rect, int visible, int enabled);

  // No-op when equal; else stores, writes the value as the text and repaints.
  void SetCurValue(int value);
  int GetCurValue() const { return value_; }
  void SetRange(int minimum, int maximum) { minimum_ = minimum, maximum_ = maximum; }

  void InitControl(PaintManager* manager) override;
  void SetControlRect(CRect rect) override;
  int OnMessage(unsigned id, unsigned code, unsigned wparam, long lparam) override;
  // Only digits are typed into the field.
  LRESULT OnWindowMessage(UINT msg, WPARAM wparam, LPARAM lparam) override;

 protected:
  void OnTextChanged() override;

 private:
  void PlaceButtons();
  void Step(int delta);

  int value_ = 0;
  int minimum_ = 0;
  int maximum_ = 100;
  CImageButton* up_ = nullptr;
  CImageButton* down_ = nullptr;
};
