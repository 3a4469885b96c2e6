// MLevelCtrl: a level shown as a row of segments, the first `level` of them
// lit. Pressing or dragging over the row sets the level to the segment under
// the mouse (left of the row: 0); while it has the focus, Left/Down and
// Right/Up step it, Home and End go to the ends. Each change made that way
// reaches the parent as (id, NotifyClicked, new level, 0).
#pragma once
#include "lumo/core/mcontrol_font.h"

class LUMO_API MLevelCtrl : public MControlFont {
 public:
  // Frames of the segment strip.
  enum Frame { kUnlit = 0, kLit = 1, kLitDisabled = 2 };
  static constexpr int kGap = 3;

  MLevelCtrl(MObject* parent, unsigned id, CRect rect, int visible, int enabled);

  // Clamped to 0 … maximum; repaints when it changed. No notification.
  void SetLevel(int level);
  int GetLevel() const { return level_; }
  // At least 1; a level above the new maximum comes down to it.
  void SetMaxLevel(int maximum);
  int GetMaxLevel() const { return maximum_; }
  // The level the point at x selects.
  int LevelAt(int x) const;
  // Segment i (0-based), window coordinates.
  CRect SegmentRect(int index) const;

  void DrawControl(HDC& hdc, CRect clip) override;
  int SetControlFocus(int focus) override;
  int OnControlMouseMove(unsigned flags, CPoint point) override;
  int OnControlLButtonDown(unsigned flags, CPoint point) override;
  int OnControlLButtonUp(unsigned flags, CPoint point) override;
  void OnControlPressLost() override;
  int OnControlKeyDown(unsigned vk, unsigned repeat, unsigned modifiers) override;

 private:
  // Sets the level and notifies the parent when it changed.
  void Choose(int level);

  int level_ = 0;
  int maximum_ = 5;
  int dragging_ = 0;
};
