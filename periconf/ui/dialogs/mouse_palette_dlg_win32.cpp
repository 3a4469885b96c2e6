/*
 * Lets the user pick a colour and keeps swatches, ring and number fields showing the same one.
 * Each change, whether from a swatch, the ring or a number, ends in ShowColor, which stores the
 * colour and updates the controls. SetColor must come before the window is built, since InitUI
 * shows the colour it stored. GetColor and GetPresetIndex give the result once the dialog has
 * closed.
 */
#include "periconf/ui/dialogs/mouse_palette_dlg.h"

#include <algorithm>
#include <cwchar>
#include <string>

#include "lumo/controls/button.h"
#include "lumo/controls/color_button.h"
#include "lumo/controls/edit.h"
#include "lumo/controls/make_control.h"
#include "lumo/controls/text.h"
#include "lumo/core/notify_codes.h"
#include "lumo/device_controls/circle_palette.h"
#include "periconf/ui/dialogs/dialog_window.h"
#include "periconf/ui/lang_text_win32.h"

namespace {
constexpr int kSwatch = 35;
// Leaves 4 pixels between swatches. The seventh starts at 25 + 39 * 6 = 259 and ends at 294,
// inside the 320-pixel window.
constexpr int kSwatchStep = 39;
constexpr COLORREF kNumberBack = 0x141414;
constexpr int kButtonSize = 14;
constexpr int kCloseName = 970, kPresetName = 968;
const wchar_t* const kLabels[] = {L"R:", L"G:", L"B:"};
const wchar_t* const kFirstNumbers[] = {L"255", L"5", L"5"};
}  // namespace

// Touches no control, so it works before the window exists. A colour that is no preset leaves
// preset_ unchanged, which is 0 in a new dialog.
void MousePaletteDlg::SetColor(COLORREF colour) {
  colour_ = colour;
  const COLORREF* preset = std::find(std::begin(kPresets), std::end(kPresets), colour);
  if (preset != std::end(kPresets)) preset_ = static_cast<int>(preset - kPresets);
}

bool MousePaletteDlg::Create(HWND parent) {
  // Forgets an earlier apply, so GetColor gives 0 until this run is applied.
  applied_ = false;
  return MDialog::Create(parent, L"Mouse PaletteDlg", kDialogStyle, 0, CentredRect(nullptr, kWidth, kHeight)) !=
         nullptr;
}

void MousePaletteDlg::InitUI(CRect client) {
  const int w = client.Width();
  const int h = client.Height();
  auto* close = Make<CImageButton>(*this, kClose, CRect(w - 40, 15, w - 20, 35));
  close->SetImage(L"sysbtn_close.png", 4);
  close->SetTooltip(GetLangText(kCloseName).c_str());
  for (int k = 0; k < kPresetCount; ++k) {
    const int left = 25 + kSwatchStep * k;
    CColorButton* swatch = Make<CColorButton>(*this, kFirstPreset + k, CRect(left, 100, left + kSwatch, 100 + kSwatch));
    swatch->SetColor(kPresets[k]);
    swatch->SetVisibleBorder(true);
    swatch->SetTooltip(GetLangText(kPresetName).c_str());
    swatches_[k] = swatch;
  }
  auto* apply = Make<MButton>(*this, kApply, CRect(w - 120, h - 50, w - 20, h - 20), GetLangText(22).c_str());
  apply->SetImage(L"btn_apply.png", 4);
  apply->SetTextColor(Gdiplus::Color(0xFEFFFFFF));
  apply->SetFontWidth(kButtonSize);
  // Ring, labels and numbers have no place in this dialog: they keep the
  // colour in step but take no input.
  ring_ = Make<CirclePalette>(*this, kRing);
  ring_->SetImage(L"img_circlepalette.png", 1);
  ring_->SetVisible(0);
  for (int i = 0; i < 3; ++i) {
    Make<MText>(*this, kFirstLabel + i, CRect(), kLabels[i]);
    MEdit* number = Make<MEdit>(*this, kFirstNumber + i);
    number->SetNumberOnly(1);
    number->SetLimitText(3);
    number->SetEditBKColor(kNumberBack);
    number->SetTitle(kFirstNumbers[i]);
    // Hidden as the ring: neither Tab nor a screen reader may land on them.
    number->SetVisible(0);
    numbers_[i] = number;
  }
  // Has to follow the creation of all controls, because ShowColor uses every swatch, number and
  // the ring. It also replaces the starting titles of the numbers.
  ShowColor(colour_);
}

void MousePaletteDlg::ShowColor(COLORREF colour) {
  colour_ = colour;
  // A COLORREF keeps red in its lowest byte: 0xC76EFF splits into red 255, green 110 and blue 199.
  const BYTE parts[] = {GetRValue(colour), GetGValue(colour), GetBValue(colour)};
  for (int i = 0; i < 3; ++i) numbers_[i]->SetTitle(std::to_wstring(parts[i]).c_str());
  // A swatch is checked only when it has the current colour and is also the preset chosen last; a
  // colour outside the presets leaves all of them unchecked.
  for (int k = 0; k < kPresetCount; ++k) swatches_[k]->SetControlCheck(kPresets[k] == colour && k == preset_ ? 1 : 0);
  ring_->SetSelectColor(colour);
}

// An empty field counts as 0 and 300 becomes 255. ShowColor then writes the corrected numbers back
// into the fields.
void MousePaletteDlg::TakeNumbers() {
  int parts[3] = {};
  for (int i = 0; i < 3; ++i) {
    const std::wstring text = numbers_[i]->GetTitle();
    const long value = text.empty() ? 0 : std::wcstol(text.c_str(), nullptr, 10);
    parts[i] = static_cast<int>(std::clamp(value, 0L, 255L));
  }
  ShowColor(RGB(parts[0], parts[1], parts[2]));
}

int MousePaletteDlg::OnMessage(unsigned id, unsigned code, unsigned, long lparam) {
  if (id == kRing && code == NotifyColorChanged) {
    ShowColor(static_cast<COLORREF>(lparam));
    return 1;
  }
  if (id >= kFirstNumber && id < kFirstNumber + 3 && code == NotifyEditHidden) {
    TakeNumbers();
    return 1;
  }
  if (code != NotifyClicked) return 0;
  if (id >= kFirstPreset && id < kFirstPreset + kPresetCount) {
    // Set before ShowColor, which compares each swatch with preset_; otherwise the clicked swatch
    // would not be checked.
    preset_ = static_cast<int>(id) - kFirstPreset;
    ShowColor(kPresets[preset_]);
  } else if (id == kApply) {
    applied_ = true;
    DoOK();
  } else if (id == kClose) {
    DoCancel();
  }
  return 1;
}

// If the window cannot be created, *preset stays untouched. After a close without applying, the
// result is 0 but *preset still receives the preset clicked last, so look at the colour first. A
// null preset is allowed.
COLORREF ShowMousePalette(HWND parent, COLORREF current, int* preset) {
  MousePaletteDlg dialog;
  dialog.SetColor(current);
  if (!dialog.Create(parent)) return 0;
  dialog.ShowModal(SW_SHOW);
  if (preset) *preset = dialog.GetPresetIndex();
  return dialog.GetColor();
}
