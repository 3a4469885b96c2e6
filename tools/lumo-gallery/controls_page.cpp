// The controls page, section by section: buttons · checks and switches ·
// values · fields · lists and tabs · labels, areas and pictures · menus and
// tips. The device controls have a file of their own (device_section.cpp).
#include "tools/lumo-gallery/controls_page.h"

#include <algorithm>
#include <string>

#include "lumo/controls/area.h"
#include "lumo/controls/button.h"
#include "lumo/controls/check_button.h"
#include "lumo/controls/color_button.h"
#include "lumo/controls/color_combo.h"
#include "lumo/controls/combo_box.h"
#include "lumo/controls/combo_list.h"
#include "lumo/controls/edit.h"
#include "lumo/controls/gif_picture.h"
#include "lumo/controls/help_button.h"
#include "lumo/controls/icon_button.h"
#include "lumo/controls/list_box.h"
#include "lumo/controls/menu_item.h"
#include "lumo/controls/picture.h"
#include "lumo/controls/progress.h"
#include "lumo/controls/rich_edit.h"
#include "lumo/controls/rich_spin_button.h"
#include "lumo/controls/scroll.h"
#include "lumo/controls/slider.h"
#include "lumo/controls/spin_button.h"
#include "lumo/controls/switch_button.h"
#include "lumo/controls/tab_ctrl.h"
#include "lumo/controls/text.h"
#include "lumo/controls/text_button.h"
#include "lumo/controls/timer_button.h"
#include "lumo/core/notify_codes.h"
#include "lumo/device_controls/dpi_edit_wnd.h"
#include "tools/lumo-gallery/page_builder.h"

