// The settings page of either device family: the interface language,
// starting with Windows, restoring the defaults, how the mouse wakes up
// through the receiver, restoring the keyboard's keys and the two update
// buttons. A change is stored first; a worker task then sends it. The
// registry, the message boxes, the window's texts and the update state are
// reached through SettingsSystem, so this runs without a window.
#pragma once
#include "periconf/settings/task_posting.h"
#include "periconf/storage/profiles.h"

class ConfigDatabase;

// The controls of both pages (the same ids on either).
namespace settings_control {
enum : int {
  kPanel = 130,
  kLanguageTitle = 131,
  kLanguage = 132,
  kStartWithWindows = 133,
  kRestoreKeys = 134,
  kRestoreDefaults = 135,
  kSoftwareUpdate = 136,
  kFirmwareUpdate = 137,
  kKeyboard = 138,    // keyboard page only
  kRightPanel = 611,  // mouse page only, as the wake-up rows
  kWakeUpLabel = 612,
  kWakeUpMethod = 613,
};
}  // namespace settings_control

// Message box texts (title, message).
constexpr int kRestoreDefaultsTitleText = 168;
constexpr int kRestoreDefaultsMessageText = 167;
constexpr int kSoftwareUpdateTitleText = 156;
constexpr int kLatestVersionText = 175;

struct SettingsPageView {
  int language = 0;  // data of the language box's entry; 0 none
  bool starts_with_windows = false;
  int wake_up_method = 1;   // data of the wake-up box's entry
  int software_update = 0;  // badge of 136: a newer program is published
  int firmware_update = 0;  // badge of 137: newer firmware is published
};

// What the page needs of the program around it.
class SettingsSystem {
 public:
  virtual ~SettingsSystem() = default;
  // Saves `language`, makes it the current one and gives the window its texts.
  virtual void UseLanguage(int language) = 0;
  // The Windows user's interface language.
  virtual int UserInterfaceLanguage() = 0;
  virtual bool StartsWithWindows() = 0;
  virtual void SetStartWithWindows(bool start) = 0;
  // Closing the window asks again how it should behave.
  virtual void ResetCloseBehaviour() = 0;
  // The selected device's type; 0 when none is selected.
  virtual int DeviceType() = 0;
  // The pages' profile, layer and key go back to the first ones.
  virtual void ResetSelection() = 0;
  // Whether the selected device's firmware updater lies in the program folder.
  virtual bool HasLocalFirmwareUpdater() = 0;
  // A question with two buttons; true unless the user declined.
  virtual bool Confirm(int title_text, int message_text) = 0;
  virtual void ShowMessage(int title_text, int message_text) = 0;
};

class SettingsPageLogic {
 public:
  SettingsPageLogic(DeviceFamily family, ConfigDatabase& db, SettingsSystem& system, TaskPosting tasks,
                    TextLookup text);

  DeviceFamily family() const { return family_; }
  const SettingsPageView& view() const { return view_; }

  // The language the program speaks and whether Windows starts it.
  void ShowSystemState(int language);
  // The selected device's stored settings (the wake-up method).
  void Load();
  // Language box: 2052 or 1033 becomes the program's language; any other
  // data changes nothing.
  void OnLanguage(int language);
  void OnStartWithWindows(bool checked);
  // Asks first. Then closing asks again, the language follows Windows and,
  // with a device selected, the database returns to its first-use rows and
  // task 10 resets the device.
  void OnRestoreDefaults();
  // Stores the method (1 or 2) and posts task 24; another value changes nothing.
  void OnWakeUpMethod(int method);
  // A keyboard's keys of `profile`: asks first, removes them, posts task 6
  // and has the pages show the profile again.
  void OnRestoreKeys(int profile);
  // Update button 136: without a newer version published, says this is the latest.
  void OnSoftwareUpdate();
  // Update button 137: starts the local firmware updater (task 23) when it exists.
  void OnFirmwareUpdate();
  // What the update checks found: 1 where a newer version is published.
  void ShowUpdateStatus(int software, int firmware);

 private:
  void UseLanguage(int language);

  DeviceFamily family_;
  ConfigDatabase& db_;
  SettingsSystem& system_;
  TaskPosting tasks_;
  TextLookup text_;
  SettingsPageView view_;
};
