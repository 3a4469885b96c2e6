// WaitDlg: the small animated busy indicator shown over the main window
// while the worker runs a task. It answers nothing; the worker ends it.
#pragma once
#include <windows.h>

#include "lumo/core/mdialog.h"

class WaitDlg : public MDialog {
 public:
  static constexpr int kSize = 102;
  static constexpr unsigned kAnimation = 30;

  // Creates the window centred on `parent`'s rectangle, owned by it.
  bool Create(HWND parent);

 protected:
  int OnInitDialog() override;
  void InitUI(CRect client) override;
};
