/*
 * Builds the settings page of a device family and joins its controls to the page logic in both
 * directions. A click goes through OnMessage to a method of the logic, which reaches the registry,
 * the worker and the message boxes through the SettingsSystem overrides near the end. ShowView
 * then copies the logic's view into the controls, and loading, update notices and text reloads
 * finish with the same step. Build has to run before Load or an update notice, because the control
 * pointers ShowView uses are null until then.
 */
#include "periconf/ui/pages/settings_page_win32.h"

#include "base/program_folder_win32.h"
#include "lumo/controls/area.h"
#include "lumo/controls/button.h"
#include "lumo/controls/check_button.h"
#include "lumo/controls/combo_box.h"
#include "lumo/controls/make_control.h"
#include "lumo/controls/panel.h"
#include "lumo/core/mdialog.h"
#include "lumo/core/notify_codes.h"
#include "lumo/device_controls/keyboard_ctrl.h"
#include "lumo/device_controls/upgrade_button.h"
#include "periconf/app/device_worker.h"
#include "periconf/app/language_setting_win32.h"
#include "periconf/app/update_actions_win32.h"
#include "periconf/product/language_ids.h"
#include "periconf/product/task_codes.h"
#include "periconf/storage/config_database.h"
#include "periconf/ui/dialogs/ui_message_box.h"
#include "periconf/ui/pages/page_controls_win32.h"
#include "periconf/ui/settings/app_setting_win32.h"
#include "periconf/ui/settings/start_with_windows_win32.h"
#include "periconf/ui/skin_images.h"
#include "periconf/ui/window/text_binder.h"

namespace {

using namespace settings_control;

// The page numbers of the settings items in the tab strips; a number changed here has to change
// there too.
constexpr int kMousePage = 504;
constexpr int kKeyboardPage = 54;
constexpr int kOneButton = 0;
constexpr int kTwoButtons = 4;
// Confirm treats this one result as a refusal and every other result as consent.
constexpr int kAnsweredNo = 2;
constexpr int kTextSize = 14;
// Pairs of text number and entry data: the first is looked up for display, the second is what
// GetCurData hands to the logic.
constexpr int kWakeUpEntries[][2] = {{184, 1}, {185, 2}};

// Binds the label through the TextBinder instead of setting it once, so the button follows a
// language change. T needs the image, colour, font and title setters used here.
template <typename T>
T* MakeButton(MPanel& page, TextBinder& texts, int id, int text) {
  T* button = Make<T>(page, id);
  button->SetImage(skin::kApplyButton, 4);
  button->SetTextColor(Gdiplus::Color(kWhiteText));
  button->SetFontWidth(kTextSize);
  texts.Title(button, text);
  return button;
}

MComboBox* MakeCombo(MPanel& page, int id) {
  auto* combo = Make<MComboBox>(page, id);
  combo->SetImage(skin::kComboBox, 4);
  combo->SetTextColor(Gdiplus::Color(kWhiteText));
  combo->SetFontWidth(kTextSize);
  return combo;
}

// Skips null, which is what a control has before Build or when the other family's page owns it.
void Place(MControl* control, CRect rect) {
  if (control) control->SetRect(rect);
}

}  // namespace

// The logic keeps its link to the page through *this, and the lambdas hold the host by reference,
// so the host has to outlive the page. The second argument of PostTask is true for just two codes,
// the factory reset and the keyboard keys.
SettingsPage::SettingsPage(PageHost& host, DeviceFamily family)
    : host_(host),
      logic_(family, configDatabase(), *this,
             // The whole device changes: the window waits for these.
             TaskPosting{
                 [&host](int code) { host.PostTask(code, code == task::kFactoryReset || code == task::kKeyboardKeys); },
                 [&host] { return host.Worker().QueueEmpty(); }},
             [&host](int number) { return host.Texts().Text(number); }) {}

bool SettingsPage::IsMousePage() const { return logic_.family() == DeviceFamily::kMouse; }

int SettingsPage::ContainerId() const { return IsMousePage() ? kMousePage : kKeyboardPage; }

