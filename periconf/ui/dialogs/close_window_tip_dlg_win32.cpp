#include "periconf/ui/dialogs/close_window_tip_dlg.h"

#include "lumo/controls/button.h"
#include "lumo/controls/check_button.h"
#include "lumo/controls/text.h"
#include "lumo/core/notify_codes.h"
#include "periconf/ui/dialogs/dialog_window.h"
#include "periconf/ui/lang_text_win32.h"
#include "periconf/ui/settings/app_setting_win32.h"

namespace {
constexpr wchar_t kGroup[] = L"exit_mode";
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
  if (auto* title = dynamic_cast<MText*>(
          CreateControl(L"MText", kTitle, CRect(w / 2 - 130, 5, w / 2 + 130, 35), GetLangText(170).c_str()))) {
    title->SetFontWidth(kTitleSize);
    title->SetAlignment(1);
  }
  const struct {
    int id, text, top;
  } choices[] = {{kHideChoice, 171, 60}, {kExitChoice, 172, 95}};
  for (const auto& choice : choices) {
    auto* radio = dynamic_cast<CRadioButton*>(CreateControl(
        L"CRadioButton", choice.id, CRect(30, choice.top, 355, choice.top + 30), GetLangText(choice.text).c_str()));
    if (!radio) continue;
    radio->SetImage(L"btn_radiobox.png", 8);
    radio->SetGroupName(kGroup);
  }
  if (auto* apply = dynamic_cast<MButton*>(
          CreateControl(L"MButton", kApply, CRect(w - 120, h - 50, w - 20, h - 20), GetLangText(22).c_str()))) {
    apply->SetImage(L"btn_apply.png", 4);
    apply->SetFontWidth(kButtonSize);
  }
}

int CloseWindowTipDlg::OnInitDialog() {
  MDialog::OnInitDialog();
  MakeTopmost(*this);
  const int shown = ReadAppSetting(kExitModeSetting) == kExitBehaviour ? kExitChoice : kHideChoice;
  if (auto* radio = dynamic_cast<CRadioButton*>(GetControl(shown))) radio->SetCheck(1);
  return 1;
}

int CloseWindowTipDlg::OnMessage(unsigned id, unsigned code, unsigned, long) {
  if (code != NotifyClicked) return 0;
  if (id == kApply) {
    const auto* hide = dynamic_cast<CRadioButton*>(GetControl(kHideChoice));
    WriteAppSetting(kExitModeSetting, hide && hide->GetCheck() ? L"1" : L"2");
    DoOK();
  }
  return 1;
}

void ShowCloseBehaviourDialog(HWND parent) {
  CloseWindowTipDlg dialog;
  if (dialog.Create(parent)) dialog.ShowModal(SW_SHOW);
}
