// CArea, a plain coloured rectangle (optionally fading along a ramp of
// transparency, or framed), and CTextArea, the same with centred text.
#pragma once
#include "lumo/core/mcontrol_font.h"

class LUMO_API CArea : public MControl {
 public:
  CArea(MObject* parent, unsigned id, CRect rect, int visible, int enabled);

  // Transparency percentages at the start and end of the ramp and the
  // colour (0x00BBGGRR); both 0 gives a solid fill.
  void SetTransparent(int from, int to, unsigned long colour);
  // A 1-pixel frame in colour around a solid fill; the last argument is unused.
  void SetFrame(int on, Gdiplus::Color colour, int);
  // 1 fades from top to bottom, 0 from left to right.
  void SetDirection(int vertical);

  void DrawControl(HDC& hdc, CRect clip) override;

 private:
  int direction_ = 1;
  int from_ = 80;
  int to_ = 80;
  unsigned long colour_ = 0xFFFFFF;
  int frame_ = 0;
  Gdiplus::Color frame_colour_{0xFE050505};
};

class LUMO_API CTextArea : public MControlFont {
 public:
  CTextArea(MObject* parent, unsigned id, CRect rect, const wchar_t* title, int visible, int enabled);

  // As CArea's, but a text area always fills solidly: only the colour counts.
  void SetTransparent(int from, int to, unsigned long colour);
  void SetFrame(int on, Gdiplus::Color colour, int);

  void DrawControl(HDC& hdc, CRect clip) override;

 private:
  unsigned long colour_ = 0xFFFFFF;
  int frame_ = 0;
  Gdiplus::Color frame_colour_{0xFF050505};
};