namespace {

// Lays the toolkit's controls out on a fixed pixel grid and freezes many of them in looks they
// would otherwise have only under the mouse. Each section function takes an origin, makes its
// controls through the Builder and sets their looks with Pose, HoldHover or a button-down handed
// straight to the control. InitUI runs the sections of the main page first, then fills two
// covering sheets, then adds two switch buttons, and last calls ShowSheet, which needs the
// pointers stored on the way. From then on OnMessage turns clicks on the switches into ShowSheet
// calls, with shown_ remembering which sheet is up.
void Buttons(Builder& b, int x, int y) {
  b.Heading(L"Push buttons", x, y);
  for (int look = 0; look < 4; ++look) {
    const int left = x + look * 100;
    auto* button = b.Make<MButton>(L"MButton", CRect(left, y + 28, left + 90, y + 62), L"Apply");
    button->SetImage(L"btn_apply.png", 4);
    button->SetFont(L"Open Sans Semibold", 14, 0);
    Pose(button, look);
    // Narrower controls are centred by hand in the 90-pixel column: this one is 20 wide and starts
    // at left + 35, so its middle is left + 45, like that of the button above.
    auto* image = b.Make<CImageButton>(L"CImageButton", CRect(left + 35, y + 70, left + 55, y + 90));
    image->SetImage(L"imgbtn_add.png", 4);
    Pose(image, look);
    auto* text = b.Make<CTextButton>(L"CTextButton", CRect(left, y + 96, left + 90, y + 116), L"Website");
    text->SetFont(L"Open Sans Semibold", 13, 0);
    Pose(text, look);
    auto* icon = b.Make<CIconButton>(L"CIconButton", CRect(left + 15, y + 120, left + 75, y + 180));
    icon->SetImage(L"btn_apply.png", 4);
    icon->SetIconImage(L"icon\\tab_mousekey.png", 4);
    Pose(icon, look);
    b.Caption(kLooks[look], left, y + 184, 90);
  }
  auto* timer = b.Make<CTimerButton>(L"CTimerButton", CRect(x, y + 206, x + 140, y + 240), L"Retry");
  timer->SetImage(L"btn_apply.png", 4);
  timer->SetFont(L"Open Sans Semibold", 14, 0);
  // Set running at once, so the count is live; InitUI starts the manager's ticks only after the
  // sections are built.
  timer->SetRun(1);
  auto* help = b.Make<CHelpButton>(L"CHelpButton", CRect(x + 160, y + 212, x + 182, y + 234), L"Help");
  help->SetImage(L"btn_record_time.png", 4);
  b.Caption(L"timer (counting), help", x, y + 244, 190);
}

void Checks(Builder& b, int x, int y) {
  b.Heading(L"Check boxes, radio buttons, switches, swatches", x, y);
  // The captions stand in the order of the looks that Pose takes, so names[look] says what the
  // control is posed as.
  const wchar_t* const names[] = {L"Normal", L"Hover", L"Pressed", L"Disabled"};
  for (int checked = 0; checked < 2; ++checked) {
    for (int look = 0; look < 4; ++look) {
      const int left = x + look * 100;
      // Unchecked and checked rows lie 28 apart, and the radio buttons repeat both rows 58 further
      // down: boxes at y + 28 and y + 56, radios at y + 86 and y + 114. The last row ends at y +
      // 138, clear of the switches at y + 150.
      const int top = y + 28 + checked * 28;
      auto* box = b.Make<CCheckButton>(L"CCheckButton", CRect(left, top, left + 95, top + 24), names[look]);
      box->SetImage(L"btn_checkbox.png", 8);
      box->SetFont(L"Open Sans", 13, 0);
      box->SetCheck(checked);
      Pose(box, look);
      auto* radio = b.Make<CRadioButton>(L"CRadioButton", CRect(left, top + 58, left + 95, top + 82), names[look]);
      radio->SetImage(L"btn_radiobox.png", 8);
      radio->SetFont(L"Open Sans", 13, 0);
      // Every radio button gets a group of its own, look 2 checked being "gallery21", so that
      // checking one cannot clear another and all four looks can be shown checked at once.
      radio->SetGroupName((L"gallery" + std::to_wstring(look) + std::to_wstring(checked)).c_str());
      radio->SetControlCheck(checked);
      Pose(radio, look);
    }
  }
  for (int look = 0; look < 4; ++look) {
    for (int on = 0; on < 2; ++on) {
      // The off and on switches of one look stand side by side: 42 wide and 46 apart, the pair
      // takes 88 of the 100-pixel column.
      const int left = x + look * 100 + on * 46;
      auto* toggle = b.Make<CSwitchButton>(L"CSwitchButton", CRect(left, y + 150, left + 42, y + 176));
      toggle->SetImage(L"switch_on.png", L"switch_off.png", 4);
      toggle->SetCheck(on);
      // Switches are not posed as pressed, so the third pair keeps its normal look, off and on.
      if (look != 2) Pose(toggle, look);
    }
    const int left = x + look * 100;
    auto* swatch = b.Make<CColorButton>(L"CColorButton", CRect(left + 20, y + 184, left + 50, y + 214));
    swatch->SetColor(RGB(0x10, 0xA8, 0xFD));
    swatch->SetVisibleBorder(true);
    Pose(swatch, look);
    // Built with new and handed to Add, because this constructor takes its own argument list; Make
    // covers the classes that are created by name. The id must still come from NextId, as
    // OnMessage tells controls apart by id.
    auto* colour = b.Add(new CColorCombo(b.Face(), b.NextId(), CRect(left + 56, y + 184, left + 86, y + 214), 1, 1));
    // Gdiplus::Color takes ARGB, so the leading FF makes the colour opaque, while the RGB macro
    // used for the swatch above has no alpha.
    colour->SetAreaColor(Gdiplus::Color(0xFFFFB020));
    Pose(colour, look);
  }
}

void Values(Builder& b, int x, int y) {
  b.Heading(L"Sliders, progress, scroll bars, spin fields", x, y);
  for (int look = 0; look < 3; ++look) {
    auto* slider = b.Make<MSlider>(L"MSlider", CRect(x, y + 28 + look * 46, x + 300, y + 70 + look * 46));
    slider->SetImage(L"img_slider_back.png", 1);
    slider->SetThumbImage(L"img_thumb.png");
    slider->SetMaxProgress(100);
    // The three sliders stand at 30, 55 and 80, so the thumb is seen at different places. The
    // value is set before the poses below, which ask for the thumb's rectangle and would otherwise
    // aim at its old place.
    slider->SetProgress(30 + look * 25);
    slider->SetTextColor(Gdiplus::Color(0xFFC9CED6));
    slider->SetFont(L"Open Sans", 12, 0);
    if (look == 1) HoldHover(slider, slider->GetThumbRect().CenterPoint());
    // Only the button-down is sent and no release follows, which leaves the thumb in its pressed
    // look until real mouse input reaches the slider.
    if (look == 2) slider->OnControlLButtonDown(0, slider->GetThumbRect().CenterPoint());
    b.Caption(kLooks[look], x + 310, y + 40 + look * 46, 60);
  }
  auto* strip = b.Make<MProgress>(L"MProgress", CRect(x, y + 170, x + 300, y + 184));
  strip->SetImage(L"img_progress.png", 2);
  strip->SetProgress(40);
  // Three ways to draw progress: the bar above uses one image, this one separate images for back
  // and front, and the next no image but a text.
  auto* images = b.Make<MProgress>(L"MProgress", CRect(x, y + 194, x + 300, y + 204));
  images->SetBackGroundImage(std::wstring(L"img_progress_back.png"));
  images->SetForeGroundImage(std::wstring(L"img_progress_fore.png"));
  images->SetProgress(70);
  auto* line = b.Make<MProgress>(L"MProgress", CRect(x, y + 210, x + 300, y + 232));
  line->SetShowText(1);
  line->SetProgress(55);

  auto* vertical = b.Add(new CScrollVertical(b.Face(), b.NextId(), CRect(x + 380, y + 28, x + 385, y + 228), 1));
  vertical->SetScrollMaxRange(1000);
  vertical->SetScrollCurrentPos(300);
  auto* dragged = b.Add(new CScrollVertical(b.Face(), b.NextId(), CRect(x + 400, y + 28, x + 405, y + 228), 1));
  dragged->SetScrollMaxRange(1000);
  // The thumb is looked up after the range is set, since its size and place follow from the range.
  // It gets a hover here, not a button press.
  HoldHover(dragged, dragged->GetThumbRect().CenterPoint());
  auto* horizontal = b.Add(new CScrollHorizontal(b.Face(), b.NextId(), CRect(x + 320, y + 240, x + 420, y + 245), 1));
  horizontal->SetScrollMaxRange(1000);
  horizontal->SetScrollCurrentPos(500);

  for (int look = 0; look < 3; ++look) {
    const int left = x + look * 110;
    auto* spin = b.Make<MSpinButton>(L"MSpinButton", CRect(left, y + 256, left + 100, y + 286));
    spin->SetImage(L"img_edit.png", 4);
    spin->SetTextColor(Gdiplus::Color(0xFFEEF1F5));
    spin->SetFont(L"Open Sans", 14, 0);
    // The fields show 800, 1200 and 1600, all inside the range of 1 to 16000 set next; the limit
    // of five digits is just enough to type 16000.
    spin->SetCurValue(800 + look * 400);
    spin->SetRange(1, 16000);
    spin->SetDigitLimit(5);
    // Focus takes the place of hover and pressed in this row: the first field is plain, the second
    // has the focus and the third is disabled.
    if (look == 1) spin->SetControlFocus(1);
    if (look == 2) spin->SetEnabled(0);
  }
  auto* rich_spin = b.Make<CSpinButton>(L"CSpinButton", CRect(x + 330, y + 256, x + 420, y + 286));
  rich_spin->SetImage(L"img_edit.png", 4);
  rich_spin->SetTextColor(Gdiplus::Color(0xFFEEF1F5));
  rich_spin->SetFont(L"Open Sans", 13, 0);
  rich_spin->SetCurValue(42);
}

void Fields(Builder& b, int x, int y) {
  b.Heading(L"Edit fields and combo boxes", x, y);
  const wchar_t* const texts[] = {L"", L"Macro 1", L"Macro 2", L"Locked"};
  // One row per look, with an edit field and a combo box side by side. The combo box goes through
  // Pose, but the edit field has poses of its own, so row 2 pairs a password field with a pressed
  // combo box.
  for (int look = 0; look < 4; ++look) {
    const int top = y + 28 + look * 38;
    auto* edit = b.Make<MEdit>(L"MEdit", CRect(x, top, x + 190, top + 32), L"Macro name");
    edit->SetImage(L"img_edit.png", 4);
    edit->SetTextColor(Gdiplus::Color(0xFFEEF1F5));
    edit->SetFontWidth(14);
    edit->SetTitle(texts[look]);
    if (look == 1) HoldHover(edit, edit->GetRect().CenterPoint());
    if (look == 2) edit->EnablePassWord(1);
    if (look == 3) edit->SetEnabled(0);
    // This chain repeats the choices of the three lines above and has to be changed together with
    // them, or a caption will name the wrong state.
    b.Caption(look == 0 ? L"tip" : look == 1 ? L"hover" : look == 2 ? L"password" : L"disabled", x + 196, top + 8, 60);

    auto* combo = b.Make<MComboBox>(L"MComboBox", CRect(x + 270, top, x + 450, top + 32));
    combo->SetImage(L"img_combobox.png", 4);
    combo->SetTextColor(Gdiplus::Color(0xFFEEF1F5));
    combo->SetFont(L"Open Sans", 14, 0);
    combo->AddItem(L"English", 1033);
    combo->AddItem(L"\u4E2D\u6587", 2052);
    // The selection goes by position, not by the number stored with the item: 0 is the first item
    // added.
    combo->SetCurSel(0);
    Pose(combo, look);
  }
  auto* rich = b.Make<MRichEdit>(L"MRichEdit", CRect(x, y + 184, x + 450, y + 244), L"");
  rich->SetImage(L"img_edit.png", 4);
  rich->SetTextColor(Gdiplus::Color(0xFFEEF1F5));
  rich->SetFont(L"Open Sans", 14, 0);
  rich->SetTipInfo(L"Notes");
  rich->SetTitle(L"Rich edit: windowless text services, \u4E2D\u6587 too.");
}

void Lists(Builder& b, int x, int y) {
  b.Heading(L"Drop-down rows, list box, tab strips", x, y);
  auto* rows = b.Make<CComboBoxList>(L"CComboBoxList", CRect(x, y + 28, x + 180, y + 148));
  for (const wchar_t* text : {L"Left button", L"Right button", L"Middle button", L"Forward"}) {
    rows->AddItem(text, 0, L"", Gdiplus::Color(0));
  }
  // The hover point is a fixed 45 pixels below the top of the list, not taken from a row's
  // rectangle, so a different row height can move the pose to another row.
  HoldHover(rows, CPoint(x + 50, y + 28 + 45));
  b.Caption(L"hover row", x, y + 150, 180);

  auto* list = b.Make<MListBox>(L"MListBox", CRect(x + 200, y + 28, x + 360, y + 148));
  list->SetFont(L"Open Sans", 14, 0);
  // Seven entries are more than the 120-pixel box has room for, which is what brings up the scroll
  // bar named in the caption.
  for (int i = 1; i <= 7; ++i) list->AddString((L"Profile " + std::to_wstring(i)).c_str(), -1);
  list->SetCurSel(0);
  // As above, the point is a fixed offset, 75 pixels down; it has to miss the first row, which is
  // selected, for both looks to be seen.
  HoldHover(list, CPoint(x + 250, y + 28 + 75));
  b.Caption(L"selected, hover, bar", x + 200, y + 150, 160);

  auto* tabs = b.Make<MTabCtrl>(L"MTabCtrl", CRect(x, y + 172, x + 300, y + 232));
  tabs->SetTabCtrlHeight(60);
  for (const wchar_t* icon : {L"icon\\tab_home.png", L"icon\\tab_mousekey.png", L"icon\\tab_mousedpi.png",
                              L"icon\\tab_light.png", L"icon\\tab_config.png"}) {
    // Each tab needs an id of its own from the same counter as the controls.
    tabs->InsertItem(b.NextId(), L"page", icon, nullptr, 4, 0);
  }
  tabs->SetSelectItem(1);
  // Positions count from 0, so 1 is the second tab and 3 the fourth. The rectangle can be asked
  // for only after the loop has inserted that tab.
  HoldHover(tabs, tabs->GetItemInfo(3)->rect.CenterPoint());
  b.Caption(L"selected (2nd), hover (4th)", x, y + 234, 300);
}

void Labels(Builder& b, int x, int y) {
  b.Heading(L"Labels, areas, pictures", x, y);
  // The text is longer than its 200 pixels on purpose, to show how a single line is cut; the label
  // below wraps instead.
  auto* plain = b.Make<MText>(L"MText", CRect(x, y + 28, x + 200, y + 50), L"A single-line label that is too long");
  plain->SetFont(L"Open Sans", 14, 0);
  auto* back = b.Make<MText>(L"MText", CRect(x + 210, y + 28, x + 330, y + 50), L"On colour");
  back->EnableTextBack(1, Gdiplus::Color(0xFF083E63));
  back->SetFont(L"Open Sans", 14, 0);
  auto* wrap = b.Make<MText>(L"MText", CRect(x, y + 56, x + 200, y + 96), L"A multi-line label wraps its words.");
  wrap->EnableMultiLine(1);
  wrap->SetFont(L"Open Sans", 13, 0);

  auto* solid = b.Make<CArea>(L"CArea", CRect(x + 210, y + 56, x + 260, y + 96));
  // The pair 0, 0 gives the plain opaque fill that AddSheet also uses for its backing; the ramp
  // beside it differs in the second number.
  solid->SetTransparent(0, 0, RGB(0x37, 0x37, 0x37));
  auto* ramp = b.Make<CArea>(L"CArea", CRect(x + 266, y + 56, x + 316, y + 96));
  ramp->SetTransparent(0, 100, RGB(0x10, 0xA8, 0xFD));
  auto* framed = b.Make<CArea>(L"CArea", CRect(x + 322, y + 56, x + 372, y + 96));
  framed->SetTransparent(0, 0, RGB(0x25, 0x2B, 0x36));
  framed->SetFrame(1, Gdiplus::Color(0xFF4F5A6B), 0);
  auto* text_area = b.Add(new CTextArea(b.Face(), b.NextId(), CRect(x + 378, y + 56, x + 440, y + 96), L"area", 1, 1));
  text_area->SetTransparent(0, 0, RGB(0x0A, 0x78, 0xBE));
  text_area->SetFont(L"Open Sans", 13, 0);

  // The two arrays run in parallel: names[i] is the caption for modes[i]. The same picture is
  // drawn in four boxes of 80 by 60, so only the mode differs.
  const enumShowMode modes[] = {ShowModeNormal, ShowModeTile, ShowModeStretch, ShowModeFrame};
  const wchar_t* const names[] = {L"natural", L"tiled", L"stretched", L"nine-slice"};
  for (int i = 0; i < 4; ++i) {
    const int left = x + i * 90;
    auto* picture = b.Make<MPicture>(L"MPicture", CRect(left, y + 104, left + 80, y + 164));
    picture->SetImage(L"imgbtn_export.png", 1);
    picture->SetShowMode(modes[i], 8);
    picture->SetAlignment(1, 4);
    b.Caption(names[i], left, y + 166, 80);
  }
  auto* gif = b.Make<CGifPicture>(L"CGifPicture", CRect(x + 370, y + 104, x + 430, y + 164));
  gif->SetImage(L"loading.gif", 1);
  gif->SetRunState(1, 0);
  // The animation moves only if the manager knows the control as a receiver of ticks. The control
  // must already belong to the page here, as GetManager is used without a check.
  gif->GetManager()->AddMTimer(gif);
}

// Chinese titles in each way the toolkit draws text (GDI labels and check
// boxes, GDI+ buttons and lists, the rich edit): none may show empty boxes.
void Chinese(Builder& b, int x, int y) {
  b.Heading(L"Chinese texts (fallback face)", x, y);
  auto* label = b.Make<MText>(L"MText", CRect(x, y + 28, x + 200, y + 52), L"\u9F20\u6807\u5DF2\u8FDE\u63A5");
  label->SetFontWidth(18);
  auto* wrap = b.Make<MText>(L"MText", CRect(x, y + 58, x + 200, y + 100),
                             L"\u6062\u590D\u9ED8\u8BA4\u8BBE\u7F6E\u4F1A\u6E05\u9664\u6240\u6709\u7684"
                             L"\u914D\u7F6E\uFF0C\u662F\u5426\u7EE7\u7EED\uFF1F");
  wrap->EnableMultiLine(1);
  wrap->SetFont(L"Open Sans", 13, 0);
  auto* apply = b.Make<MButton>(L"MButton", CRect(x + 220, y + 28, x + 320, y + 58), L"\u5E94\u7528");
  apply->SetImage(L"btn_apply.png", 4);
  apply->SetFont(L"Open Sans Semibold", 14, 0);
  auto* check = b.Make<CCheckButton>(L"CCheckButton", CRect(x + 220, y + 68, x + 420, y + 92),
                                     L"\u5F00\u673A\u65F6\u81EA\u52A8\u542F\u52A8");
  check->SetImage(L"btn_checkbox.png", 8);
  check->SetFont(L"Open Sans", 13, 0);
  check->SetCheck(1);
  auto* edit = b.Make<MEdit>(L"MEdit", CRect(x, y + 108, x + 200, y + 140), L"\u5B8F\u540D\u79F0");
  edit->SetImage(L"img_edit.png", 4);
  edit->SetTextColor(Gdiplus::Color(0xFFEEF1F5));
  edit->SetFontWidth(14);
  edit->SetTitle(L"\u5B8F 1");
  auto* combo = b.Make<MComboBox>(L"MComboBox", CRect(x + 220, y + 108, x + 420, y + 140));
  combo->SetImage(L"img_combobox.png", 4);
  combo->SetTextColor(Gdiplus::Color(0xFFEEF1F5));
  combo->SetFont(L"Open Sans", 14, 0);
  combo->AddItem(L"English", 1033);
  combo->AddItem(L"\u4E2D\u6587", 2052);
  // Selects the second item, so that the closed box itself has to draw Chinese; the box in Fields
  // shows the first.
  combo->SetCurSel(1);
}

void Menus(Builder& b, int x, int y) {
  b.Heading(L"Menu items", x, y);
  const wchar_t* const titles[] = {L"Copy", L"Paste (hover)", L"Clear (pressed)", L"Restore (disabled)"};
  for (int look = 0; look < 4; ++look) {
    // Rows of 35 with no gap: the fourth ends at y + 168, which leaves one pixel before the
    // separator line at y + 169.
    auto* item = b.Make<MenuItem>(L"MenuItem", CRect(x, y + 28 + look * 35, x + 220, y + 63 + look * 35), titles[look]);
    item->SetTextIndent(12);
    Pose(item, look);
  }
  // A separator is an ordinary item switched over by SetSeparator; the one-pixel height of its
  // rectangle makes it a thin line.
  auto* separator = b.Make<MenuItem>(L"MenuItem", CRect(x + 13, y + 169, x + 219, y + 170));
  separator->SetSeparator(1);
  auto* checked = b.Make<MenuItem>(L"MenuItem", CRect(x, y + 174, x + 220, y + 209), L"Checked");
  // The item is made checkable before it is checked.
  checked->SetCheckable(1);
  checked->SetCheck(1);
  checked->SetTextIndent(24);
}

}  // namespace

