/*
 * Holds a number with its range and manages the two image buttons that step it. The field using it
 * calls CreateButtons once it can hold children, then Place again whenever its rectangle or the
 * images change.
 */
#include "lumo/controls/spin_arrows.h"

#include "lumo/controls/button.h"
#include "lumo/controls/panel.h"
#include "lumo/core/notify_codes.h"

bool SpinArrows::SetValue(int value) {
  if (value == value_) return false;
  value_ = value;
  return true;
}

// Jumps to the opposite end and drops the excess: in 0 to 100, 101 and 250 both give 0, and -1
// gives 100.
int SpinArrows::Wrap(long long value) const {
  if (value > maximum_) return minimum_;
  if (value < minimum_) return maximum_;
  return static_cast<int>(value);
}

int SpinArrows::StepOf(unsigned id, unsigned code) {
  if (code != NotifyClicked) return 0;
  if (id == kUpId) return 1;
  return id == kDownId ? -1 : 0;
}

void SpinArrows::CreateButtons(MPanel& field, int enabled) {
  if (up_) return;
  up_ = dynamic_cast<CImageButton*>(field.CreateControl(L"CImageButton", kUpId, CRect(), L"", 1, enabled));
  down_ = dynamic_cast<CImageButton*>(field.CreateControl(L"CImageButton", kDownId, CRect(), L"", 1, enabled));
  SetImages(L"controls\\btn_spin_up.png", L"controls\\btn_spin_down.png");
}

void SpinArrows::SetImages(const wchar_t* up, const wchar_t* down) {
  if (!up_ || !down_) return;
  up_->SetImage(up, 4);
  down_->SetImage(down, 4);
}

void SpinArrows::Place(const CRect& rect, int inset, int gap) {
  // Fields also call this from their rectangle setters, which may run before the buttons exist.
  if (!up_ || !down_) return;
  const int middle = (rect.top + rect.bottom) / 2;
  const int right = rect.right - inset;
  // The sizes come from the images, so these must be set first. With a middle of 15 and a gap of
  // 1, the up button ends at 14 and the down button starts at 16.
  const SIZE up = up_->GetImageSize();
  const SIZE down = down_->GetImageSize();
  up_->SetRect(CRect(right - up.cx, middle - gap - up.cy, right, middle - gap));
  down_->SetRect(CRect(right - down.cx, middle + gap, right, middle + gap + down.cy));
}