void SettingsPage::Build(MPanel& page) {
  // Kept so that OnMessage can ask whether this page is the visible one.
  page_ = &page;
  TextBinder& texts = host_.Texts();
  panel_ = MakeShadedPanel(page, kPanel);
  language_title_ = MakeText(page, kLanguageTitle, L"");
  texts.Title(language_title_, 150);

  language_ = MakeCombo(page, kLanguage);
  language_->SetLabelledBy(language_title_);
  // The languages keep their own names in every language.
  language_->AddItem(L"Chinese(\u7B80\u4F53\u4E2D\u6587)", language::kChinese);
  language_->AddItem(L"English", language::kEnglish);

  start_ = MakeCheck(page, kStartWithWindows);
  texts.Title(start_, 151);

  restore_keys_ = MakeButton<MButton>(page, texts, kRestoreKeys, 152);
  // Placed on the keyboard's page only; hidden elsewhere from Tab and screen readers.
  restore_keys_->SetVisible(IsMousePage() ? 0 : 1);
  restore_defaults_ = MakeButton<MButton>(page, texts, kRestoreDefaults, 153);
  software_update_ = MakeButton<UpgradeButton>(page, texts, kSoftwareUpdate, 156);
  firmware_update_ = MakeButton<UpgradeButton>(page, texts, kFirmwareUpdate, 157);

  // The wake-up controls exist for the mouse alone; on the keyboard's page their pointers stay
  // null and the code below tests for that.
  if (IsMousePage()) {
    right_panel_ = MakeShadedPanel(page, kRightPanel);
    wake_up_title_ = MakeText(page, kWakeUpLabel, L"");
    texts.Title(wake_up_title_, 183);
    wake_up_ = MakeCombo(page, kWakeUpMethod);
    wake_up_->SetLabelledBy(wake_up_title_);
    // The entries start without text; the binding at the end of Build fills them in at once and
    // again at each language change.
    for (const auto& [number, data] : kWakeUpEntries) wake_up_->AddItem(L"", data);
  } else {
    Make<KeyboardCtrl>(page, kKeyboard)->SetKeyboardCtrlMode(KeyboardCtrl::kAnimation);
  }
  // The other family's page may have changed the language.
  texts.Custom([this] {
    // Has to come before ShowView below, which mirrors whatever the logic's view holds by then.
    logic_.ShowSystemState(CurrentLanguageId);
    if (wake_up_) {
      for (int i = 0; i < 2; ++i) wake_up_->SetItemText(i, host_.Texts().Text(kWakeUpEntries[i][0]).c_str());
    }
    ShowView();
  });
}

// Lays the controls out in a fixed left column; only the panels follow the client size. For a
// mouse page of 1200 by 700, the left panel spans 60 to 330 across and 60 to 699 down, and the
// right panel spans 350 to 1199 across and 430 to 699 down.
void SettingsPage::Size(CRect client) {
  const int w = client.Width();
  const int h = client.Height();
  // The keyboard's column is a little narrower.
  const int right = IsMousePage() ? 310 : 300;
  Place(panel_, CRect(60, 60, right + 20, h - 1));
  Place(language_title_, CRect(80, 120, right, 150));
  Place(language_, CRect(80, 150, right, 188));
  Place(start_, CRect(80, 200, right, 238));
  // The update buttons sit where their badges can be seen and clicked.
  Place(software_update_, CRect(80, 250, right, 286));
  Place(firmware_update_, CRect(80, 296, right, 332));
  Place(restore_defaults_, CRect(80, 360, right, 396));
  if (IsMousePage()) {
    Place(wake_up_title_, CRect(85, 450, right, 488));
    Place(wake_up_, CRect(80, 500, right, 538));
    Place(right_panel_, CRect(350, h - 270, w - 1, h - 1));
  } else {
    // Beside the restore-keys button of the keys page, for the keyboard only.
    Place(restore_keys_, CRect(80, 410, right, 446));
  }
}

