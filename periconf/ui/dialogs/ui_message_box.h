// CUIMessageBox: the program's message box, a title and a message over the
// prompt frame with one button (style 0) or two (style 4). ShowMessageBox is
// how the pages ask their questions and give their notices.
#pragma once
#include <windows.h>

#include <string>

#include "lumo/core/mdialog.h"

class CUIMessageBox : public MDialog {
 public:
  static constexpr int kWidth = 380;
  static constexpr int kHeight = 200;
  enum Style { kOneButton = 0, kTwoButtons = 4 };
  enum ControlId { kTitle = 31, kMessage = 32, kFirstButton = 33, kSecondButton = 34 };

  CUIMessageBox(std::wstring title, std::wstring message, int style);
  // Creates the window centred on the screen, owned by `parent`.
  bool Create(HWND parent);

 protected:
  int OnInitDialog() override;
  void InitUI(CRect client) override;
  int OnMessage(unsigned id, unsigned code, unsigned wparam, long lparam) override;

 private:
  void AddButton(unsigned id, CRect rect, int text);

  std::wstring title_;
  std::wstring message_;
  int style_;
};

// Runs a message box modally over `parent`: 1 when the first button was
// clicked, 2 when the second one was or the box was closed otherwise. The
// box is gone when this returns.
int ShowMessageBox(const std::wstring& message, HWND parent, const std::wstring& title, int style);
