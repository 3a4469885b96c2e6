/*
 * Paints a swatch from a colour or an image and lets it stay selected after a press. selected_ is
 * held apart from the button's state_: a press or SetCheck sets it and then clears the group, and
 * ShownLook gives the pressed look for as long as it is set.
 */
#include "lumo/controls/color_button.h"

#include <oleacc.h>

#include <cwchar>

#include "lumo/controls/control_canvas.h"
#include "lumo/controls/sibling_group.h"
#include "lumo/core/control_registry.h"
#include "lumo/core/render/render.h"

LUMO_REGISTER_CONTROL(CColorButton, MakePlainControl);

CColorButton::CColorButton(MObject* parent, unsigned id, CRect rect, int visible, int enabled)
    : MButton(parent, id, rect, L"", visible, enabled) {}

void CColorButton::SetColor(unsigned long colour) {
  if (colour == colour_) return;
  colour_ = colour;
  // Passes 1 because the rendered looks themselves change; a change of selection passes 0.
  if (visible_) UpdateControl(1, 0);
}

int CColorButton::SetCheck(int check) {
  if (!enabled_) return selected_;
  const int value = check ? 1 : 0;
  if (value != selected_) {
    selected_ = value;
    state_ = value ? kPressed : kNormal;
    ResetGroupCheck();
    if (visible_) UpdateControl(0, 0);
  }
  return selected_;
}

void CColorButton::SetControlCheck(int check) {
  selected_ = check ? 1 : 0;
  state_ = selected_ ? kPressed : (enabled_ ? kNormal : kDisabled);
  if (visible_) UpdateControl(0, 0);
}

int CColorButton::ResetGroupCheck() {
  if (!parent_) return 0;
  for (MControl* sibling : GroupSiblings(*this)) {
    // Only enabled siblings get past this test, so kNormal below is right for them; a hidden or
    // disabled swatch keeps its selection.
    if (!sibling->IsVisible() || !sibling->IsEnabled() || !sibling->IsClass(GetClassNameW())) continue;
    auto* swatch = dynamic_cast<CColorButton*>(sibling);
    if (!swatch || swatch->group_ != group_ || !swatch->selected_) continue;
    swatch->selected_ = 0;
    swatch->state_ = kNormal;
    swatch->UpdateControl(0, 0);
  }
  return 1;
}

void CColorButton::SetVisibleBorder(bool on) {
  if (on == border_) return;
  border_ = on;
  if (visible_) UpdateControl(1, 0);
}

void CColorButton::OnPressed() {
  selected_ = 1;
  ResetGroupCheck();
}

void CColorButton::RenderLook(LookColumn& column) {
  Gdiplus::Graphics& g = column.g;
  const CRect& box = column.box;
  if (image_) {
    MRender::DrawImagePart(g, image_, Gdiplus::Rect(box.left, box.top, box.Width(), box.Height()), 0, 0,
                           static_cast<int>(image_->GetWidth()), static_cast<int>(image_->GetHeight()));
  } else {
    Gdiplus::SolidBrush fill(Gdiplus::Color(255, GetRValue(colour_), GetGValue(colour_), GetBValue(colour_)));
    g.FillRectangle(&fill, box.left, box.top, box.Width(), box.Height());
  }
  auto outline = [&](Gdiplus::ARGB argb) {
    Gdiplus::Pen pen(Gdiplus::Color(argb), 1.0f);
    // A one-pixel pen also covers the far edge, so a 20 pixel box is outlined with width 19 to
    // stay inside.
    g.DrawRectangle(&pen, box.left, box.top, box.Width() - 1, box.Height() - 1);
  };
  if (border_) outline(0xFF595959);
  // Drawn on the same rectangle as the border, so the state colour replaces it.
  if (column.index == kHover || column.index == kPressed) outline(0xFF3CAF36);
  if (column.index == kDisabled) outline(0xFF808080);
}

long CColorButton::AccessibleRole() const { return group_.empty() ? MButton::AccessibleRole() : ROLE_SYSTEM_RADIOBUTTON; }

long CColorButton::AccessibleState() const { return MButton::AccessibleState() | (selected_ ? STATE_SYSTEM_CHECKED : 0); }

std::wstring CColorButton::AccessibleValue() const {
  // Room for # and six digits plus the terminating zero; colour 0x0000FF, red in the lowest byte,
  // reads as #FF0000.
  wchar_t text[8];
  swprintf(text, 8, L"#%02X%02X%02X", GetRValue(colour_), GetGValue(colour_), GetBValue(colour_));
  return text;
}
