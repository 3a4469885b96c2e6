// MPalette: an HSL colour picker. A field shows hue across (0 … 360) and
// lightness down (0.1 at the top … 1 at the bottom) at full saturation;
// the bar at its right shows saturation down (0 … 1) at the current hue and
// lightness. Pressing the field or the bar picks there and starts a drag
// that the moves with the button held continue. A press that changes the
// colour reports (id, NotifyColorChanged, colour, 0); dragging the bar
// reports (id, NotifyColorChanged, 0, 0).
#pragma once
#include <windows.h>
#include <gdiplus.h>

#include <memory>

#include "lumo/core/mcontrol_font.h"

class LUMO_API MPalette : public MControlFont {
 public:
  static constexpr int kBarWidth = 16;
  // The field ends this far left of the bar.
  static constexpr int kFieldGap = 22;
  // Hue 0 … 360, saturation 0 … 200 (meaning 0 … 1), lightness 20 … 200 (0.1 … 1).
  static constexpr int kMaxHue = 360;
  static constexpr int kMaxSaturation = 200;
  static constexpr int kMinLightness = 20;
  static constexpr int kMaxLightness = 200;

  MPalette(MObject* parent, unsigned id, CRect rect, int visible);
  ~MPalette() override;

  // GDI colour references. Setting moves the thumb and the saturation
  // mark to the colour (lightness kept to 0.1 … 1) and repaints; no notification.
  unsigned long GetSelectColor() const { return colour_; }
  void SetSelectColor(unsigned long colour);
  // The thumb over the field (the image centred on the point); without one
  // the thumb is a pair of rings. 1 when loaded.
  int SetThumbImage(const wchar_t* file);
  void SetPalletHeight(int height);
  int GetHue() const { return hue_; }
  int GetSaturation() const { return saturation_; }
  int GetLightness() const { return lightness_; }
  // Window coordinates.
  CRect GetFieldRect() const;
  CRect GetBarRect() const;
  CPoint GetThumbPoint() const;

  // The colour of hue, saturation and lightness in the units above.
  static unsigned long HslToColor(int hue, int saturation, int lightness);

  void DrawControl(HDC& hdc, CRect clip) override;
  int OnControlMouseMove(unsigned flags, CPoint point) override;
  int OnControlLButtonDown(unsigned flags, CPoint point) override;
  int OnControlLButtonUp(unsigned flags, CPoint point) override;
  void OnControlPressLost() override;

 private:
  enum Drag { kNoDrag, kFieldDrag, kBarDrag };
  void PickInField(CPoint point);
  void PickInBar(CPoint point);
  // Recomputes the colour; true when it changed.
  bool Recolour();
  void RenderBar();

  int hue_ = 180;
  int saturation_ = 200;
  int lightness_ = 120;
  int field_height_ = 150;
  unsigned long colour_;
  Drag drag_ = kNoDrag;
  // The field never changes; the bar follows hue and lightness.
  std::unique_ptr<Gdiplus::Bitmap> field_;
  std::unique_ptr<Gdiplus::Bitmap> bar_;
  Gdiplus::Image* thumb_ = nullptr;  // owned by the window's image cache
};
