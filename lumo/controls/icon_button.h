// CIconButton: a push button with a nine-sliced background and an icon,
// selected within its named group by a click (like a radio button). It can
// show a three-line keyboard tip above itself while hovered.
#pragma once
#include <memory>
#include <string>

#include "lumo/controls/button.h"

class CKeyboardTips;

class LUMO_API CIconButton : public MButton {
 public:
  CIconButton(MObject* parent, unsigned id, CRect rect, const wchar_t* title, int visible, int enabled);
  ~CIconButton() override;
  const wchar_t* GetClassNameW() const override { return L"IconButton"; }

  // A nonzero value shows the disabled look whatever the state.
  void SetCheck(int check);
  int GetCheck() const { return check_; }
  // Shows the pressed look while down (no notification).
  void SetDownState(int down);
  // Selection without touching the group.
  void SetControlCheck(int selected);
  int IsSelected() const { return selected_; }
  // Deselects every other visible, enabled icon button of the group.
  int ResetGroupCheck();
  void SetGroupName(const wchar_t* name) { group_ = name ? name : L""; }
  const std::wstring& GetGroupName() const { return group_; }
  void SetTips(const wchar_t* title, const wchar_t* line2, const wchar_t* line3);
  // Shows the tip now (or hides it).
  void SetTips(bool show);
  // Whether hovering shows the tip.
  void SetShowTips(bool show) { show_tips_ = show; }
  CKeyboardTips* GetTipsWindow() const { return tips_.get(); }

 protected:
  int ShownLook() const override;
  void OnHoverChanged() override;
  void OnReleased(bool clicked) override;

 private:
  int check_ = 0;
  int selected_ = 0;
  std::wstring group_;
  std::wstring tip_title_;
  std::wstring tip_line2_;
  std::wstring tip_line3_;
  bool show_tips_ = false;
  std::unique_ptr<CKeyboardTips> tips_;
};
