// The mouse button page: the profile list with profile import and export,
// the mouse picture with a callout per button, the button list, and the
// type, value and key boxes with the apply button. Its logic lives in
// ButtonPageLogic; this page mirrors the view into its controls and runs
// the worker tasks of the profile switch and the button transfers.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "periconf/settings/button_page.h"
#include "periconf/ui/key_capture_win32.h"
#include "periconf/ui/pages/page.h"
#include "periconf/ui/pages/profile_list_view_win32.h"

class MComboBox;
class MEdit;
class MouseCtrl;
class MouseKeyCtrl;

class ButtonPage : public Page {
 public:
  explicit ButtonPage(PageHost& host);
  ~ButtonPage() override;

  int ContainerId() const override;
  void Build(MPanel& container) override;
  void Size(CRect client) override;
  int OnMessage(unsigned id, unsigned code, WPARAM wparam, LPARAM lparam) override;
  void Load() override;
  void EndCapture() override { capture_.End(); }

 private:
  void ShowButtons();
  void ShowChoice();
  void OnButtonPicked(unsigned from, int index);
  void OnApply();
  void OnKeyBox(unsigned code);
  KeyAnswer OnHookedKey(const HookedKey& hooked);
  void ImportProfile();
  void ExportProfile();
  int CurrentProfile() const;

  PageHost& host_;
  MPanel* container_ = nullptr;
  std::unique_ptr<ButtonPageLogic> logic_;
  std::vector<LayoutKey> keys_;
  ProfileListPanel profiles_;
  MouseCtrl* picture_ = nullptr;
  MouseKeyCtrl* buttons_ = nullptr;
  MComboBox* types_ = nullptr;
  MComboBox* values_ = nullptr;
  MEdit* key_ = nullptr;
  // Held while the key box has the focus.
  KeyCapture capture_;
};
