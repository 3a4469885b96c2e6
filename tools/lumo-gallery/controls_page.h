// The gallery's controls page: every general and device control of Lumo,
// live, in each of its looks (normal, hover, pressed, checked, disabled,
// open …). The looks other than normal are posed by handing the controls
// the same mouse events the window would; the page stays interactive.
#pragma once
#include <windows.h>

#include "lumo/core/mdialog.h"

class ControlsPage : public MDialog {
 public:
  static constexpr int kWidth = 1280;
  static constexpr int kHeight = 930;

  // Creates the page centred on the screen; false when it cannot be created.
  bool CreatePage(HWND owner);

 protected:
  void InitUI(CRect client) override;
  int OnKeyDown(unsigned vk, unsigned repeat, unsigned flags) override;
};
