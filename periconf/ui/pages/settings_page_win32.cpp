#include "periconf/ui/pages/settings_page_win32.h"

#include "base/program_folder_win32.h"
#include "lumo/controls/button.h"
#include "lumo/controls/check_button.h"
#include "lumo/controls/combo_box.h"
#include "lumo/controls/panel.h"
#include "lumo/core/mdialog.h"
#include "lumo/core/notify_codes.h"
#include "periconf/app/device_worker.h"
#include "periconf/app/language_setting_win32.h"
#include "periconf/product/language_ids.h"
#include "periconf/product/task_codes.h"
#include "periconf/settings/restore_defaults.h"
#include "periconf/settings/wake_up.h"
#include "periconf/storage/config_database.h"
#include "periconf/ui/dialogs/ui_message_box.h"
#include "periconf/ui/pages/page_controls_win32.h"
#include "periconf/ui/settings/app_setting_win32.h"
#include "periconf/ui/settings/start_with_windows_win32.h"
#include "periconf/ui/skin_images.h"
#include "periconf/ui/window/text_binder.h"
#include "periconf/ui/window_ids.h"

namespace {

enum Id : int {
  kPage = 504,
  kPanel = 130,
  kLanguageTitle = 131,
  kLanguage = 132,
  kStartWithWindows = 133,
  kResetKeys = 134,
  kRestoreDefaults = 135,
  kSoftwareUpdate = 136,
  kFirmwareUpdate = 137,
  kRightPanel = 611,
};

constexpr int kRestoreQuestionText = 167;
constexpr int kRestoreTitleText = 168;
constexpr int kTwoButtons = 4;
constexpr int kAnsweredNo = 2;
constexpr int kTextSize = 14;
// Button texts, and the wake-up box's entries with their data.
constexpr int kButtonTexts[][2] = {{kResetKeys, 152}, {kRestoreDefaults, 153}, {kSoftwareUpdate, 156},
                                   {kFirmwareUpdate, 157}};
constexpr int kWakeUpEntries[][2] = {{184, 1}, {185, 2}};

MComboBox* MakeCombo(MPanel& page, int id) {
  auto* combo = dynamic_cast<MComboBox*>(page.CreateControl(L"MComboBox", id, CRect(), L"", 1, 1));
  combo->SetImage(skin::kComboBox, 4);
  combo->SetTextColor(Gdiplus::Color(kWhiteText));
  combo->SetFontWidth(kTextSize);
  return combo;
}

}  // namespace

SettingsPage::SettingsPage(PageHost& host) : host_(host) {}

int SettingsPage::ContainerId() const { return kPage; }

MComboBox* SettingsPage::Combo(int id) const { return dynamic_cast<MComboBox*>(page_->GetControl(id)); }

void SettingsPage::Build(MPanel& page) {
  page_ = &page;
  TextBinder& texts = host_.Texts();
  MakeShadedPanel(page, kPanel);
  MakeShadedPanel(page, kRightPanel);
  texts.Title(MakeText(page, kLanguageTitle, L""), 150);

  MComboBox* language = MakeCombo(page, kLanguage);
  // The languages keep their own names in every language.
  language->AddItem(L"Chinese(\u7B80\u4F53\u4E2D\u6587)", language::kChinese);
  language->AddItem(L"English", language::kEnglish);
  language->SelectData(CurrentLanguageId);

  CCheckButton* start = MakeCheck(page, kStartWithWindows);
  texts.Title(start, 151);
  start->SetCheck(StartsWithWindows() ? 1 : 0);

  for (const auto& [id, number] : kButtonTexts) {
    auto* button = dynamic_cast<MButton*>(page.CreateControl(L"MButton", id, CRect(), L"", 1, 1));
    button->SetImage(skin::kApplyButton, 4);
    button->SetTextColor(Gdiplus::Color(kWhiteText));
    button->SetFontWidth(kTextSize);
    texts.Title(button, number);
  }

  texts.Title(MakeText(page, control::kWakeUpLabel, L""), 183);
  MComboBox* wake_up = MakeCombo(page, control::kWakeUpMethod);
  for (const auto& [number, data] : kWakeUpEntries) wake_up->AddItem(L"", data);
  wake_up->SetCurSel(0);
  texts.Custom([this] {
    MComboBox* box = Combo(control::kWakeUpMethod);
    for (int i = 0; i < 2; ++i) box->SetItemText(i, host_.Texts().Text(kWakeUpEntries[i][0]).c_str());
    box->UpdateControl(0, 0);
  });
}

