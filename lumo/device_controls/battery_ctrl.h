// BatteryCtrl: the battery gauge of the title bar. A frame image, the left
// part of a fill image cut to the charge level, and the level as a
// percentage over the frame, or a charging icon beside it.
#pragma once

#include "lumo/core/mcontrol_font.h"

struct ImgResInfo;

class LUMO_API BatteryCtrl : public MControlFont {
 public:
  static constexpr int kFontSize = 14;
  // Where the charging icon starts, right of the frame.
  static constexpr int kChargeGap = 5;

  BatteryCtrl(MObject* parent, unsigned id, CRect rect, int visible, int enabled);
  ~BatteryCtrl() override;

  // Fill image and charging icon through the window's image cache; 1.
  int SetBatteryIcon(const wchar_t* fill_file, const wchar_t* charge_file);
  // Stores both; repaints when either changed.
  void SetBatteryInfo(int level, int charging);
  int GetLevel() const { return level_; }

  void InitControl(PaintManager* manager) override;
  void DrawControl(HDC& hdc, CRect clip) override;
  // Read as a progress bar whose value is the level.
  long AccessibleRole() const override;
  std::wstring AccessibleValue() const override;

 private:
  int level_ = 100;
  int charging_ = 0;
  const ImgResInfo* fill_ = nullptr;    // owned by the window's image cache
  const ImgResInfo* charge_ = nullptr;
};
