// Keyboard keys page (51): the profile list, the keyboard picture and the
// key-function picker of a keyboard-family device. Clicking a key and then
// a function remaps it; the key's menu gives macros, shortcuts and mouse
// functions through the custom key dialog. Another process may ask for a
// custom key action with window message 1092.
#pragma once
#include <memory>

#include "periconf/settings/keyboard_keys.h"
#include "periconf/ui/pages/page.h"
#include "periconf/ui/pages/profile_list_view_win32.h"
#include "periconf/ui/self_post_win32.h"

class KeyboardCtrl;
class KeyFuncControl;

class KeyboardPage : public Page, private KeyboardKeysView {
 public:
  explicit KeyboardPage(PageHost& host);
  ~KeyboardPage() override;

  int ContainerId() const override;
  void Build(MPanel& container) override;
  void Size(CRect client) override;
  int OnMessage(unsigned control_id, unsigned code, WPARAM wparam, LPARAM lparam) override;
  void Load() override;
  bool OnWindowMessage(UINT message, WPARAM wparam, LPARAM lparam) override;

 private:
  // KeyboardKeysView
  void CheckKey(int key_code, bool checked) override;
  void UncheckAllKeys() override;
  void SetKeyTip(int key_code, const std::wstring& label, const std::wstring& text) override;
  void ClearAllTips() override;
  void ClearKeySelection() override;
  void Redraw() override;
  void ClearPickerChecks() override;
  void CheckPickerItem(int value, int value2, int value3) override;
  bool CurrentPickerItem(PickedFunction* item) override;
  void SelectFirstPickerItem() override;
  void ShowMessage(int title_text, int message_text) override;
  bool Confirm(int title_text, int message_text) override;
  bool RunCustomKeyDialog(int key_code, int profile, int mode) override;

  void ShowLayout();
  void ShowProfile(int profile);
  void OnAddProfile();
  void OnDeleteProfile();
  void OnImport();
  void OnKeyClicked(unsigned long key);
  void OnKeyMenu(unsigned long key);
  void SendKeys();
  int CurrentProfile() const { return profiles_.current(); }

  PageHost& host_;
  MPanel* container_ = nullptr;
  KeyboardCtrl* keyboard_ = nullptr;
  KeyFuncControl* picker_ = nullptr;
  ProfileListPanel profiles_;
  int menu_choice_ = 0;  // the key menu's command, 0 while none was chosen
  SelfPost open_menu_;
  std::unique_ptr<KeyboardKeysLogic> logic_;
};