// Returns 1 only after one of the listed ids was handled, and 0 for other codes, unknown ids and a
// page that is hidden or not yet built.
int SettingsPage::OnMessage(unsigned id, unsigned code, WPARAM, LPARAM) {
  // Both families' pages use the same ids; only the page that shows is clicked.
  if (code != NotifyClicked || !page_ || !page_->IsVisible()) return 0;
  switch (id) {
    case kLanguage:
      logic_.OnLanguage(static_cast<int>(language_->GetCurData()));
      break;
    case kStartWithWindows:
      logic_.OnStartWithWindows(start_->GetCheck() != 0);
      break;
    case kRestoreKeys:
      // The profile is read at the moment of the click, from the same selection that
      // ResetSelection writes.
      logic_.OnRestoreKeys(host_.Worker().selection().current_profile);
      break;
    case kRestoreDefaults:
      logic_.OnRestoreDefaults();
      break;
    case kSoftwareUpdate:
      logic_.OnSoftwareUpdate();
      break;
    case kFirmwareUpdate:
      logic_.OnFirmwareUpdate();
      break;
    case kWakeUpMethod:
      if (!wake_up_) return 0;
      logic_.OnWakeUpMethod(static_cast<int>(wake_up_->GetCurData()));
      break;
    default:
      return 0;
  }
  // Runs after each handled click, so the controls end up showing the logic's view and not merely
  // what was clicked.
  ShowView();
  return 1;
}

void SettingsPage::Load() {
  logic_.Load();
  ShowView();
}

void SettingsPage::OnWorkerNotices(unsigned notices) {
  // The notices are bit flags and several may arrive together, hence the mask instead of a
  // comparison.
  if (notices & notice::kUpdateStatus) ShowUpdateStatus();
}

void SettingsPage::ShowUpdateStatus() {
  const UpdateActions& updates = host_.Updates();
  logic_.ShowUpdateStatus(updates.SoftwareStatus(), updates.FirmwareStatus());
  ShowView();
}

// Selects list entries by their data, not by position, so their order can change freely. Only the
// wake-up list is tested for null, because the other controls are made for both families.
void SettingsPage::ShowView() {
  const SettingsPageView& view = logic_.view();
  language_->SelectData(view.language);
  start_->SetCheck(view.starts_with_windows ? 1 : 0);
  software_update_->SetUpgradeStatus(view.software_update);
  firmware_update_->SetUpgradeStatus(view.firmware_update);
  if (wake_up_) wake_up_->SelectData(view.wake_up_method);
}

// ---- SettingsSystem ------------------------------------------------------------------

void SettingsPage::UseLanguage(int language) {
  // CurrentLanguageId has to be set before the texts are reloaded, since the binding made in Build
  // passes it to the logic.
  WriteLanguageSetting(language);
  CurrentLanguageId = language;
  host_.ReloadTexts();
}

int SettingsPage::UserInterfaceLanguage() { return GetUserDefaultUILanguage(); }

// The leading :: reaches the free function; without it the method would call itself without end.
bool SettingsPage::StartsWithWindows() { return ::StartsWithWindows(); }

void SettingsPage::SetStartWithWindows(bool start) { ::SetStartWithWindows(start, ProgramPath()); }

// Zero is the exit_mode value for asking the user.
void SettingsPage::ResetCloseBehaviour() { WriteAppSetting(kExitModeSetting, L"0"); }

int SettingsPage::DeviceType() { return host_.Worker().link().state().device_type; }

void SettingsPage::ResetSelection() {
  // A reference, so the worker's own selection changes. Profiles restart at 1, while the layer and
  // the key restart at 0.
  PageSelection& selection = host_.Worker().selection();
  selection.current_profile = 1;
  selection.current_layer = 0;
  selection.selected_key = 0;
}

bool SettingsPage::HasLocalFirmwareUpdater() { return host_.Updates().HasLocalFirmwareUpdater(); }

// The title comes first in the parameters here but after the message and the window in
// ShowMessageBox.
bool SettingsPage::Confirm(int title_text, int message_text) {
  const TextBinder& texts = host_.Texts();
  return ShowMessageBox(texts.Text(message_text), host_.Window().GetSafeHwnd(), texts.Text(title_text), kTwoButtons) !=
         kAnsweredNo;
}

void SettingsPage::ShowMessage(int title_text, int message_text) {
  const TextBinder& texts = host_.Texts();
  ShowMessageBox(texts.Text(message_text), host_.Window().GetSafeHwnd(), texts.Text(title_text), kOneButton);
}
