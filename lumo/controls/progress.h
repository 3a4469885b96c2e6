// MProgress: a progress bar drawn from a background and a foreground image,
// from a two-frame skin strip, or as a thin line; it can also run by itself
// (one step every third periodic tick, wrapping at the maximum).
#pragma once
#include "lumo/core/mcontrol_font.h"

struct ImgResInfo;

class LUMO_API MProgress : public MControlFont {
 public:
  MProgress(MObject* parent, unsigned id, CRect rect, int visible, int enabled);

  // Each loads through the window's image cache and repaints; false without
  // a manager or image.
  bool SetBackGroundImage(const std::wstring& file);
  bool SetBackGroundImage(unsigned res_id);
  bool SetForeGroundImage(const std::wstring& file);
  bool SetForeGroundImage(unsigned res_id);
  // Only while enabled; clamped to the maximum; returns the value.
  int SetProgress(int value);
  int GetProgress() const { return progress_; }
  void SetMaxProgress(int maximum) { maximum_ = maximum; }
  int GetMaxProgress() const { return maximum_; }
  // Only while enabled; returns whether it runs.
  int SetRun(int run, int value);
  int IsRun() const { return running_; }
  void SetShowText(int show);

  void DrawControl(HDC& hdc, CRect clip) override;
  long AccessibleRole() const override;
  // The position as a percentage of the maximum.
  std::wstring AccessibleValue() const override;
  int OnControlTimer() override;

 private:
  static constexpr int kTicksPerStep = 3;
  static constexpr int kCap = 12;
  static constexpr int kStripHeight = 14;

  bool TakeImage(const ImgResInfo* info, const ImgResInfo** slot);
  int FillWidth(int width) const;

  int progress_ = 0;
  int maximum_ = 100;
  int running_ = 0;
  int ticks_ = 0;
  int show_text_ = 0;
  Gdiplus::Color line_colour_{0x64050505};
  Gdiplus::Color fill_colour_{0xFFFFE100};
  const ImgResInfo* back_ = nullptr;  // owned by the window's image cache
  const ImgResInfo* fore_ = nullptr;
};
