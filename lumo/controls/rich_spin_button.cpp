#include "lumo/controls/rich_spin_button.h"

#include <algorithm>
#include <cwchar>
#include <cwctype>
#include <string>

#include "lumo/controls/button.h"
#include "lumo/core/control_registry.h"
#include "lumo/core/notify_codes.h"

LUMO_REGISTER_CONTROL(CSpinButton, MakePlainControl);

namespace {
constexpr int kButtonStrip = 15;
}

CSpinButton::CSpinButton(MObject* parent, unsigned id, CRect rect, int visible, int enabled)
    : MRichEdit(parent, id, rect, L"0", visible, enabled) {
  text_colour_ = Gdiplus::Color(0xFE050505);
  // A short number field scrolls sideways without a bar of its own.
  style_ = ES_NUMBER | ES_AUTOHSCROLL;
  SetControlRect(rect);
}

void CSpinButton::InitControl(PaintManager* manager) {
  MRichEdit::InitControl(manager);
  if (up_) return;
  up_ = dynamic_cast<CImageButton*>(CreateControl(L"CImageButton", kUpId, CRect(), L"", 1, enabled_));
  down_ = dynamic_cast<CImageButton*>(CreateControl(L"CImageButton", kDownId, CRect(), L"", 1, enabled_));
  if (up_) up_->SetImage(L"controls\\btn_spin_up.png", 4);
  if (down_) down_->SetImage(L"controls\\btn_spin_down.png", 4);
  PlaceButtons();
}

void CSpinButton::SetControlRect(CRect rect) {
  const int inset = std::max(rect.Height() / 2 - 8, 0);
  padding_ = CRect(5, inset, kButtonStrip, inset);
  MRichEdit::SetControlRect(rect);
  PlaceButtons();
}

void CSpinButton::PlaceButtons() {
  if (!up_ || !down_) return;
  const int middle = (rect_.top + rect_.bottom) / 2;
  const SIZE up = up_->GetImageSize();
  const SIZE down = down_->GetImageSize();
  up_->SetRect(CRect(rect_.right - 1 - up.cx, middle - 1 - up.cy, rect_.right - 1, middle - 1));
  down_->SetRect(CRect(rect_.right - 1 - down.cx, middle + 1, rect_.right - 1, middle + 1 + down.cy));
}

void CSpinButton::SetCurValue(int value) {
  if (value == value_) return;
  value_ = value;
  SetTitle(std::to_wstring(value_).c_str());
}

void CSpinButton::Step(int delta) {
  int value = value_ + delta;
  if (value > maximum_) value = minimum_;
  if (value < minimum_) value = maximum_;
  SetCurValue(value);
  SendMessageW(NotifySpinChanged, 0, 0);
}

int CSpinButton::OnMessage(unsigned id, unsigned code, unsigned wparam, long lparam) {
  if (id == kUpId || id == kDownId) {
    if (code == NotifyClicked) Step(id == kUpId ? 1 : -1);
    return 1;
  }
  return MRichEdit::OnMessage(id, code, wparam, lparam);
}

void CSpinButton::OnTextChanged() {
  // An empty field reads as 0; typed numbers stay within the range.
  const long long typed = title_.empty() ? 0 : std::wcstoll(title_.c_str(), nullptr, 10);
  const int value = static_cast<int>(std::clamp<long long>(typed, minimum_, maximum_));
  if (value == value_) return;
  value_ = value;
  SendMessageW(NotifySpinChanged, 0, 0);
}

LRESULT CSpinButton::OnWindowMessage(UINT msg, WPARAM wparam, LPARAM lparam) {
  if (msg == WM_CHAR && focused_ && std::iswprint(static_cast<wint_t>(wparam)) && !std::iswdigit(static_cast<wint_t>(wparam))) {
    return 1;
  }
  return MRichEdit::OnWindowMessage(msg, wparam, lparam);
}