// Centres the window on the primary screen and keeps its top left corner visible. At 1920 by 1080
// it lands at (320, 75); at 1366 by 768 the height gives (768 - 930) / 2 = -81, which is raised to
// 0, and the page runs off the bottom instead.
bool ControlsPage::CreatePage(HWND owner, Sheet first) {
  // Stored before Create, because InitUI passes it to ShowSheet and may run while the window is
  // still being created.
  first_ = first;
  const int x = std::max(0, (::GetSystemMetrics(SM_CXSCREEN) - kWidth) / 2);
  const int y = std::max(0, (::GetSystemMetrics(SM_CYSCREEN) - kHeight) / 2);
  return Create(owner, L"Lumo Controls", WS_POPUP | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, 0,
                CRect(x, y, x + kWidth, y + kHeight)) != nullptr;
}

// Takes two ids, the given one for the panel and id + 1 for the backing, so the caller must leave
// the second unused. The backing is the sheet's first child, made before the controls that lie on
// it.
MPanel* ControlsPage::AddSheet(unsigned id, const CRect& client) {
  auto* sheet = new MPanel(GetObjectFace(), id, client, 1);
  manager_.AddControl(sheet);
  // CreateArea hands back a more general type; the cast yields null if no area was made, and the
  // sheet then simply has no fill.
  auto* backing = dynamic_cast<CArea*>(sheet->CreateArea(L"CArea", id + 1, client, L"", 1, 1));
  if (backing) backing->SetTransparent(0, 0, RGB(0x0E, 0x11, 0x16));
  return sheet;
}

