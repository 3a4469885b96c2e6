// CDPIEditWnd: the native box in which the user types a DPI stage's value,
// laid over the stage's value text (digits only, at most five, centred,
// drawn in the selected-value azure over the stage's own look). Losing the
// focus reports (stage id, NotifyEditHidden, 0, 0); each typed value that
// differs from the stage's stored one reports (stage id, NotifyEditChanged,
// 0, 0). While it has the focus, timer 6553 blinks a bar under the digits.
// A stage owns the editor given to DPIControl::SetEditWindow.
#pragma once
#include <string>

#include "lumo/controls/native_edit.h"

class DPIControl;

class LUMO_API CDPIEditWnd : public NativeEditBox {
 public:
  static constexpr UINT_PTR kBlinkTimer = 6553;
  static constexpr int kMaxChars = 5;
  static constexpr COLORREF kTextColour = 0xFDA810;

  CDPIEditWnd();
  ~CDPIEditWnd() override;

  const wchar_t* GetWindowClassName() const override { return L"DPIEditWindow"; }
  LRESULT OnWindowMessage(UINT msg, WPARAM wparam, LPARAM lparam) override;

  // Creates the box over the stage's value text, holding the value, all of
  // it selected, enabled as the stage is; false when the stage has no
  // window yet or the box cannot be made. Once only.
  bool CreateFor(DPIControl& stage);
  bool BlinkOn() const { return blink_; }

 protected:
  void OnFocusLost() override;
  void OnEnter() override;
  void OnTextChanged() override;
  COLORREF BackColour() const override { return 0xFFFFFFFF; }
  COLORREF TextColour() const override { return kTextColour; }

 private:
  // The window's drawing under the box, as the box's background brush.
  HBRUSH BackdropBrush(HDC dc);
  void DrawBlinkBar();

  DPIControl* stage_ = nullptr;
  // Change notices that leave the text as it was are not reported again.
  std::wstring last_text_;
  bool blink_ = false;
  ScopedBrush backdrop_;
};
