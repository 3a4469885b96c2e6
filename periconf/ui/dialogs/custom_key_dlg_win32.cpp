#include "periconf/ui/dialogs/custom_key_dlg.h"

#include "lumo/controls/area.h"
#include "lumo/controls/button.h"
#include "lumo/controls/combo_box.h"
#include "lumo/controls/text.h"
#include "lumo/core/notify_codes.h"
#include "periconf/ui/dialogs/dialog_window.h"
#include "periconf/ui/lang_text_win32.h"
#include "periconf/ui/skin_images.h"

namespace {
constexpr int kOkText = 22;
constexpr int kTitleSize = 16;
constexpr int kTextSize = 13;
constexpr int kFrameCorner = 12;
constexpr unsigned kBandAlpha = 30;
constexpr unsigned long kBandColour = 0x505050;
const Gdiplus::Color kWhite(0xFFFFFFFF);
const Gdiplus::Color kWarningAmber(0xFFFFB020);

MControlFont* Font(MControl* control) { return dynamic_cast<MControlFont*>(control); }
}  // namespace

bool CustomKeyDlg::Create(HWND parent) {
  return MDialog::Create(parent, L"CustomKeyDlg", kDialogStyle, 0, CentredRect(parent, kWidth, kHeight)) != nullptr;
}

void CustomKeyDlg::InitUI(CRect client) {
  LoadBKImage(L"bk_prompt.png");
  SetBackMode(BackModeNineSlice, kFrameCorner);
  SetLayeredWindow(1);
  const int w = client.Width();
  const int h = client.Height();
  if (auto* band = dynamic_cast<CArea*>(CreateArea(L"CArea", kTitleArea, CRect(2, 2, w - 2, 52), L"", 1, 1))) {
    band->SetTransparent(kBandAlpha, kBandAlpha, kBandColour);
  }
  if (auto* title = Font(CreateControl(L"MText", kTitle, CRect(25, 12, w - 60, 40),
                                       GetLangText(choice_->title_text()).c_str()))) {
    title->SetTextColor(kWhite);
    title->SetFontWidth(kTitleSize);
  }
  if (auto* close = Font(CreateControl(L"CImageButton", kClose, CRect(w - 40, 15, w - 20, 35)))) {
    close->SetImage(L"sysbtn_close.png", 4);
  }
  auto box = [&](unsigned id, int top) {
    auto* combo = dynamic_cast<MComboBox*>(CreateControl(L"MComboBox", id, CRect(60, top, w - 60, top + 32)));
    if (!combo) return combo;
    combo->SetImage(skin::kComboBox, 4);
    combo->SetTextColor(kWhite);
    combo->SetFontWidth(kTextSize);
    return combo;
  };
  if (MComboBox* types = box(kTypeBox, 90)) {
    types->AddItem(choice_->type().text.c_str(), choice_->type().data);
    types->SetCurSel(0);
  }
  if (MComboBox* values = box(kValueBox, 150)) {
    for (const ChoiceItem& item : choice_->values()) values->AddItem(item.text.c_str(), item.data);
    values->SetCurSel(choice_->selected_value());
  }
  if (auto* warning = dynamic_cast<MText*>(CreateControl(L"MText", kWarning, CRect(60, 196, w - 60, 240)))) {
    warning->EnableMultiLine(1);
    warning->SetTextColor(kWarningAmber);
    warning->SetFontWidth(kTextSize);
  }
  if (auto* ok = dynamic_cast<MButton*>(
          CreateControl(L"MButton", kOk, CRect(w - 160, h - 60, w - 60, h - 30), GetLangText(kOkText).c_str()))) {
    ok->SetImage(skin::kApplyButton, 4);
    ok->SetTextColor(kWhite);
    ok->SetFontWidth(kTextSize);
  }
  ShowWarning();
}

int CustomKeyDlg::OnInitDialog() {
  MDialog::OnInitDialog();
  MakeTopmost(*this);
  return 1;
}

void CustomKeyDlg::ShowWarning() {
  const int text = choice_->WarningText();
  if (auto* warning = Font(GetControl(kWarning))) warning->SetTitle(text ? GetLangText(text).c_str() : L"");
}

int CustomKeyDlg::OnMessage(unsigned id, unsigned code, unsigned, long) {
  if (code != NotifyClicked) return 0;
  switch (id) {
    case kValueBox:
      if (auto* values = dynamic_cast<MComboBox*>(GetControl(kValueBox))) choice_->SelectValue(values->GetCurSel());
      ShowWarning();
      return 1;
    case kOk:
      if (choice_->Save()) {
        DoOK();
      } else {
        DoCancel();
      }
      return 1;
    case kClose:
      DoCancel();
      return 1;
    default:
      return 0;
  }
}

bool ShowCustomKeyDialog(HWND parent, std::unique_ptr<CustomKeyChoice> choice) {
  CustomKeyDlg dialog(std::move(choice));
  if (!dialog.Create(parent)) return false;
  return dialog.ShowModal(SW_SHOW) == IDOK;
}
