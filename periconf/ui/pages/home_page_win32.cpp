/*
 * Creates the start screen's controls once, places them from the client size and brings them up to
 * date with the link state. Build has to run before Size and Show, since both use pointers that
 * Build sets. The number of the connection text, not the text itself, is kept in line_text_: Show
 * replaces it, and the callback registered in Build uses it to write the same line again in
 * another language.
 */
#include "periconf/ui/pages/home_page_win32.h"

#include "lumo/controls/make_control.h"
#include "lumo/controls/panel.h"
#include "lumo/controls/text.h"
#include "lumo/core/mdialog.h"
#include "lumo/device_controls/device_ctrl.h"
#include "periconf/ui/skin_images.h"
#include "periconf/ui/window/text_binder.h"
#include "periconf/ui/window_ids.h"

namespace {

constexpr int kDeviceListName = 975;

// Makes one text line with an empty rectangle; Size gives it its place later. The colour is ARGB,
// so 0xFFC8C8C8 is opaque with 200 for red, green and blue.
MText* Text(MPanel& page, int id, const std::wstring& title, unsigned colour, int size, bool bold, bool centred) {
  auto* text = Make<MText>(page, id, CRect(), title.c_str(), lumo::Layer::kArea);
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
  line_ = Text(container, control::kConnectionLine, host_.Texts().Text(line_text_), 0xFFC8C8C8, 20, true, true);
  devices_ = Make<CDeviceCtrl>(container, control::kDeviceList);
  devices_->SetTextColor(Gdiplus::Color(0xFF0FA8FD));
  devices_->SetFontWidth(20);
  devices_->SetFontStyle(1);
  devices_->SetImage(skin::kDeviceState, 4);
  host_.Texts().Tooltip(devices_, kDeviceListName);
  for (const DeviceListRow& row : rows_) devices_->AddDevice(row.name.c_str(), 0, 0, row.device_type, false);
  Text(container, control::kVersionLine, L"Ver: " + version_, 0xFF969696, 18, true, false);
  Text(container, control::kNoticeLine, notice_, 0xFF969696, 18, false, true);
  host_.Texts().Custom([this] { line_->SetTitle(host_.Texts().Text(line_text_).c_str()); });
}

void HomePage::Size(CRect client) {
  const int w = client.Width();
  const int h = client.Height();
  auto place = [this](int id, CRect rect) {
    // An id the container does not know is skipped.
    if (MControl* c = container_->GetControl(id)) c->SetRect(rect);
  };
  place(control::kConnectionLine, CRect(w / 2 - 175, 280, w / 2 + 175, 318));
  place(control::kDeviceList, CRect(w / 2 - 175, 318, w / 2 + 175, 538));
  place(control::kVersionLine, CRect(10, h - 40, 170, h - 5));
  place(control::kNoticeLine, CRect(w / 2 - 350, h - 40, w / 2 + 350, h - 5));
}

void HomePage::Show(const LinkState& state, const HomeLook& look) {
  line_text_ = look.line_text;
  line_->SetTitle(host_.Texts().Text(line_text_).c_str());
  // The loop below passes over absent devices, so without this reset a device that has gone would
  // keep its former state.
  devices_->ResetAllState();
  for (const DeviceListRow& row : state.devices) {
    if (row.state != kDeviceStateAbsent) devices_->SetDeviceState(row.device_type, row.state);
  }
  // The row the link made current is the list's selection too.
  if (state.selected_device >= 0 && state.selected_device < static_cast<int>(state.devices.size())) {
    const DeviceListRow& selected = state.devices[state.selected_device];
    // Repeats the loop's call so that the current row comes last: with rows 0 and 2 present and
    // row 0 selected, the order is 0, 2, 0.
    if (selected.state != kDeviceStateAbsent) devices_->SetDeviceState(selected.device_type, selected.state);
  }
  // An empty device_list leaves the list's visibility as it is.
  if (look.device_list) devices_->SetVisible(*look.device_list ? 1 : 0);
}
