// The home page: the connection line, the list of devices found, the
// software version and the notice line.
#pragma once
#include <string>
#include <vector>

#include "periconf/device/link_state.h"
#include "periconf/ui/home_look.h"
#include "periconf/ui/pages/page.h"

class CDeviceCtrl;
class MText;

class HomePage : public Page {
 public:
  // The device list's rows, `version` and `notice` come from the catalogue.
  HomePage(PageHost& host, std::vector<DeviceListRow> rows, std::wstring version, std::wstring notice)
      : host_(host), rows_(std::move(rows)), version_(std::move(version)), notice_(std::move(notice)) {}

  int ContainerId() const override;
  void Build(MPanel& container) override;
  void Size(CRect client) override;

  // Shows the link state; `look` is what the window made of it.
  void Show(const LinkState& state, const HomeLook& look);

 private:
  PageHost& host_;
  std::vector<DeviceListRow> rows_;
  std::wstring version_;
  std::wstring notice_;
  MPanel* container_ = nullptr;
  MText* line_ = nullptr;
  CDeviceCtrl* devices_ = nullptr;
  int line_text_ = 0;
};
