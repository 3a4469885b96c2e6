// CloseWindowTipDlg: asks what closing the main window should do (hide in
// the tray or exit) and stores the answer as the close behaviour when the
// user applies it.
#pragma once
#include <windows.h>

#include "lumo/core/mdialog.h"

class CRadioButton;

class CloseWindowTipDlg : public MDialog {
 public:
  static constexpr int kWidth = 360;
  static constexpr int kHeight = 200;
  enum ControlId { kTitle = 30, kHideChoice = 31, kExitChoice = 32, kApply = 33 };

  // Creates the window centred on the screen, owned by `parent`.
  bool Create(HWND parent);

 protected:
  int OnInitDialog() override;
  void InitUI(CRect client) override;
  int OnMessage(unsigned id, unsigned code, unsigned wparam, long lparam) override;

 private:
  CRadioButton* MakeChoice(int id, int text, int top);

  CRadioButton* hide_ = nullptr;
  CRadioButton* exit_ = nullptr;
};

// Creates, centres and runs the dialog modally over `parent`.
void ShowCloseBehaviourDialog(HWND parent);
