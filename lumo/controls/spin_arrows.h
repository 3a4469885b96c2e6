// What the two spin fields share (MSpinButton draws its number itself,
// CSpinButton edits it in the windowless rich edit): the value with its
// range, the step past either end to the other, and the up and down image
// buttons (children 30 and 31 of the field).
#pragma once
#include "lumo/core/geometry.h"

class CImageButton;
class MPanel;

class SpinArrows {
 public:
  static constexpr unsigned kUpId = 30;
  static constexpr unsigned kDownId = 31;

  SpinArrows(int minimum, int maximum) : minimum_(minimum), maximum_(maximum) {}

  int Value() const { return value_; }
  // False when the value was that already.
  bool SetValue(int value);
  void SetRange(int minimum, int maximum) { minimum_ = minimum, maximum_ = maximum; }
  int Minimum() const { return minimum_; }
  int Maximum() const { return maximum_; }
  // Above the maximum becomes the minimum, below the minimum the maximum.
  int Wrap(long long value) const;
  // Which way a notification from the field's child steps: 1 for a click of
  // the up button, -1 of the down button, 0 for anything else.
  static int StepOf(unsigned id, unsigned code);

  // Creates both buttons in the field with the default strips; once.
  void CreateButtons(MPanel& field, int enabled);
  void SetImages(const wchar_t* up, const wchar_t* down);
  // Right-aligned `inset` pixels inside rect; the up button ends `gap`
  // pixels above the middle, the down button starts `gap` below it.
  void Place(const CRect& rect, int inset, int gap);

 private:
  int value_ = 0;
  int minimum_;
  int maximum_;
  CImageButton* up_ = nullptr;  // owned by the field
  CImageButton* down_ = nullptr;
};
