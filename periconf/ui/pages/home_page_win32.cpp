#include "periconf/ui/pages/home_page_win32.h"

#include "lumo/controls/panel.h"
#include "lumo/core/mdialog.h"
#include "lumo/device_controls/device_ctrl.h"
#include "periconf/ui/skin_images.h"
#include "periconf/ui/window/text_binder.h"
#include "periconf/ui/window_ids.h"

namespace {

MControlFont* Font(MControl* control) { return dynamic_cast<MControlFont*>(control); }

MControlFont* Text(MPanel& page, int id, const std::wstring& title, unsigned colour, int size, bool bold,
                   bool centred) {
  auto* text = Font(page.CreateArea(L"MText", id, CRect(), title.c_str(), 1, 1));
  text->SetTextColor(Gdiplus::Color(colour));
  text->SetFontWidth(size);
  if (bold) text->SetFontStyle(1);
  if (centred) text->SetAlignment(1);
  return text;
}

}  // namespace

int HomePage::ContainerId() const { return control::kHomePage; }

void HomePage::Build(MPanel& container) {
  container_ = &container;
  line_text_ = text::kNotLinked;
  Text(container, control::kConnectionLine, host_.Texts().Text(line_text_), 0xFFC8C8C8, 20, true, true);
  if (auto* devices = dynamic_cast<CDeviceCtrl*>(
          container.CreateControl(L"CDeviceCtrl", control::kDeviceList, CRect(), L"", 1, 1))) {
    devices->SetTextColor(Gdiplus::Color(0xFF0FA8FD));
    devices->SetFontWidth(20);
    devices->SetFontStyle(1);
    devices->SetImage(skin::kDeviceState, 4);
    for (const DeviceListRow& row : rows_) devices->AddDevice(row.name.c_str(), 0, 0, row.device_type, false);
  }
  Text(container, control::kVersionLine, L"Ver: " + version_, 0xFF969696, 18, true, false);
  Text(container, control::kNoticeLine, notice_, 0xFF969696, 18, false, true);
  host_.Texts().Custom([this] {
    if (auto* line = Font(container_->GetControl(control::kConnectionLine))) {
      line->SetTitle(host_.Texts().Text(line_text_).c_str());
    }
  });
}

void HomePage::Size(CRect client) {
  const int w = client.Width();
  const int h = client.Height();
  auto place = [this](int id, CRect rect) {
    if (MControl* c = container_->GetControl(id)) c->SetRect(rect);
  };
  place(control::kConnectionLine, CRect(w / 2 - 175, 280, w / 2 + 175, 318));
  place(control::kDeviceList, CRect(w / 2 - 175, 318, w / 2 + 175, 538));
  place(control::kVersionLine, CRect(10, h - 40, 170, h - 5));
  place(control::kNoticeLine, CRect(w / 2 - 350, h - 40, w / 2 + 350, h - 5));
}

void HomePage::Show(const LinkState& state, const HomeLook& look) {
  line_text_ = look.line_text;
  if (auto* line = Font(container_->GetControl(control::kConnectionLine))) {
    line->SetTitle(host_.Texts().Text(line_text_).c_str());
  }
  auto* devices = dynamic_cast<CDeviceCtrl*>(container_->GetControl(control::kDeviceList));
  if (!devices) return;
  devices->ResetAllState();
  for (const DeviceListRow& row : state.devices) {
    if (row.state != kDeviceStateAbsent) devices->SetDeviceState(row.device_type, row.state);
  }
  // The row the link made current is the list's selection too.
  if (state.selected_device >= 0 && state.selected_device < static_cast<int>(state.devices.size())) {
    const DeviceListRow& selected = state.devices[state.selected_device];
    if (selected.state != kDeviceStateAbsent) devices->SetDeviceState(selected.device_type, selected.state);
  }
  if (look.device_list) devices->SetVisible(*look.device_list ? 1 : 0);
}