void ControlsPage::InitUI(CRect client) {
  // 0x16110E is the value of RGB(0x0E, 0x11, 0x16), red in the lowest byte. AddSheet fills its
  // backing with the same colour, so a sheet looks like the bare page; change both together.
  manager_.SetBackColor(0x16110E, 0x3B3A2A);
  Builder b(*this);
  Buttons(b, 40, 30);
  Checks(b, 40, 320);
  Values(b, 480, 30);
  Fields(b, 480, 360);
  Lists(b, 900, 30);
  Labels(b, 40, 600);
  Menus(b, 960, 330);
  DeviceControls(b, 480, 622);
  // The sheets are made after the controls of the main page because they have to lie over them.
  keyboard_sheet_ = AddSheet(b.NextId(), client);
  // Uses up the id that AddSheet gave to the backing; without this the next control would share
  // it.
  b.NextId();
  tip_keyboard_ = KeyboardControls(b, keyboard_sheet_);
  picker_sheet_ = AddSheet(b.NextId(), client);
  b.NextId();
  editors_ = PickerControls(b, picker_sheet_);
  // The main sheet has no room left beside the device controls.
  b.SetSheet(picker_sheet_);
  Chinese(b, 40, 680);
  b.SetSheet(nullptr);
  // Makes a switch 130 by 30, ten pixels above the bottom edge. With 20 and 160 the two span 20 to
  // 150 and 160 to 290. They belong to the page, not to a sheet, so they stay when a sheet is
  // hidden, and they get their titles from ShowSheet.
  auto make_switch = [&](int left) {
    auto* button = b.Make<MButton>(L"MButton", CRect(client.left + left, client.bottom - 40, client.left + left + 130,
                                                     client.bottom - 10));
    button->SetImage(L"btn_apply.png", 4);
    button->SetFont(L"Open Sans Semibold", 13, 0);
    return button;
  };
  keyboard_switch_ = make_switch(20);
  picker_switch_ = make_switch(160);
  // Must come after both sheets, both switches, the tip keyboard and the editors are stored, since
  // ShowSheet uses the sheets and switches without a null check.
  ShowSheet(first_);
  // Started after every animated control registered for its ticks.
  manager_.SetMTimer(10);
}

