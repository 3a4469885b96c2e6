// The DPI page: report rate, the DPI stages with their colours and the DPI
// slider, the debounce time, and four Windows pointer settings. What it
// shows of the mouse comes from DpiPageLogic; its worker tasks send it.
#pragma once
#include <array>

#include "periconf/settings/dpi_page.h"
#include "periconf/settings/pointer_page.h"
#include "periconf/ui/pages/page.h"

class CCheckButton;
class CRadioButton;
class DPIControl;
class MControlFont;
class MSlider;

class DpiPage final : public Page {
 public:
  // Registers the page's worker tasks (16, 17, 18 and the factory reset).
  explicit DpiPage(PageHost& host);

  int ContainerId() const override;
  void Build(MPanel& container) override;
  void Size(CRect client) override;
  int OnMessage(unsigned id, unsigned code, WPARAM wparam, LPARAM lparam) override;
  void Load() override;

 private:
  int Profile() const;
  // Mirrors the logic's view into the controls.
  void ShowView();
  void ShowPointerRows(const PointerPageView& view);
  void ShowDpiLine();
  void ShowDpiLine(int dpi);
  void ShowDebounceLine();

  PageHost& host_;
  DpiPageLogic logic_;
  MPanel* page_ = nullptr;
  std::array<CRadioButton*, 4> rates_{};
  MSlider* speed_ = nullptr;
  MControlFont* speed_value_ = nullptr;
  CCheckButton* precision_ = nullptr;
  MSlider* wheel_ = nullptr;
  MControlFont* wheel_value_ = nullptr;
  CCheckButton* wheel_page_ = nullptr;
  MSlider* double_click_ = nullptr;
  MControlFont* double_click_value_ = nullptr;
  MControlFont* dpi_line_ = nullptr;
  std::array<DPIControl*, kStageControlCount> stages_{};
  MSlider* dpi_slider_ = nullptr;
  MControlFont* debounce_line_ = nullptr;
  MSlider* debounce_ = nullptr;
};
