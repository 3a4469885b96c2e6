// The controls page's device section: the device list with linked and
// silent devices, battery gauges, the update badge, DPI stages and the hue
// ring.
#include <vector>

#include "lumo/device_controls/battery_ctrl.h"
#include "lumo/device_controls/circle_palette.h"
#include "lumo/device_controls/device_ctrl.h"
#include "lumo/device_controls/dpi_control.h"
#include "lumo/device_controls/mouse_light.h"
#include "lumo/device_controls/upgrade_button.h"
#include "tools/lumo-gallery/page_builder.h"

namespace {

// Fills the device part of the controls page with sample data in two blocks side by side, each
// drawn from its own origin. Both blocks work from small local tables whose rows hold the values
// and captions of one control, so a new sample mostly means a new row and a higher loop bound. The
// controls are configured once and then left to the page; no pointer to them outlives these
// functions.
void Devices(Builder& b, int x, int y) {
  b.Heading(L"Device list, battery, update badge", x, y);
  auto* list = b.Make<CDeviceCtrl>(L"CDeviceCtrl", CRect(x, y + 28, x + 350, y + 152));
  list->SetImage(L"img_device_state.png", 4);
  list->SetFont(L"Open Sans Semibold", 20, 1);
  list->SetTextColor(Gdiplus::Color(0xFF0FA8FD));
  // The numbers 601 to 603 identify the devices: SetDeviceState finds its entry by them, so they
  // must differ, and the devices have to be added first.
  list->AddDevice(L"Tolvarin R480 (receiver)", 0, 0, 601, false);
  list->AddDevice(L"Tolvarin R480", 0, 0, 602, false);
  list->AddDevice(L"Tolvarin R480 Pro", 0, 0, 603, false);
  list->SetDeviceState(601, 2);
  list->SetDeviceState(602, 1);
  list->SetDeviceState(603, 1);
  b.Caption(L"linked, linked, not answering", x, y + 154, 350);

  const struct {
    int level;
    int charging;
    const wchar_t* caption;
  } gauges[] = {{80, 0, L"80 %"}, {15, 0, L"15 %"}, {60, 1, L"charging"}, {0, 0, L"no level"}};
  for (int i = 0; i < 4; ++i) {
    // Gauges are 79 wide and 90 apart, so the fourth ends at x + 349, just inside the 350-pixel
    // list above.
    const int left = x + i * 90;
    auto* gauge = b.Make<BatteryCtrl>(L"BatteryCtrl", CRect(left, y + 178, left + 79, y + 206));
    gauge->SetImage(L"icon\\icon_battery_bkg.png", 1);
    gauge->SetBatteryIcon(L"icon\\icon_batteryvalue.png", L"icon\\icon_charge.png");
    gauge->SetBatteryInfo(gauges[i].level, gauges[i].charging);
    b.Caption(gauges[i].caption, left, y + 208, 79);
  }

  const wchar_t* const badges[] = {L"update", L"hover", L"pressed", L"no update"};
  for (int look = 0; look < 4; ++look) {
    const int left = x + look * 90;
    auto* button = b.Add(new UpgradeButton(b.Face(), b.NextId(), CRect(left, y + 232, left + 82, y + 264),
                                           L"Update", 1, 1));
    button->SetImage(L"btn_apply.png", 4);
    button->SetFont(L"Open Sans Semibold", 13, 0);
    // The first three buttons have an update to offer and differ only by pose; the fourth has none
    // and is also posed as disabled.
    button->SetUpgradeStatus(look < 3 ? 1 : 0);
    Pose(button, look);
    b.Caption(badges[look], left, y + 266, 82);
  }
}

void Stages(Builder& b, int x, int y) {
  b.Heading(L"DPI stages, hue ring", x, y);
  const struct {
    const wchar_t* title;
    int value;
    unsigned long colour;
  } stages[] = {{L"DPI 1", 800, 0x0000FF}, {L"DPI 2", 1600, 0x00FF00}, {L"DPI 3", 2400, 0xFF0000},
                {L"DPI 4 with a caption too long", 3200, 0x00FFFF}};
  std::vector<DPIControl*> made;  // owned by the page
  for (int i = 0; i < 4; ++i) {
    // Fills a grid of two columns and two rows: the remainder picks the column and the quotient
    // the row. For i = 3 that is x + 180 and y + 14 + 64 = y + 78.
    const int left = x + i % 2 * 180;
    const int top = y + 14 + i / 2 * 64;
    auto* stage = b.Add(new DPIControl(b.Face(), b.NextId(), CRect(left, top, left + 160, top + 60), 1));
    stage->SetImage(L"img_edit.png", 4);
    stage->SetTitle(stages[i].title);
    stage->SetDPIValue(stages[i].value);
    stage->SetColor(stages[i].colour);
    made.push_back(stage);
  }
  // The vector keeps the order of the table, so index 1 is the stage titled DPI 2.
  made[1]->SetCheckState(1);
  b.Caption(L"selected: DPI 2", x, y + 146, 160);

  auto* ring = b.Make<CirclePalette>(L"CirclePalette", CRect(x, y + 170, x + 131, y + 301));
  ring->SetImage(L"img_circlepalette.png", 1);
  ring->SetSelectColor(0xFDA810);
  // The ring is 131 pixels across, so its middle lies 65 in from each edge. The thumb goes 34
  // right and 34 down from there, which is about 48 from the middle, on the lower right diagonal.
  ring->MoveThumbPos(CPoint(x + 65 + 34, y + 170 + 65 + 34));
  b.Caption(L"hue ring, thumb, selected colour", x + 140, y + 165, 200);

  // Seven zones as the lighting page lays them out, half size, one unlit.
  auto* zones = b.Add(new MouseLight(b.Face(), b.NextId(), CRect(x + 150, y + 205, x + 300, y + 305), 1));
  // The rectangles count from the control's own corner and fit its 150 by 100 box; places and
  // colours are matched by zone number, and the last colour, 0, leaves zone 6 dark.
  const CRect places[] = {{71, 4, 79, 24},  {44, 30, 50, 50}, {100, 30, 106, 50}, {40, 55, 46, 75},
                          {103, 55, 109, 75}, {41, 80, 47, 100}, {102, 80, 108, 100}};
  const unsigned long colours[] = {0xFFFF00, 0x00FF00, 0x00FF00, 0x00FFFF, 0x00FFFF, 0x0000FF, 0};
  for (int zone = 0; zone < 7; ++zone) {
    zones->AddItem(zone, places[zone]);
    zones->SetLightColor(zone, colours[zone]);
  }
  zones->UpdateControl();
  b.Caption(L"light zones, zone 6 unlit", x + 140, y + 185, 200);
}

}  // namespace

// The second block starts 400 to the right, past the first one's 350. InitUI passes y = 622, so
// the light zones end at 622 + 305 = 927, three pixels inside the page's height of 930; there is
// no room to grow downwards.
void DeviceControls(Builder& b, int x, int y) {
  Devices(b, x, y);
  Stages(b, x + 400, y);
}
