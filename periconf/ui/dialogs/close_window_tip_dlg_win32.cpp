/*
 * Builds a question with two radio buttons and an apply button, and links them to one stored
 * setting. OnInitDialog checks the button that matches the setting, and a click on apply writes
 * the choice back before the dialog ends.
 */
#include "periconf/ui/dialogs/close_window_tip_dlg.h"

#include "lumo/controls/button.h"
#include "lumo/controls/check_button.h"
#include "lumo/controls/make_control.h"
#include "lumo/controls/text.h"
#include "lumo/core/notify_codes.h"
#include "periconf/ui/dialogs/dialog_window.h"
#include "periconf/ui/lang_text_win32.h"
#include "periconf/ui/settings/app_setting_win32.h"

namespace {
constexpr wchar_t kGroup[] = L"exit_mode";
// Must match the L"2" that OnMessage writes for the exit choice.
constexpr int kExitBehaviour = 2;
// The toolkit's 18 pixels would cut the question in its 260-pixel line.
constexpr int kTitleSize = 16;
constexpr int kButtonSize = 14;
}  // namespace

bool CloseWindowTipDlg::Create(HWND parent) {
  return MDialog::Create(parent, L"CloseWindowTipDlg", kDialogStyle, 0, CentredRect(nullptr, kWidth, kHeight)) !=
         nullptr;
}

void CloseWindowTipDlg::InitUI(CRect client) {
  const int w = client.Width();
  const int h = client.Height();
  // In a client area 360 wide the title runs from 50 to 310, the 260 pixels that kTitleSize is
  // chosen for.
  auto* title = Make<MText>(*this, kTitle, CRect(w / 2 - 130, 5, w / 2 + 130, 35), GetLangText(170).c_str());
  title->SetFontWidth(kTitleSize);
  title->SetAlignment(1);
  hide_ = MakeChoice(kHideChoice, 171, 60);
  exit_ = MakeChoice(kExitChoice, 172, 95);
  auto* apply = Make<MButton>(*this, kApply, CRect(w - 120, h - 50, w - 20, h - 20), GetLangText(22).c_str());
  apply->SetImage(L"btn_apply.png", 4);
  apply->SetFontWidth(kButtonSize);
}

CRadioButton* CloseWindowTipDlg::MakeChoice(int id, int text, int top) {
  auto* radio = Make<CRadioButton>(*this, id, CRect(30, top, 355, top + 30), GetLangText(text).c_str());
  radio->SetImage(L"btn_radiobox.png", 8);
  radio->SetGroupName(kGroup);
  return radio;
}

// Any stored value other than 2 selects the hide choice, so one button is checked from the start.
int CloseWindowTipDlg::OnInitDialog() {
  MDialog::OnInitDialog();
  MakeTopmost(*this);
  (ReadAppSetting(kExitModeSetting) == kExitBehaviour ? exit_ : hide_)->SetCheck(1);
  return 1;
}

// Notifications other than clicks are left unhandled with 0. Clicks on the radio buttons store
// nothing; the setting changes only on apply.
int CloseWindowTipDlg::OnMessage(unsigned id, unsigned code, unsigned, long) {
  if (code != NotifyClicked) return 0;
  if (id == kApply) {
    WriteAppSetting(kExitModeSetting, hide_->GetCheck() ? L"1" : L"2");
    DoOK();
  }
  return 1;
}

void ShowCloseBehaviourDialog(HWND parent) {
  CloseWindowTipDlg dialog;
  if (dialog.Create(parent)) dialog.ShowModal(SW_SHOW);
}
