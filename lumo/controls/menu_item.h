// MenuItem: one row of a skinned menu. A plain item reports a click; a
// checkable item reports its check at the press and becomes checked on
// release (or toggles when it has no group name). A separator is a thin
// line. Looks: normal, hover, pressed, disabled (plain); checkable items
// add checked and checked-hover.
#pragma once
#include <string>

#include "lumo/core/mcontrol_font.h"

class LUMO_API MenuItem : public MControlFont {
 public:
  // Item states; checkable items use kChecked and kCheckedHover for their
  // checked looks and never the plain pressed state.
  enum State { kNormal = 0, kHover = 1, kPressed = 2, kDisabled = 3, kCheckedHover = 6 };

  MenuItem(MObject* parent, unsigned id, CRect rect, const wchar_t* title, int visible, int enabled);
  const wchar_t* GetClassNameW() const override { return L"MenuItem"; }

  // Checkable items only (else 0); unchanged while disabled.
  int SetCheck(int check);
  int GetCheck() const { return check_; }
  void SetControlCheck(int check) { check_ = check ? 1 : 0; }
  void SetCheckable(int on) { checkable_ = on; }
  int IsCheckable() const { return checkable_; }
  void SetSeparator(int on) { separator_ = on; }
  int IsSeparator() const { return separator_; }
  void SetGroupName(const wchar_t* name) { group_ = name ? name : L""; }
  int GetState() const { return state_; }
  // Set by the menu at each layout.
  void SetTextIndent(int indent) { indent_ = indent; }
  void SetHoverInset(int inset) { inset_ = inset; }
  void SetHoverColor(Gdiplus::Color colour) { hover_colour_ = colour; }

  void DrawControl(HDC& hdc, CRect clip) override;
  int OnControlMouseMove(unsigned flags, CPoint point) override;
  int OnControlLButtonDown(unsigned flags, CPoint point) override;
  int OnControlLButtonUp(unsigned flags, CPoint point) override;
  void SetControlEnabled(int enabled) override;

 private:
  // The state at rest, inside or outside the item.
  int StateFor(bool inside) const;
  // The look (column) of a state.
  int Look() const;
  bool ChangeState(int state);

  int state_ = kNormal;
  int check_ = 0;
  int pressed_ = 0;
  int checkable_ = 0;
  int separator_ = 0;
  int indent_ = 30;
  int inset_ = 0;
  Gdiplus::Color hover_colour_{0xFFC95100};
  std::wstring group_ = L"Menu Group";
};
