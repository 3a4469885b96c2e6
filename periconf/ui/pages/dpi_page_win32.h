// The DPI page: report rate, the DPI stages with their colours and the DPI
// slider, the debounce time, and four Windows pointer settings. What it
// shows of the mouse comes from DpiPageLogic; its worker tasks send it.
#pragma once
#include "periconf/settings/dpi_page.h"
#include "periconf/settings/pointer_page.h"
#include "periconf/ui/pages/page.h"

class MControlFont;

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
  void ShowDebounceLine();
  MControlFont* Font(int id) const;

  PageHost& host_;
  DpiPageLogic logic_;
  MPanel* page_ = nullptr;
};
