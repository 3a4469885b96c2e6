// The controls page's keyboard sheet: the sample keyboard in the selection
// (posed: checked, selected, hovered with its tip), colour, plain and
// animation modes, and the key-function picker with every key of a
// tenkeyless keyboard and ten functions (posed: checked, selected, hovered),
// beside a live picker of the functions alone.
#include <cmath>
#include <deque>
#include <string>
#include <vector>

#include "lumo/device_controls/key_func_control.h"
#include "lumo/device_controls/keyboard_ctrl.h"
#include "tools/lumo-gallery/page_builder.h"

namespace {

// Builds keyboards and key pickers from tables of captions, widths and key codes, and poses some
// of their keys. SampleRows supplies the layout that SampleKeyboard turns into rectangles, while
// PickerItems and Functions supply the flat lists for the pickers; these tables are built on first
// use and then kept. The key code ties everything together: checks, colours and hover points find
// a key by it. KeyboardControls returns the keyboard with the hovered key, and PoseKeyboardTip
// must be given that one later to switch its tip on or off.
struct SampleKey {
  const wchar_t* caption;
  float units;
  unsigned long code;  // HID usage
};

// Single characters: letters, digits and the comma.
std::vector<SampleKey> Characters(const wchar_t* chars) {
  static std::deque<std::wstring> names;  // the captions live as long as the page; a deque keeps them in place
  std::vector<SampleKey> keys;
  for (const wchar_t* c = chars; *c; ++c) {
    names.emplace_back(1, *c);
    // Letters count from 4, so Q, 16 places after A, gets 20. Digits 1 to 9 give 30 to 38, and 0
    // comes after 9 with 39, not before 1. Any other character falls through to 54, the comma, so
    // new punctuation needs a case of its own.
    const unsigned long code = *c >= L'A' && *c <= L'Z'    ? 4 + (*c - L'A')
                               : *c == L'0'                ? 39
                               : *c >= L'1' && *c <= L'9' ? 30 + (*c - L'1')
                                                           : 54;
    keys.push_back({names.back().c_str(), 1, code});
  }
  return keys;
}

// Joins the wide key at the left, the single-unit keys and the wide key at the right, in the order
// in which SampleKeyboard places them.
std::vector<SampleKey> Row(std::vector<SampleKey> head, const wchar_t* chars, std::vector<SampleKey> tail) {
  std::vector<SampleKey> keys = std::move(head);
  for (const SampleKey& k : Characters(chars)) keys.push_back(k);
  keys.insert(keys.end(), tail.begin(), tail.end());
  return keys;
}

// The rows of the skin's keyboard/keyboard_sample.png: key pitch 44 (40
// wide per unit), from (10, 10).
const std::vector<std::vector<SampleKey>>& SampleRows() {
  // Each row adds up to 13 units, which keeps the right edge straight: 1.75 + 9 + 2.25 in the
  // third, 2.25 + 8 + 2.75 in the fourth. A changed width has to be made up for elsewhere in its
  // row.
  static const std::vector<std::vector<SampleKey>> rows = {
      Row({{L"Esc", 1, 41}}, L"1234567890", {{L"Bksp", 2, 42}}),
      Row({{L"Tab", 1.5f, 43}}, L"QWERTYUIOP", {{L"\\", 1.5f, 49}}),
      Row({{L"Caps", 1.75f, 57}}, L"ASDFGHJKL", {{L"Enter", 2.25f, 40}}),
      Row({{L"Shift", 2.25f, 225}}, L"ZXCVBNM,", {{L"Shift", 2.75f, 229}}),
  };
  return rows;
}

// The size follows from the layout: 13 units of 44 less the last gap of 4, plus a margin of 10 on
// both sides, make 588; four rows give 4 * 44 - 4 + 20 = 192.
constexpr int kPictureWidth = 588, kPictureHeight = 192;

KeyboardCtrl* SampleKeyboard(Builder& b, CRect rect, int mode, bool picture) {
  auto* keyboard = b.Make<KeyboardCtrl>(L"KeyboardCtrl", rect);
  if (!keyboard) return nullptr;
  if (picture) {
    keyboard->SetKeyboardImage(L"keyboard\\keyboard_sample.png");
    keyboard->SetWidthAndHeight(kPictureWidth, kPictureHeight);
  }
  const auto& rows = SampleRows();
  for (size_t r = 0; r < rows.size(); ++r) {
    int x = 10;
    for (const SampleKey& key : rows[r]) {
      // A key of n units is 44n - 4 wide, so a wide key also covers the gaps it spans: Shift at
      // 2.25 units has a pitch of 99 and is 95 wide.
      const int pitch = static_cast<int>(std::lround(key.units * 44));
      const int y = 10 + static_cast<int>(r) * 44;
      keyboard->AddKeyItem(key.caption, key.caption, key.code, CRect(x, y, x + pitch - 4, y + 40));
      x += pitch;
    }
  }
  keyboard->SetKeyboardCtrlMode(mode);
  return keyboard;
}

// Finds a key by its code and gives its middle in the coordinates that mouse events use. Key
// rectangles count from the picture, so the control's corner and the picture's offset in it are
// added. An unknown code gives (-1, -1).
CPoint KeyCentre(KeyboardCtrl* keyboard, unsigned long code) {
  for (const KEY_INFO& key : keyboard->GetKeyItems()) {
    if (key.key_value != code) continue;
    const CRect r = keyboard->GetRect();
    const CPoint offset = keyboard->GetPictureOffset();
    return CPoint(r.left + offset.x + key.rect.CenterPoint().x, r.top + offset.y + key.rect.CenterPoint().y);
  }
  return CPoint(-1, -1);
}

// A wave of light running left to right over the keys, 24 frames.
std::vector<unsigned char> Wave(KeyboardCtrl* keyboard) {
  const std::vector<KEY_INFO> keys = keyboard->GetKeyItems();
  constexpr int kFrames = 24;
  std::vector<unsigned char> data;
  // The data is ordered by frame, then by key in the order of GetKeyItems, one brightness byte
  // each: 24 frames of 45 keys make 1080 bytes.
  for (int frame = 0; frame < kFrames; ++frame) {
    for (const KEY_INFO& key : keys) {
      // The crest lies where the phase is 0, at x = 588 * frame / 24, so it moves 24.5 pixels per
      // frame and the loop closes without a jump. The cosine is scaled to 40 to 255, so no key
      // goes fully dark and the byte cannot overflow.
      const double phase = (key.rect.CenterPoint().x / 588.0 - frame / double(kFrames)) * 2 * 3.14159265;
      data.push_back(static_cast<unsigned char>(40 + 215 * (0.5 + 0.5 * std::cos(phase))));
    }
  }
  return data;
}

struct PickerItem {
  const wchar_t* text;
  int value;
};

const std::vector<PickerItem>& Functions() {
  static const std::vector<PickerItem> items = {
      {L"Play / Pause", 512}, {L"Stop", 513},         {L"Previous Track", 514}, {L"Next Track", 515},
      {L"Volume Up", 516},    {L"Volume Down", 517},  {L"Browser Home", 518},   {L"Mute", 520},
      {L"Calculator", 521},   {L"My Computer", 522}};
  return items;
}

// Every key of a tenkeyless keyboard, then ten functions.
const std::vector<PickerItem>& PickerItems() {
  // Built once by the lambda. The order matters to KeyboardControls, which poses by position: Esc
  // is item 0 and F1 to F12 are items 1 to 12, so nothing may be put in front of them. The list
  // has 87 keys and then 10 functions. Only caption pointers are copied, which is fine because
  // literals and the strings in Characters outlive the list.
  static std::vector<PickerItem> items = [] {
    std::vector<PickerItem> list = {{L"Esc", 41}};
    static const wchar_t* const f[] = {L"F1", L"F2", L"F3", L"F4",  L"F5",  L"F6",
                                       L"F7", L"F8", L"F9", L"F10", L"F11", L"F12"};
    // F1 to F12 have consecutive codes, 58 to 69.
    for (int i = 0; i < 12; ++i) list.push_back({f[i], 58 + i});
    list.push_back({L"`", 53});
    for (const auto& rowKeys : {Characters(L"1234567890"), Characters(L"QWERTYUIOP"), Characters(L"ASDFGHJKL"),
                                Characters(L"ZXCVBNM")}) {
      for (const SampleKey& k : rowKeys) list.push_back({k.caption, static_cast<int>(k.code)});
    }
    const PickerItem rest[] = {
        {L"-", 45},         {L"=", 46},           {L"Backspace", 42},   {L"Tab", 43},       {L"[", 47},
        {L"]", 48},         {L"\\", 49},          {L"Caps Lock", 57},   {L";", 51},         {L"'", 52},
        {L"Enter", 40},     {L"Left Shift", 225}, {L",", 54},           {L".", 55},         {L"/", 56},
        {L"Right Shift", 229}, {L"Left Ctrl", 224}, {L"Left Win", 227}, {L"Left Alt", 226}, {L"Space", 44},
        {L"Right Alt", 230}, {L"Fn", 175},        {L"Menu", 101},       {L"Right Ctrl", 228}, {L"Print Screen", 70},
        {L"Scroll Lock", 71}, {L"Pause", 72},     {L"Insert", 73},      {L"Home", 74},      {L"Page Up", 75},
        {L"Delete", 76},    {L"End", 77},         {L"Page Down", 78},   {L"Right", 79},     {L"Left", 80},
        {L"Down", 81},      {L"Up", 82}};
    list.insert(list.end(), std::begin(rest), std::end(rest));
    list.insert(list.end(), Functions().begin(), Functions().end());
    return list;
  }();
  return items;
}

}  // namespace

