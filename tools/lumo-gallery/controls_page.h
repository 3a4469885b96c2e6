// The gallery's controls page: every general and device control of Lumo,
// live, in each of its looks (normal, hover, pressed, checked, disabled,
// open …). The looks other than normal are posed by handing the controls
// the same mouse events the window would; the page stays interactive. The
// keyboard controls and the pickers each lie on a sheet over the page,
// switched by the buttons at the bottom left.
#pragma once
#include <windows.h>

#include <vector>

#include "lumo/core/mdialog.h"

class CDPIEditWnd;
class KeyboardCtrl;
class MButton;
class MPanel;

class ControlsPage : public MDialog {
 public:
  static constexpr int kWidth = 1280;
  static constexpr int kHeight = 930;

  enum class Sheet { kNone, kKeyboard, kPickers };

  // Creates the page centred on the screen with the given sheet uppermost;
  // false when it cannot be created.
  bool CreatePage(HWND owner, Sheet first);

 protected:
  void InitUI(CRect client) override;
  int OnKeyDown(unsigned vk, unsigned repeat, unsigned flags) override;
  int OnMessage(unsigned id, unsigned code, unsigned wparam, long lparam) override;

 private:
  void ShowSheet(Sheet sheet);
  // A sheet over the page: its panel with an opaque backing, and its switch.
  MPanel* AddSheet(unsigned id, const CRect& client);

  Sheet first_ = Sheet::kNone;
  Sheet shown_ = Sheet::kNone;
  MPanel* keyboard_sheet_ = nullptr;  // owned by the page's manager
  MPanel* picker_sheet_ = nullptr;
  MButton* keyboard_switch_ = nullptr;
  MButton* picker_switch_ = nullptr;
  KeyboardCtrl* tip_keyboard_ = nullptr;
  std::vector<CDPIEditWnd*> editors_;  // owned by their stages
};
