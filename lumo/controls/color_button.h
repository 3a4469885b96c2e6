// CColorButton, a colour swatch that behaves like a push button and stays
// selected within its named group; the selected swatch shows its pressed
// look with a green frame.
#pragma once
#include <string>

#include "lumo/controls/button.h"

class LUMO_API CColorButton : public MButton {
 public:
  CColorButton(MObject* parent, unsigned id, CRect rect, int visible, int enabled);
  const wchar_t* GetClassNameW() const override { return L"ColorButton"; }

  unsigned long GetColor() const { return colour_; }
  // A GDI colour reference; re-renders when it changed. No notification.
  void SetColor(unsigned long colour);
  int GetCheck() const { return selected_; }
  // Only while enabled; a change deselects the rest of the group.
  int SetCheck(int check);
  // Selection without touching the group.
  void SetControlCheck(int check);
  // Deselects every other visible, enabled swatch of the group; 0 without a parent.
  int ResetGroupCheck();
  void SetGroupName(const wchar_t* name) { group_ = name ? name : L""; }
  const std::wstring& GetGroupName() const { return group_; }
  void SetVisibleBorder(bool on);
  // A swatch of a group is read as a radio button, checked while selected;
  // its value is the colour as #RRGGBB.
  long AccessibleRole() const override;
  long AccessibleState() const override;
  std::wstring AccessibleValue() const override;

 protected:
  void RenderLook(LookColumn& column) override;
  int ShownLook() const override { return selected_ ? kPressed : state_; }
  void OnPressed() override;

 private:
  unsigned long colour_ = 0xFFFFFF;
  int selected_ = 0;
  std::wstring group_;
  bool border_ = false;
};