// Derives every visible part from the one argument, so at most one sheet is up, and kNone uncovers
// the main page. It can be called again with any value, as nothing depends on the sheet shown
// before.
void ControlsPage::ShowSheet(Sheet sheet) {
  shown_ = sheet;
  keyboard_sheet_->SetVisible(sheet == Sheet::kKeyboard ? 1 : 0);
  picker_sheet_->SetVisible(sheet == Sheet::kPickers ? 1 : 0);
  // The switch of the open sheet offers the way back; the other one keeps naming its own sheet, so
  // one click leads from sheet to sheet.
  keyboard_switch_->SetTitle(sheet == Sheet::kKeyboard ? L"\u2039 Controls" : L"Keyboard \u203A");
  picker_switch_->SetTitle(sheet == Sheet::kPickers ? L"\u2039 Controls" : L"More \u203A");
  // Comes after the sheet's visibility is set, so the tip is asked for only when its keyboard can
  // be seen, and is turned off with it.
  PoseKeyboardTip(tip_keyboard_, sheet == Sheet::kKeyboard);
  // The editors are native windows: they would show through the other sheets.
  for (CDPIEditWnd* editor : editors_) editor->ShowWindow(sheet == Sheet::kPickers ? SW_SHOWNOACTIVATE : SW_HIDE);
  ::InvalidateRect(GetSafeHwnd(), nullptr, FALSE);
}

// Handles clicks on the two switches and passes everything else to MDialog. The pointers are
// tested because they are null until InitUI has made the buttons, and a notification could come
// earlier.
int ControlsPage::OnMessage(unsigned id, unsigned code, unsigned wparam, long lparam) {
  if (code == NotifyClicked && keyboard_switch_ && id == keyboard_switch_->GetControlID()) {
    // A click on the switch of the open sheet closes it; otherwise the sheet opens, replacing the
    // other one if that was up.
    ShowSheet(shown_ == Sheet::kKeyboard ? Sheet::kNone : Sheet::kKeyboard);
    return 1;
  }
  if (code == NotifyClicked && picker_switch_ && id == picker_switch_->GetControlID()) {
    ShowSheet(shown_ == Sheet::kPickers ? Sheet::kNone : Sheet::kPickers);
    return 1;
  }
  return MDialog::OnMessage(id, code, wparam, lparam);
}

int ControlsPage::OnKeyDown(unsigned vk, unsigned repeat, unsigned flags) {
  // Posted rather than sent, so the window closes only after this handler, including the base call
  // below, has returned.
  if (vk == VK_ESCAPE) PostMessageW(WM_CLOSE, 0, 0);
  return MDialog::OnKeyDown(vk, repeat, flags);
}
