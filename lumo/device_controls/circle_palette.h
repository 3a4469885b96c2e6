// CirclePalette: a hue ring with a draggable thumb. Pressing or dragging on
// the ring moves the thumb there and reports the colour under the mouse;
// the disc in the middle shows the colour the owner selected. The ring's
// image is a hue wheel: red at the top, hue growing clockwise. From the
// keyboard, the arrows turn the hue picked last and report the hue's own
// colour as a press does, with the thumb at the hue's place on the ring; a
// screen reader reads a slider whose value is that hue.
#pragma once
#include "lumo/core/mcontrol_font.h"

class LUMO_API CirclePalette : public MControlFont {
 public:
  // Points farther than kInnerRadius and at most kOuterRadius from the
  // centre lie on the ring.
  static constexpr int kInnerRadius = 32;
  static constexpr int kOuterRadius = 65;
  enum MouseState { kNone = 0, kOverThumb = 1, kDragging = 2 };

  CirclePalette(MObject* parent, unsigned id, CRect rect, int visible, int enabled);
  ~CirclePalette() override;

  // A GDI colour reference for the centre disc; the thumb stays.
  void SetSelectColor(unsigned long colour);
  unsigned long GetSelectColor() const { return colour_; }
  // Moves the thumb to a point of the ring and reports the colour there.
  void MoveThumbPos(CPoint point);
  // Distance of a point from the control's centre, truncated.
  int GetDistanse(CPoint point) const;
  // Degrees, 0 red, 120 green, 240 blue; greys read 0.
  int GetHue() const;
  // The full colour of a hue in degrees, as the ring shows it.
  static COLORREF HueColour(int degrees);
  CRect GetThumbRect() const { return thumb_; }
  int GetMouseState() const { return mouse_state_; }

  void DrawControl(HDC& hdc, CRect clip) override;
  void SetControlRect(CRect rect) override;
  int OnControlMouseMove(unsigned flags, CPoint point) override;
  int OnControlLButtonDown(unsigned flags, CPoint point) override;
  int OnControlLButtonUp(unsigned flags, CPoint point) override;
  int OnControlKeyDown(unsigned vk, unsigned repeat, unsigned modifiers) override;
  long AccessibleRole() const override;
  std::wstring AccessibleValue() const override;

 private:
  static constexpr int kThumbHalf = 5;
  // Moves closer than this (on each axis) to the last thumb point are ignored.
  static constexpr int kDragSlack = 5;
  // Degrees an arrow key turns the hue: a full turn in 36 presses.
  static constexpr int kKeyTurn = 10;

  // The window's pixel under the mouse cursor; CLR_INVALID when unreadable.
  COLORREF PixelUnderCursor() const;
  // Moves the thumb and reports the colour; false when the thumb was there.
  bool PlaceThumb(CPoint point);
  void Pick(COLORREF colour);

  CRect thumb_;
  int mouse_state_ = kNone;
  CPoint last_;
  unsigned long colour_ = 0x0000FF;
  COLORREF picked_ = CLR_INVALID;
};
