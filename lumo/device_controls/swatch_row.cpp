/*
 * Builds seven colour buttons with consecutive ids and treats them as one row. Create must run
 * before Place or Check has any effect, because both skip empty slots.
 */
#include "lumo/device_controls/swatch_row.h"

#include <algorithm>

#include "lumo/controls/color_button.h"
#include "lumo/controls/make_control.h"

namespace {
constexpr int kSpacing = 6;
}

const std::array<unsigned long, SwatchRow::kCount> SwatchRow::kColours = {
    0x0000FF, 0x0080FF, 0x00FFFF, 0x00FF00, 0xFFFF00, 0xFF0000, 0xFF00FF};

void SwatchRow::Create(MPanel& panel) {
  // A filled first slot means the row exists, so a second call adds no duplicate ids.
  if (swatches_[0]) return;
  for (int i = 0; i < kCount; ++i) {
    CColorButton* swatch = Make<CColorButton>(panel, first_id_ + i);
    swatch->SetColor(kColours[i]);
    swatch->SetGroupName(kGroup);
    swatch->SetVisibleBorder(true);
    swatches_[i] = swatch;
  }
}

void SwatchRow::Place(const CRect& row) {
  // Six gaps take 36 pixels: a row of 300 by 30 gives squares of 30, one 150 wide gives 114 / 7 =
  // 16, and one under 36 gives 0.
  const int size = std::max(0, std::min(row.Height(), (row.Width() - (kCount - 1) * kSpacing) / kCount));
  for (int i = 0; i < kCount; ++i) {
    if (!swatches_[i]) continue;
    const int left = row.left + i * (size + kSpacing);
    swatches_[i]->SetRect(CRect(left, row.top, left + size, row.top + size));
  }
}

int SwatchRow::IndexOf(unsigned id) const {
  return id >= first_id_ && id < first_id_ + kCount ? static_cast<int>(id - first_id_) : -1;
}

void SwatchRow::Check(int index) {
  for (int i = 0; i < kCount; ++i) {
    if (swatches_[i]) swatches_[i]->SetControlCheck(i == index ? 1 : 0);
  }
}

CColorButton* SwatchRow::At(int index) const {
  return index >= 0 && index < kCount ? swatches_[index] : nullptr;
}
