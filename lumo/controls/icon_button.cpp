/*
 * Keeps a check flag and a selection flag beside the inherited button state and lets ShownLook
 * decide which one is seen. A click selects the button and clears the rest of its group. The tip
 * window is created the first time it is needed and reused afterwards.
 */
#include "lumo/controls/icon_button.h"

#include "lumo/controls/keyboard_tips.h"
#include "lumo/controls/sibling_group.h"
#include "lumo/core/control_registry.h"
#include "lumo/core/paint_manager.h"

LUMO_REGISTER_CONTROL(CIconButton, MakeTitledControl);

CIconButton::CIconButton(MObject* parent, unsigned id, CRect rect, const wchar_t* title, int visible, int enabled)
    : MButton(parent, id, rect, title, visible, enabled) {
  corner_ = 20;
}

CIconButton::~CIconButton() = default;

int CIconButton::ShownLook() const {
  // The check wins over the selection and the selection over the state, so a selected button keeps
  // the hover look even while pressed.
  if (check_) return kDisabled;
  return selected_ ? kHover : state_;
}

void CIconButton::SetCheck(int check) {
  check_ = check;
  UpdateControl(0, 0);
}

void CIconButton::SetDownState(int down) { ChangeState(down ? kPressed : (enabled_ ? kNormal : kDisabled)); }

void CIconButton::SetControlCheck(int selected) {
  selected_ = selected ? 1 : 0;
  UpdateControl(0, 0);
}

int CIconButton::ResetGroupCheck() {
  if (!parent_) return 0;
  for (MControl* sibling : GroupSiblings(*this)) {
    if (!sibling->IsVisible() || !sibling->IsEnabled() || !sibling->IsClass(GetClassNameW())) continue;
    auto* other = dynamic_cast<CIconButton*>(sibling);
    // Buttons that were never given a group name share the empty one and so form a group of their
    // own.
    if (!other || other->group_ != group_ || !other->selected_) continue;
    other->selected_ = 0;
    other->UpdateControl(0, 0);
  }
  return 1;
}

void CIconButton::OnReleased(bool clicked) {
  if (!clicked) return;
  // A click on a selected button leaves it selected; it does not toggle.
  selected_ = 1;
  ResetGroupCheck();
  UpdateControl(0, 0);
}

void CIconButton::SetTips(const wchar_t* title, const wchar_t* line2, const wchar_t* line3) {
  tip_title_ = title ? title : L"";
  tip_line2_ = line2 ? line2 : L"";
  tip_line3_ = line3 ? line3 : L"";
}

void CIconButton::SetTips(bool show) {
  if (!show) {
    if (tips_) tips_->Hide();
    return;
  }
  if (!manager_ || !manager_->GetPaintWnd()) return;
  if (!tips_) {
    tips_ = std::make_unique<CKeyboardTips>();
    // Dropping the object after a failed creation lets the next call try again.
    if (!tips_->CreateTips(manager_->GetPaintWnd())) {
      tips_.reset();
      return;
    }
  }
  // A button from x 100 to 160 with its top at 50 gives (130, 60). The tip's bottom edge lies on
  // this point, so it overlaps the button by 10 pixels.
  POINT anchor{(rect_.left + rect_.right) / 2, rect_.top + 10};
  ::ClientToScreen(manager_->GetPaintWnd(), &anchor);
  tips_->SetAirBladderMsg(tip_title_.c_str(), tip_line2_.c_str(), tip_line3_.c_str(), anchor);
  tips_->Show();
}

void CIconButton::OnHoverChanged() {
  if (show_tips_) SetTips(state_ == kHover);
}
