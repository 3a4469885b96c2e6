// The gallery's controls page: every general and device control of Lumo,
// live, in each of its looks (normal, hover, pressed, checked, disabled,
// open …). The looks other than normal are posed by handing the controls
// the same mouse events the window would; the page stays interactive. The
// keyboard controls lie on a sheet over the page, switched by the button at
// the bottom left.
#pragma once
#include <windows.h>

#include "lumo/core/mdialog.h"

class KeyboardCtrl;
class MButton;
class MPanel;

class ControlsPage : public MDialog {
 public:
  static constexpr int kWidth = 1280;
  static constexpr int kHeight = 930;

  // Creates the page centred on the screen, with the keyboard sheet shown
  // when asked; false when it cannot be created.
  bool CreatePage(HWND owner, bool keyboard_sheet);

 protected:
  void InitUI(CRect client) override;
  int OnKeyDown(unsigned vk, unsigned repeat, unsigned flags) override;
  int OnMessage(unsigned id, unsigned code, unsigned wparam, long lparam) override;

 private:
  void ShowKeyboardSheet(bool show);

  bool keyboard_first_ = false;
  MPanel* sheet_ = nullptr;  // owned by the page's manager
  MButton* switch_ = nullptr;
  KeyboardCtrl* tip_keyboard_ = nullptr;
};
