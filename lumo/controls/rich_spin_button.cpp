/*
 * Keeps the text of an editable number field and the value held in a SpinArrows in step with each
 * other. An arrow click enters through OnMessage, passes through Step and SetCurValue and rewrites
 * the text. Typing runs the other way, with OnTextChanged reading the text back into the value.
 */
#include "lumo/controls/rich_spin_button.h"

#include <algorithm>
#include <cwchar>
#include <cwctype>
#include <string>

#include "lumo/core/control_registry.h"
#include "lumo/core/notify_codes.h"

LUMO_REGISTER_CONTROL(CSpinButton, MakePlainControl);

namespace {
constexpr int kButtonStrip = 15;
// The arrows sit 1 pixel inside the right edge, 1 pixel apart from the middle.
constexpr int kArrowInset = 1;
constexpr int kArrowGap = 1;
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
  arrows_.CreateButtons(*this, enabled_);
  arrows_.Place(rect_, kArrowInset, kArrowGap);
}

void CSpinButton::SetControlRect(CRect rect) {
  // Leaves a 16 pixel line for the text: a height of 24 gives 4 pixels above and below. Fields
  // lower than 16 get no inset.
  const int inset = std::max(rect.Height() / 2 - 8, 0);
  padding_ = CRect(5, inset, kButtonStrip, inset);
  MRichEdit::SetControlRect(rect);
  arrows_.Place(rect_, kArrowInset, kArrowGap);
}

void CSpinButton::SetCurValue(int value) {
  // The value is stored before the text is set, so a text change that reads the same number back
  // finds nothing new to report.
  if (arrows_.SetValue(value)) SetTitle(std::to_wstring(value).c_str());
}

void CSpinButton::Step(int delta) {
  // Widened before adding, so a step from the largest int cannot overflow ahead of Wrap.
  SetCurValue(arrows_.Wrap(static_cast<long long>(arrows_.Value()) + delta));
  SendMessageW(NotifySpinChanged, 0, 0);
}

int CSpinButton::OnMessage(unsigned id, unsigned code, unsigned wparam, long lparam) {
  if (id == kUpId || id == kDownId) {
    if (const int step = SpinArrows::StepOf(id, code)) Step(step);
    return 1;
  }
  return MRichEdit::OnMessage(id, code, wparam, lparam);
}

void CSpinButton::OnTextChanged() {
  // An empty field reads as 0; a typed number is clamped to the range, not wrapped.
  const long long typed = title_.empty() ? 0 : std::wcstoll(title_.c_str(), nullptr, 10);
  const auto value = static_cast<int>(std::clamp<long long>(typed, arrows_.Minimum(), arrows_.Maximum()));
  if (arrows_.SetValue(value)) SendMessageW(NotifySpinChanged, 0, 0);
}

LRESULT CSpinButton::OnWindowMessage(UINT msg, WPARAM wparam, LPARAM lparam) {
  // Control characters such as backspace are not printable and pass on to the edit.
  if (msg == WM_CHAR && focused_ && std::iswprint(static_cast<wint_t>(wparam)) && !std::iswdigit(static_cast<wint_t>(wparam))) {
    return 1;
  }
  return MRichEdit::OnWindowMessage(msg, wparam, lparam);
}