void SettingsPage::Size(CRect client) {
  const int w = client.Width();
  const int h = client.Height();
  auto place = [this](int id, CRect rect) {
    if (MControl* c = page_->GetControl(id)) c->SetRect(rect);
  };
  place(kPanel, CRect(60, 60, 330, h - 1));
  place(kLanguageTitle, CRect(80, 120, 310, 150));
  place(kLanguage, CRect(80, 150, 310, 188));
  place(kStartWithWindows, CRect(80, 200, 310, 238));
  place(kRestoreDefaults, CRect(80, 360, 310, 396));
  place(control::kWakeUpLabel, CRect(85, 450, 310, 488));
  place(control::kWakeUpMethod, CRect(80, 500, 310, 538));
  place(kRightPanel, CRect(350, h - 270, w - 1, h - 1));
}

int SettingsPage::OnMessage(unsigned id, unsigned code, WPARAM, LPARAM) {
  if (code != NotifyClicked) return 0;
  switch (id) {
    case kLanguage:
      OnLanguage();
      return 1;
    case kStartWithWindows:
      OnStartWithWindows();
      return 1;
    case kRestoreDefaults:
      OnRestoreDefaults();
      return 1;
    case control::kWakeUpMethod:
      OnWakeUpMethod();
      return 1;
    default:
      return 0;
  }
}

void SettingsPage::Load() {
  if (const int method = ReadWakeUpMethod(configDatabase())) Combo(control::kWakeUpMethod)->SelectData(method);
}

void SettingsPage::OnLanguage() {
  const long language = Combo(kLanguage)->GetCurData();
  if (language != language::kChinese && language != language::kEnglish) return;
  WriteLanguageSetting(static_cast<int>(language));
  UseLanguage(static_cast<int>(language));
}

void SettingsPage::UseLanguage(int language) {
  Combo(kLanguage)->SelectData(language);
  CurrentLanguageId = language;
  host_.ReloadTexts();
}

void SettingsPage::OnStartWithWindows() {
  auto* box = dynamic_cast<CCheckButton*>(page_->GetControl(kStartWithWindows));
  SetStartWithWindows(box->GetCheck() != 0, ProgramPath());
  // The box tells what Windows will do, also when the registry refused.
  box->SetCheck(StartsWithWindows() ? 1 : 0);
}

void SettingsPage::OnRestoreDefaults() {
  TextBinder& texts = host_.Texts();
  if (ShowMessageBox(texts.Text(kRestoreQuestionText), host_.Window().GetSafeHwnd(), texts.Text(kRestoreTitleText),
                     kTwoButtons) == kAnsweredNo) {
    return;
  }
  WriteAppSetting(kExitModeSetting, L"0");
  const int language = RestoredLanguage(GetUserDefaultUILanguage());
  WriteLanguageSetting(language);
  UseLanguage(language);

  DeviceWorker& worker = host_.Worker();
  if (worker.link().state().device_type == 0) return;
  RestoreDefaultDatabase(configDatabase(), [&texts](int number) { return texts.Text(number); });
  worker.selection().current_profile = 1;
  worker.selection().current_layer = 0;
  worker.selection().selected_key = 0;
  host_.PostTask(task::kFactoryReset, true);
}

void SettingsPage::OnWakeUpMethod() {
  if (StoreWakeUpMethod(configDatabase(), static_cast<int>(Combo(control::kWakeUpMethod)->GetCurData()))) {
    host_.PostTask(task::kSendWakeUp, false);
  }
}
