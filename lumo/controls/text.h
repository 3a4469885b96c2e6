// MText: a text label drawn with GDI, on the window background or on a
// solid colour, single line with an ellipsis or word-wrapped.
#pragma once
#include "lumo/core/mcontrol_font.h"

class LUMO_API MText : public MControlFont {
 public:
  MText(MObject* parent, unsigned id, CRect rect, const wchar_t* title, int visible);

  // The colour is taken only when the flag changes; repaints in every case.
  void EnableTextBack(int on, Gdiplus::Color colour);
  void EnableMultiLine(int on);
  int IsMultiLine() const { return multi_line_; }

  void DrawControl(HDC& hdc, CRect clip) override;
  // Read as text while it shows any.
  long AccessibleRole() const override;
  // Read-only text, never "unavailable": a label takes no input anyway.
  long AccessibleState() const override;
  // The wheel stops at a label. A label is disabled, so the wheel never
  // reaches it; reporting the mouse makes it its container's hover child,
  // and the container then leaves the wheel with it.
  int OnControlMouseMove(unsigned flags, CPoint point) override { return rect_.PtInRect(point) ? 1 : 0; }
  int OnControlScroll(int bar, unsigned down, CPoint point) override { return 1; }

 private:
  int text_back_ = 0;
  Gdiplus::Color back_colour_{0xFF008000};
  int multi_line_ = 0;
};
