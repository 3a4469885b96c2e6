// MSlider: a horizontal track with a draggable thumb and an optional value
// text. Four looks stacked as rows (normal, over the thumb, dragging,
// spare), each drawn with the thumb frame of that look. A focused slider
// moves by one with the arrows, by a tenth with Page Up/Down, to its ends
// with Home/End, and reports each step as a drag and its release.
#pragma once
#include "lumo/core/mcontrol_font.h"

class LUMO_API MSlider : public MControlFont {
 public:
  enum State { kNormal = 0, kOverThumb = 1, kDragging = 2 };

  MSlider(MObject* parent, unsigned id, CRect rect, int visible, int enabled);

  // The track strip (upper half filled, lower half empty), cached with one
  // frame whatever count says; 0 without a manager or image.
  int SetImage(const wchar_t* file, int count) override;
  using MControlFont::SetImage;
  // The thumb strip: four frames side by side.
  int SetThumbImage(const wchar_t* file);
  // Values above the maximum become the maximum; no notification.
  int SetProgress(int value);
  int GetProgress() const { return progress_; }
  // Plain stores: the thumb follows at the next value or rectangle change.
  void SetMinProgress(int minimum) { minimum_ = minimum; }
  void SetMaxProgress(int maximum) { maximum_ = maximum; }
  int GetMinProgress() const { return minimum_; }
  int GetMaxProgress() const { return maximum_; }
  void SetShowText(int show);
  void SetScale(int scale) { scale_ = scale; }
  int GetState() const { return state_; }
  CRect GetThumbRect() const { return thumb_; }
  // The value under x; moves the thumb and notifies when it changed.
  void MoveThumbPos(CPoint point);

  void SetControlRect(CRect rect) override;
  void DrawControl(HDC& hdc, CRect clip) override;
  int OnControlMouseMove(unsigned flags, CPoint point) override;
  int OnControlLButtonDown(unsigned flags, CPoint point) override;
  int OnControlLButtonUp(unsigned flags, CPoint point) override;
  void OnControlPressLost() override;
  int OnControlScroll(int bar, unsigned down, CPoint point) override { return 1; }
  int OnControlKeyDown(unsigned vk, unsigned repeat, unsigned modifiers) override;
  long AccessibleRole() const override;
  std::wstring AccessibleValue() const override;

 private:
  int Usable() const { return rect_.Width() - thumb_width_; }
  int ThumbOffset() const;
  void PlaceThumb();
  bool ChangeState(int state);
  // Moves to value (clamped) and notifies as a drag would; false when unchanged.
  bool MoveTo(int value);

  int state_ = kNormal;
  int progress_ = 0;
  int minimum_ = 0;
  int maximum_ = 10;
  int thumb_width_ = 16;
  int thumb_height_ = 27;
  int scale_ = 1;
  CRect thumb_;
  int show_text_ = 1;
  int pressing_ = 0;
  Gdiplus::Image* thumb_image_ = nullptr;  // owned by the window's image cache
  int thumb_frame_width_ = 0;
  int thumb_frame_height_ = 0;
};
