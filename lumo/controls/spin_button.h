// MSpinButton: a number field with up and down image buttons (children 30
// and 31) and keyboard entry while it has the focus: arrows and keypad
// plus/minus step (wrapping at the ends), digits append, Backspace drops
// the last digit.
#pragma once
#include "lumo/controls/panel.h"
#include "lumo/controls/spin_arrows.h"

class LUMO_API MSpinButton : public MPanel {
 public:
  static constexpr unsigned kUpId = SpinArrows::kUpId;
  static constexpr unsigned kDownId = SpinArrows::kDownId;

  MSpinButton(MObject* parent, unsigned id, CRect rect, int visible, int enabled);

  // No-op when equal; else stores and repaints. No notification.
  void SetCurValue(int value);
  int GetCurValue() const { return arrows_.Value(); }
  void SetRange(int minimum, int maximum) { arrows_.SetRange(minimum, maximum); }
  void SetDigitLimit(int digits) { digit_limit_ = digits; }
  int GetState() const { return state_; }
  // The buttons' strips (skin files, four frames each).
  void SetButtonImages(const wchar_t* up, const wchar_t* down);

  void InitControl(PaintManager* manager) override;
  void SetControlRect(CRect rect) override;
  void SetControlEnabled(int enabled) override;
  int SetControlFocus(int focus) override;
  void DrawControl(HDC& hdc, CRect clip) override;
  int OnControlMouseMove(unsigned flags, CPoint point) override;
  int OnControlLButtonDown(unsigned flags, CPoint point) override;
  int OnControlLButtonUp(unsigned flags, CPoint point) override;
  int OnControlKeyDown(unsigned vk, unsigned repeat, unsigned modifiers) override;
  int OnMessage(unsigned id, unsigned code, unsigned wparam, long lparam) override;

 private:
  void Step(int delta);
  void TypeDigit(int digit);
  // Stores the value (and its text as title); repaints when it changed.
  void Store(int value);
  bool ChangeState(int state);

  int state_ = 0;
  int digit_limit_ = 3;
  SpinArrows arrows_{1, 100};
};