KeyboardCtrl* KeyboardControls(Builder& b, MPanel* sheet) {
  // Controls made from here on go to the sheet; the matching call with nullptr at the end gives
  // the builder back to the page.
  b.SetSheet(sheet);
  b.Heading(L"Keyboard picture: selection and colour modes", 40, 40);
  KeyboardCtrl* posed = SampleKeyboard(b, CRect(40, 68, 640, 268), KeyboardCtrl::kSelect, true);
  for (unsigned long code : {20ul, 26ul, 8ul}) posed->SetKeyCheck(code, 1);  // Q W E
  // SetSelectItem wants the key's index, not its code, so the key is looked up by code first.
  for (const KEY_INFO& key : posed->GetKeyItems()) {
    if (key.key_value == 4) posed->SetSelectItem(key.index);  // A
  }
  b.Caption(L"mode 101: checked Q W E, selected A, hovered M with its tip", 40, 272, 600);

  KeyboardCtrl* colours = SampleKeyboard(b, CRect(660, 68, 1260, 268), KeyboardCtrl::kColours, true);
  for (const KEY_INFO& key : colours->GetKeyItems()) {
    // The hue follows the key's left edge, and the colour wheel is cut into six sectors of 60
    // degrees with f rising from 0 to 255 in each. M starts at 373: hue 228, sector 3, f = 204,
    // colour (0, 51, 255). The rightmost left edge, 516, gives hue 315, so the sector stays within
    // the table.
    const int hue = key.rect.left * 360 / kPictureWidth;
    const int sector = hue / 60, f = (hue % 60) * 255 / 60;
    const int rgb[6][3] = {{255, f, 0}, {255 - f, 255, 0}, {0, 255, f}, {0, 255 - f, 255}, {f, 0, 255}, {255, 0, 255 - f}};
    colours->SetKeyColor(key.key_value, RGB(rgb[sector][0], rgb[sector][1], rgb[sector][2]));
  }
  b.Caption(L"mode 103: each key in its colour (a click toggles black / cyan)", 660, 272, 600);

  b.Heading(L"Plain keys and light animation", 40, 300);
  KeyboardCtrl* plain = SampleKeyboard(b, CRect(40, 328, 640, 528), KeyboardCtrl::kPlainKeys, false);
  plain->EnableKBTips(true);
  plain->EnableFrameSelect(1);
  b.Caption(L"mode 100: no picture; tips, band selection with a held button", 40, 532, 600);
  KeyboardCtrl* wave = SampleKeyboard(b, CRect(660, 328, 1260, 528), KeyboardCtrl::kAnimation, true);
  const std::vector<unsigned char> data = Wave(wave);
  wave->SetLightSpeed(2);
  wave->SetLightModeData(data.data(), static_cast<int>(data.size()));
  b.Caption(L"mode 102: light frames (speed 2)", 660, 532, 600);

  b.Heading(L"Key-function pickers", 40, 566);
  auto* picker = b.Add(new KeyFuncControl(b.Face(), b.NextId(), CRect(40, 594, 900, 794), 1));
  for (const PickerItem& item : PickerItems()) picker->AddItem(item.text, item.value);
  picker->SetItemCheckByItemData(8, 0, 0);  // E
  // Item 1 is F1, and the press is what selects it; the hover that follows goes to item 12, so
  // both looks are visible at once.
  picker->OnControlLButtonDown(0, picker->GetItemRect(1).CenterPoint());  // F1 selected
  HoldHover(picker, picker->GetItemRect(12).CenterPoint());
  b.Caption(L"every key of a tenkeyless keyboard and ten functions: checked E, selected F1, hovered F12; "
            L"the wheel or the bar scrolls",
            40, 798, 860);
  auto* functions = b.Add(new KeyFuncControl(b.Face(), b.NextId(), CRect(920, 594, 1260, 794), 1));
  for (const PickerItem& item : Functions()) functions->AddItem(item.text, item.value);
  functions->SetItemCheckByItemData(520, 0, 0);
  b.Caption(L"live: functions only, Mute checked", 920, 798, 340);

  b.SetSheet(nullptr);
  // Makes M the hovered key now; its tip comes with the second move over it in PoseKeyboardTip.
  HoldHover(posed, KeyCentre(posed, 16));  // M
  return posed;
}

// Turns the tips of the posed keyboard on or off as its sheet comes and goes; a null keyboard is
// ignored. Tips are enabled before the move is handed over, because that move is what brings the
// tip up.
void PoseKeyboardTip(KeyboardCtrl* keyboard, bool show) {
  if (!keyboard) return;
  keyboard->EnableKBTips(show);
  if (!show) return;
  // A move over the key already hovered shows its tip.
  keyboard->OnControlMouseMove(0, KeyCentre(keyboard, 16));
}
