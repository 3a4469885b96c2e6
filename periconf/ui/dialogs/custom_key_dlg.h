// CustomKeyDlg: gives one key of a keyboard profile a macro (mode 3), a
// mouse function (mode 5) or a shortcut (mode 7). What it offers and what
// OK stores is CustomKeyChoice's; the dialog shows it in its two boxes.
#pragma once
#include <windows.h>

#include <memory>

#include "lumo/core/mdialog.h"
#include "periconf/settings/custom_key.h"

class MComboBox;
class MText;

class CustomKeyDlg : public MDialog {
 public:
  static constexpr int kWidth = 660;
  static constexpr int kHeight = 360;
  enum ControlId {
    kTitleArea = 30,
    kTitle = 31,
    kClose = 32,
    kTypeBox = 36,
    kValueBox = 37,
    kWarning = 38,
    kOk = 44,
  };

  explicit CustomKeyDlg(std::unique_ptr<CustomKeyChoice> choice) : choice_(std::move(choice)) {}

  // Creates the window centred on `parent`.
  bool Create(HWND parent);

 protected:
  void InitUI(CRect client) override;
  int OnInitDialog() override;
  int OnMessage(unsigned id, unsigned code, unsigned wparam, long lparam) override;

 private:
  void ShowWarning();

  std::unique_ptr<CustomKeyChoice> choice_;
  MComboBox* values_ = nullptr;
  MText* warning_ = nullptr;
};

// Runs the dialog modally over `parent`; true when OK stored the key.
bool ShowCustomKeyDialog(HWND parent, std::unique_ptr<CustomKeyChoice> choice);
