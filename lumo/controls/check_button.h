// CCheckButton, the check box, and CRadioButton, the check box of a named
// group of which exactly one is checked. Eight looks: normal, hover,
// pressed, disabled, then the same four checked. Space or Enter toggles (or,
// for a radio button, checks) a keyboard-focused box and reports it as a
// key check followed by a click.
#pragma once
#include <string>

#include "lumo/core/mcontrol_font.h"

struct LookColumn;

class LUMO_API CCheckButton : public MControlFont {
 public:
  CCheckButton(MObject* parent, unsigned id, CRect rect, const wchar_t* title, int visible, int enabled);

  int GetCheck() const { return check_; }
  // Ignored while disabled; returns the check.
  virtual int SetCheck(int check);
  int GetState() const { return state_; }
  int HasKeyboardFocus() const { return keyboard_focus_; }

  int SetControlFocus(int focus) override;
  void DrawControl(HDC& hdc, CRect clip) override;
  int OnControlMouseMove(unsigned flags, CPoint point) override;
  int OnControlLButtonDown(unsigned flags, CPoint point) override;
  int OnControlLButtonUp(unsigned flags, CPoint point) override;
  int OnControlKeyDown(unsigned vk, unsigned repeat, unsigned modifiers) override;
  void SetControlEnabled(int enabled) override;
  long AccessibleRole() const override;
  long AccessibleState() const override;

 protected:
  // The look of the current check at rest: 0/4 normal, 3/7 disabled.
  int RestingState() const;
  // A release inside after a press; the box decides the new check.
  virtual void OnClicked();
  // Space while keyboard-focused.
  virtual void OnSpace();
  void RenderLook(LookColumn& column);

  int state_ = 0;
  int check_ = 0;
  int pressing_ = 0;
  int keyboard_focus_ = 0;
};

class LUMO_API CRadioButton : public CCheckButton {
 public:
  CRadioButton(MObject* parent, unsigned id, CRect rect, const wchar_t* title, int visible, int enabled);
  const wchar_t* GetClassNameW() const override { return L"RadioButton"; }

  // Works while disabled too; a change unchecks the rest of the group.
  int SetCheck(int check) override;
  // Check and look without touching the group.
  void SetControlCheck(int check);
  // Unchecks every other radio button of the same group name; 0 without a parent.
  int ResetGroupCheck();
  void SetGroupName(const wchar_t* name) { group_ = name ? name : L""; }
  const std::wstring& GetGroupName() const { return group_; }

 protected:
  void OnClicked() override;
  void OnSpace() override;
  long AccessibleRole() const override;

 private:
  std::wstring group_;
};
