/*
 * Shows a number that is changed by arrow buttons, keys or typed digits, and draws it as plain
 * text instead of using an edit. Changes go through Store, which keeps the value and title_ the
 * same and repaints. User input adds NotifySpinChanged afterwards, whereas SetCurValue stays
 * silent. A separate state_ follows the mouse and the enabled flag and selects which of four drawn
 * columns is shown.
 */
#include "lumo/controls/spin_button.h"

#include <string>

#include "lumo/controls/control_canvas.h"
#include "lumo/core/control_registry.h"
#include "lumo/core/notify_codes.h"

LUMO_REGISTER_CONTROL(MSpinButton, MakePlainControl);

namespace {
// The values double as column indices in DrawControl, so their order must match the frames of the
// image strip.
enum { kNormal = 0, kHover = 1, kPressed = 2, kDisabled = 3 };
constexpr int kCorner = 6;
constexpr int kButtonInset = 4;
}  // namespace

MSpinButton::MSpinButton(MObject* parent, unsigned id, CRect rect, int visible, int enabled)
    : MPanel(parent, id, rect, visible) {
  enabled_ = enabled;
  state_ = enabled ? kNormal : kDisabled;
  text_colour_ = Gdiplus::Color(0xFE050505);
  title_ = std::to_wstring(arrows_.Value());
}

void MSpinButton::InitControl(PaintManager* manager) {
  MPanel::InitControl(manager);
  arrows_.CreateButtons(*this, enabled_);
  arrows_.Place(rect_, kButtonInset, 0);
}

void MSpinButton::SetButtonImages(const wchar_t* up, const wchar_t* down) {
  arrows_.SetImages(up, down);
  // The buttons take their size from the images, so a new pair has to be placed again.
  arrows_.Place(rect_, kButtonInset, 0);
}

void MSpinButton::SetControlRect(CRect rect) {
  MPanel::SetControlRect(rect);
  arrows_.Place(rect_, kButtonInset, 0);
}

void MSpinButton::Store(int value) {
  // An equal value leaves the text alone and saves a repaint.
  if (!arrows_.SetValue(value)) return;
  title_ = std::to_wstring(value);
  UpdateControl(1, 0);
}

void MSpinButton::SetCurValue(int value) { Store(value); }

void MSpinButton::Step(int delta) {
  Store(arrows_.Wrap(static_cast<long long>(arrows_.Value()) + delta));
  // Sent after the step even if the value stayed the same, as in a range with one value.
  SendMessageW(NotifySpinChanged, 0, 0);
}

// Appends the digit to the number as text: 12 and 5 give 125. When that is longer than
// digit_limit_, the digit starts a new number, so with a limit of 2 the result is 5. From 0 the
// text is "05", which reads as 5 but counts as two characters.
void MSpinButton::TypeDigit(int digit) {
  std::wstring text = std::to_wstring(arrows_.Value()) + std::to_wstring(digit);
  if (static_cast<int>(text.size()) > digit_limit_) text = std::to_wstring(digit);
  // A number beyond the range wraps instead of being clamped: 125 in a range of 0 to 100 becomes
  // 0.
  Store(arrows_.Wrap(std::stoll(text)));
  SendMessageW(NotifySpinChanged, 0, 0);
}

int MSpinButton::OnMessage(unsigned id, unsigned code, unsigned, long) {
  const int step = SpinArrows::StepOf(id, code);
  // Other notifications are reported as not handled.
  if (step == 0) return 0;
  Step(step);
  return 1;
}

int MSpinButton::OnControlKeyDown(unsigned vk, unsigned, unsigned) {
  if (!focused_) return 0;
  if (vk >= '0' && vk <= '9') {
    TypeDigit(static_cast<int>(vk - '0'));
    return 1;
  }
  if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD9) {
    TypeDigit(static_cast<int>(vk - VK_NUMPAD0));
    return 1;
  }
  switch (vk) {
    case VK_BACK: {
      const int old = arrows_.Value();
      // Drops the last digit: 123 becomes 12, and 7 becomes 0. A negative value also becomes 0.
      Store(old > 9 ? old / 10 : 0);
      if (arrows_.Value() != old) SendMessageW(NotifySpinChanged, 0, 0);
      return 1;
    }
    // Consumed without effect, since there is no caret to move.
    case VK_LEFT:
    case VK_RIGHT:
      return 1;
    case VK_UP:
    case VK_ADD:
      Step(1);
      return 1;
    case VK_DOWN:
    case VK_SUBTRACT:
      Step(-1);
      return 1;
    default:
      return 0;
  }
}

int MSpinButton::SetControlFocus(int focus) {
  // Loss of focus reaches the base class before the enabled test, so a disabled field passes it on
  // too.
  if (!focus) MPanel::SetControlFocus(0);
  if (!enabled_) return 0;
  // Compared as truth values because focus may be any nonzero number; a repeated call does not
  // repaint.
  if ((focus != 0) != (focused_ != 0)) {
    focused_ = focus ? 1 : 0;
    UpdateControl(1, 0);
  }
  return 1;
}

bool MSpinButton::ChangeState(int state) {
  if (state == state_) return false;
  state_ = state;
  UpdateControl(0, 0);
  return true;
}

int MSpinButton::OnControlMouseMove(unsigned, CPoint point) {
  // The pressed look holds until release, even if the pointer leaves the field.
  if (!enabled_ || state_ == kPressed) return 0;
  return ChangeState(rect_.PtInRect(point) ? kHover : kNormal) ? 1 : 0;
}

int MSpinButton::OnControlLButtonDown(unsigned, CPoint point) {
  if (!enabled_ || !rect_.PtInRect(point)) return 0;
  ChangeState(kPressed);
  return 1;
}

int MSpinButton::OnControlLButtonUp(unsigned, CPoint point) {
  if (!enabled_) return 0;
  ChangeState(rect_.PtInRect(point) ? kHover : kNormal);
  return 1;
}

void MSpinButton::SetControlEnabled(int enabled) {
  MPanel::SetControlEnabled(enabled);
  // Enabling starts from the normal look; hover returns with the next mouse move over the field.
  state_ = enabled ? kNormal : kDisabled;
}

void MSpinButton::DrawControl(HDC& hdc, CRect) {
  DrawLookColumns(*this, hdc, 4, state_, [this](LookColumn& column) {
    const CRect& box = column.box;
    // A strip with fewer than four frames repeats its last one: with three, the disabled column
    // uses frame 2.
    const int frame = column.index < frame_count_ ? column.index : frame_count_ - 1;
    DrawStripFrame(column.g, image_, frame_width_, frame_height_, frame, box, kCorner);
    if (focused_) {
      Gdiplus::SolidBrush focus(Gdiplus::Color(0xFE3399FF));
      // A band 14 pixels high around the middle, behind the text. In a box 100 wide it runs from 5
      // to 77 and leaves the arrow side free.
      column.g.FillRectangle(&focus, box.left + 5, box.top + box.Height() / 2 - 7, box.Width() - 28, 14);
    }
    // The disabled column is grey whatever text colour was set.
    const Gdiplus::Color colour = column.index == kDisabled ? Gdiplus::Color(0xFF808080) : text_colour_;
    const Gdiplus::RectF text(static_cast<Gdiplus::REAL>(box.left + 4), static_cast<Gdiplus::REAL>(box.top),
                              static_cast<Gdiplus::REAL>(box.Width() - 18), static_cast<Gdiplus::REAL>(box.Height()));
    DrawControlText(column.g, *this, title_, text, colour, Gdiplus::StringAlignmentNear,
                    Gdiplus::StringAlignmentCenter);
  });
}
