// The controls page's picker sheet: level controls, download buttons, the
// HSL colour pickers and DPI stages carrying their value editor.
#include <vector>

#include "lumo/controls/level_ctrl.h"
#include "lumo/device_controls/color_palette.h"
#include "lumo/device_controls/color_select.h"
#include "lumo/device_controls/download_button.h"
#include "lumo/device_controls/dpi_control.h"
#include "lumo/device_controls/dpi_edit_wnd.h"
#include "lumo/device_controls/palette.h"
#include "tools/lumo-gallery/page_builder.h"

namespace {

// Rows start at y + 30 and sit 50 pixels apart, each a 20-pixel control with its caption 4 pixels
// below it. The third caption therefore ends at y + 170.
void Levels(Builder& b, int x, int y) {
  b.Heading(L"Level control", x, y);
  const struct {
    int level, maximum;
    bool skinned, enabled;
    const wchar_t* caption;
  } levels[] = {{3, 5, true, true, L"3 of 5"},
                {7, 10, false, true, L"7 of 10, flat (no strip)"},
                {2, 5, true, false, L"2 of 5, disabled"}};
  for (int i = 0; i < 3; ++i) {
    const int top = y + 30 + i * 50;
    auto* level = b.Make<MLevelCtrl>(L"MLevelCtrl", CRect(x, top, x + 300, top + 20));
    if (levels[i].skinned) level->SetImage(L"img_level.png", 3);
    // The maximum goes in before the level, so 7 already lies within a range of 10 when it is set.
    level->SetMaxLevel(levels[i].maximum);
    level->SetLevel(levels[i].level);
    level->SetEnabled(levels[i].enabled ? 1 : 0);
    b.Caption(levels[i].caption, x, top + 24, 300);
  }
}

void Downloads(Builder& b, int x, int y) {
  b.Heading(L"Download button", x, y);
  const struct {
    int look, percent;
    const wchar_t* caption;
  } buttons[] = {{0, 0, L"no download"}, {1, 0, L"hover"}, {0, 45, L"45 %"}, {0, 100, L"done"}, {3, 0, L"disabled"}};
  for (int i = 0; i < 5; ++i) {
    const int left = x + i * 100;
    auto* button = b.Make<DownloadButton>(L"DownloadButton", CRect(left, y + 30, left + 90, y + 64), L"Download");
    button->SetImage(L"btn_download.png", 4);
    button->SetFont(L"Open Sans Semibold", 13, 0);
    button->SetDownloadProcess(buttons[i].percent);
    // Posing comes last, on a button that has its picture, font and percentage. Look 0 matches no
    // case in Pose and leaves the button as it is; look 1 sends a mouse move to the centre and
    // then stops the mouse response.
    Pose(button, buttons[i].look);
    b.Caption(buttons[i].caption, left, y + 68, 90);
  }
}

void Colours(Builder& b, int x, int y) {
  b.Heading(L"HSL palette, preset colours, colour picker", x, y);
  auto* palette = b.Make<MPalette>(L"MPalette", CRect(x, y + 30, x + 360, y + 190));
  // The headings' 0xFF10A8FD with its colour bytes reversed, red in the low byte as in a COLORREF.
  palette->SetSelectColor(0xFDA810);
  b.Caption(L"hue across, lightness down; saturation bar", x, y + 186, 360);
  auto* presets = b.Make<CColorSelect>(L"CColorSelect", CRect(x, y + 214, x + 260, y + 244));
  presets->SetColorIndex(2);
  b.Caption(L"presets, the third checked", x, y + 248, 260);

  auto* picker = b.Make<CColorPalette>(L"CColorPalette", CRect(x + 400, y + 30, x + 840, y + 280));
  picker->SetImage(L"img_edit.png", 4);
  picker->SetTextColor(Gdiplus::Color(0xFFC9CED6));
  picker->SetSelectColor(0x2040FF);
  b.Caption(L"field, presets, chosen colour, red / green / blue, hex", x + 400, y + 284, 440);
}

std::vector<CDPIEditWnd*> Stages(Builder& b, int x, int y) {
  b.Heading(L"DPI stages with their value editor", x, y);
  std::vector<CDPIEditWnd*> editors;  // owned by their stages
  const int values[] = {1600, 3200};
  for (int i = 0; i < 2; ++i) {
    const int left = x + i * 180;
    auto* stage = b.Make<DPIControl>(L"DPIControl", CRect(left, y + 14, left + 160, y + 74));
    stage->SetImage(L"img_edit.png", 4);
    stage->SetTitle(i == 0 ? L"DPI 1" : L"DPI 2");
    stage->SetGroupName(L"gallery-editors");
    stage->SetDPIValue(values[i]);
    stage->SetColor(i == 0 ? 0x00FF00 : 0x00FFFF);
    auto* editor = new CDPIEditWnd;
    // An editor goes into the returned list only if CreateFor succeeds, but the stage receives it
    // either way. The list holds plain pointers, so it must not be used after the stages are gone.
    if (editor->CreateFor(*stage)) editors.push_back(editor);
    stage->SetEditWindow(editor);
    if (i == 1) stage->SetCheckState(1);
  }
  b.Caption(L"typed values; the second selected", x, y + 78, 340);
  return editors;
}

}  // namespace

// The sheet is set first so that every Make below lands on it, and cleared at the end so that
// later controls go to the page again. Ids keep counting through both. The corners leave room for
// each block: the level rows starting at 30 end at 200, above the colours at 230, whose lowest
// caption ends at 530, above the stages at 560.
std::vector<CDPIEditWnd*> PickerControls(Builder& b, MPanel* sheet) {
  b.SetSheet(sheet);
  Levels(b, 40, 30);
  Downloads(b, 420, 30);
  Colours(b, 40, 230);
  const std::vector<CDPIEditWnd*> editors = Stages(b, 40, 560);
  b.SetSheet(nullptr);
  return editors;
}
