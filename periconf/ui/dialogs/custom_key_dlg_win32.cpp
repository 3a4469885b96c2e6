/*
 * Shows a CustomKeyChoice in two combo boxes and passes the user's picks back to it. InitUI fills
 * the boxes from the choice, OnMessage reports each new value and refreshes the warning, and OK
 * asks the choice to save. The dialog itself holds no key data, only the choice object and two
 * control pointers.
 */
#include "periconf/ui/dialogs/custom_key_dlg.h"

#include "lumo/controls/area.h"
#include "lumo/controls/button.h"
#include "lumo/controls/combo_box.h"
#include "lumo/controls/make_control.h"
#include "lumo/controls/text.h"
#include "lumo/core/notify_codes.h"
#include "periconf/ui/dialogs/dialog_window.h"
#include "periconf/ui/lang_text_win32.h"
#include "periconf/ui/skin_images.h"

namespace {
constexpr int kOkText = 22;
// Text numbers for GetLangText, used as the tooltips of the close button and the two boxes.
constexpr int kCloseName = 970, kTypeName = 971, kValueName = 960;
constexpr int kTitleSize = 16;
constexpr int kTextSize = 13;
constexpr int kFrameCorner = 12;
constexpr unsigned kBandAlpha = 30;
constexpr unsigned long kBandColour = 0x505050;
const Gdiplus::Color kWhite(0xFFFFFFFF);
const Gdiplus::Color kWarningAmber(0xFFFFB020);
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
  Make<CArea>(*this, kTitleArea, CRect(2, 2, w - 2, 52), L"", lumo::Layer::kArea)
      ->SetTransparent(kBandAlpha, kBandAlpha, kBandColour);
  auto* title = Make<MText>(*this, kTitle, CRect(25, 12, w - 60, 40), GetLangText(choice_->title_text()).c_str());
  title->SetTextColor(kWhite);
  title->SetFontWidth(kTitleSize);
  auto* close = Make<CImageButton>(*this, kClose, CRect(w - 40, 15, w - 20, 35));
  close->SetImage(L"sysbtn_close.png", 4);
  close->SetTooltip(GetLangText(kCloseName).c_str());
  // Both boxes share this look and differ only in id, top edge and tooltip.
  auto box = [&](unsigned id, int top, int name) {
    auto* combo = Make<MComboBox>(*this, id, CRect(60, top, w - 60, top + 32));
    combo->SetImage(skin::kComboBox, 4);
    combo->SetTextColor(kWhite);
    combo->SetFontWidth(kTextSize);
    combo->SetTooltip(GetLangText(name).c_str());
    return combo;
  };
  // The type box holds a single item, the type the choice was made for, so OnMessage has no case
  // for it.
  MComboBox* types = box(kTypeBox, 90, kTypeName);
  types->AddItem(choice_->type().text.c_str(), choice_->type().data);
  types->SetCurSel(0);
  values_ = box(kValueBox, 150, kValueName);
  // The items must go in unsorted and unfiltered: the box position is used as the index into
  // values(), both for selected_value() here and for SelectValue in OnMessage.
  for (const ChoiceItem& item : choice_->values()) values_->AddItem(item.text.c_str(), item.data);
  values_->SetCurSel(choice_->selected_value());
  warning_ = Make<MText>(*this, kWarning, CRect(60, 196, w - 60, 240));
  warning_->EnableMultiLine(1);
  warning_->SetTextColor(kWarningAmber);
  warning_->SetFontWidth(kTextSize);
  auto* ok = Make<MButton>(*this, kOk, CRect(w - 160, h - 60, w - 60, h - 30), GetLangText(kOkText).c_str());
  ok->SetImage(skin::kApplyButton, 4);
  ok->SetTextColor(kWhite);
  ok->SetFontWidth(kTextSize);
  // Comes last because it writes to warning_, which must exist by then. It shows the warning for
  // the value selected at the start.
  ShowWarning();
}

int CustomKeyDlg::OnInitDialog() {
  MDialog::OnInitDialog();
  MakeTopmost(*this);
  return 1;
}

// Text number 0 means there is nothing to warn about, and the empty title then clears an earlier
// warning.
void CustomKeyDlg::ShowWarning() {
  const int text = choice_->WarningText();
  warning_->SetTitle(text ? GetLangText(text).c_str() : L"");
}

int CustomKeyDlg::OnMessage(unsigned id, unsigned code, unsigned, long) {
  if (code != NotifyClicked) return 0;
  switch (id) {
    case kValueBox:
      choice_->SelectValue(values_->GetCurSel());
      ShowWarning();
      return 1;
    case kOk:
      // A failed save ends the dialog as a cancel, so ShowCustomKeyDialog returns false and its
      // caller does not take the key as stored.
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

// Takes over the choice, which must not be null because InitUI reads it, and destroys it on
// return.
bool ShowCustomKeyDialog(HWND parent, std::unique_ptr<CustomKeyChoice> choice) {
  CustomKeyDlg dialog(std::move(choice));
  if (!dialog.Create(parent)) return false;
  return dialog.ShowModal(SW_SHOW) == IDOK;
}
