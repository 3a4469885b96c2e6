/*
 * Carries out what the settings page's controls ask for. Where a change concerns stored device
 * settings, it is written to the database before its task is posted, so that the worker finds the
 * new values. The view struct keeps what the page shows, and refused input leaves it as it was.
 */
#include "periconf/settings/settings_page.h"

#include <utility>

#include "periconf/product/device_family.h"
#include "periconf/product/language_ids.h"
#include "periconf/product/task_codes.h"
#include "periconf/settings/keyboard_keys.h"
#include "periconf/settings/restore_defaults.h"
#include "periconf/settings/wake_up.h"
#include "periconf/storage/config_database.h"

SettingsPageLogic::SettingsPageLogic(DeviceFamily family, ConfigDatabase& db, SettingsSystem& system, TaskPosting tasks,
                                     TextLookup text)
    : family_(family), db_(db), system_(system), tasks_(std::move(tasks)), text_(std::move(text)) {}

void SettingsPageLogic::ShowSystemState(int language) {
  view_.language = language;
  view_.starts_with_windows = system_.StartsWithWindows();
}

void SettingsPageLogic::Load() {
  // A result of 0 leaves the view's earlier method, which starts as 1.
  if (const int method = ReadWakeUpMethod(db_)) view_.wake_up_method = method;
}

void SettingsPageLogic::OnLanguage(int language) {
  if (language != language::kChinese && language != language::kEnglish) return;
  UseLanguage(language);
}

void SettingsPageLogic::UseLanguage(int language) {
  view_.language = language;
  system_.UseLanguage(language);
}

void SettingsPageLogic::OnStartWithWindows(bool checked) {
  system_.SetStartWithWindows(checked);
  // The box tells what Windows will do, also when the registry refused.
  view_.starts_with_windows = system_.StartsWithWindows();
}

void SettingsPageLogic::OnRestoreDefaults() {
  if (!system_.Confirm(kRestoreDefaultsTitleText, kRestoreDefaultsMessageText)) return;
  system_.ResetCloseBehaviour();
  UseLanguage(RestoredLanguage(system_.UserInterfaceLanguage()));
  // Without a device selected only the close behaviour and the language are reset; the database
  // and the reset task are left out.
  if (system_.DeviceType() == 0) return;
  RestoreDefaultDatabase(db_, text_);
  system_.ResetSelection();
  tasks_.post(task::kFactoryReset);
}

void SettingsPageLogic::OnWakeUpMethod(int method) {
  // Neither the view nor the device follows a method that was not stored.
  if (!StoreWakeUpMethod(db_, method)) return;
  view_.wake_up_method = method;
  tasks_.post(task::kSendWakeUp);
}

void SettingsPageLogic::OnRestoreKeys(int profile) {
  // A mouse has no key table.
  if (!device_family::IsKeyboard(system_.DeviceType())) return;
  if (!system_.Confirm(kRestoreKeysTitleText, kRestoreKeysMessageText)) return;
  // The rows must go before the tasks are posted, since the reload reads the keys again.
  db_.ClearProfileKeys(profile);
  tasks_.post(task::kKeyboardKeys);
  // The keyboard page shows the keys it loaded: it loads them again.
  tasks_.post(task::kReloadPages);
}

void SettingsPageLogic::OnSoftwareUpdate() {
  // With an update published, its download is on its way already.
  if (view_.software_update == 0) system_.ShowMessage(kSoftwareUpdateTitleText, kLatestVersionText);
}

void SettingsPageLogic::OnFirmwareUpdate() {
  // Without a local updater the button does nothing.
  if (system_.HasLocalFirmwareUpdater()) tasks_.post(task::kLocalFirmwareUpdate);
}

void SettingsPageLogic::ShowUpdateStatus(int software, int firmware) {
  view_.software_update = software;
  view_.firmware_update = firmware;
}
