// A row of seven preset colour swatches (CColorButton children of a panel,
// one radio group), shared by the colour pickers that offer presets.
#pragma once
#include <array>

#include "lumo/core/geometry.h"

class CColorButton;
class MPanel;

class SwatchRow {
 public:
  static constexpr int kCount = 7;
  static constexpr const wchar_t* kGroup = L"clr_palette_group";
  // Red, orange, yellow, green, cyan, blue, magenta (colour references).
  static const std::array<unsigned long, kCount> kColours;

  explicit SwatchRow(unsigned first_id) : first_id_(first_id) {}

  // Creates the swatches in the panel, once.
  void Create(MPanel& panel);
  // Square swatches of the row's height (narrower when the row is short),
  // evenly spaced from its left.
  void Place(const CRect& row);
  // Index of a swatch id, -1 for any other id.
  int IndexOf(unsigned id) const;
  // Checks swatch `index` alone; -1 (or any other index) unchecks all.
  void Check(int index);
  // The swatch at `index`; null out of range or before Create.
  CColorButton* At(int index) const;

 private:
  unsigned first_id_;
  std::array<CColorButton*, kCount> swatches_{};  // owned by the panel
};
