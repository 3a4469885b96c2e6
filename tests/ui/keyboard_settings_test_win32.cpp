// The keyboard family's settings page 54 in the real window with the
// simulated K87, driven by real clicks: its controls, the language and the
// defaults routed as on the mouse's page, restoring the keyboard's keys, and
// the update buttons with their badge against a local update server.
//
// Sections: fixture · the page · language and defaults · restore keys ·
//           update buttons
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "base/program_folder_win32.h"
#include "lumo/controls/combo_box.h"
#include "lumo/core/mcontrol_font.h"
#include "lumo/core/mdialog.h"
#include "lumo/device_controls/keyboard_ctrl.h"
#include "lumo/device_controls/upgrade_button.h"
#include "periconf/app/device_worker.h"
#include "periconf/app/language_setting_win32.h"
#include "periconf/product/language_ids.h"
#include "periconf/product/task_codes.h"
#include "periconf/settings/restore_defaults.h"
#include "periconf/storage/config_database.h"
#include "periconf/ui/dialogs/ui_message_box.h"
#include "periconf/ui/lang_text_win32.h"
#include "periconf/ui/settings/app_setting_win32.h"
#include "periconf/ui/window_ids.h"
#include "tests/support/modal_script_win32.h"
#include "tests/ui/main_window_fixture_win32.h"
#include "tests/update/local_http_server_win32.h"
#include "tools/mouse-sim/sim_catalogue.h"

namespace {

constexpr int kSettingsTab = 4;  // of the keyboard strip
// Both settings pages hold controls under the same ids, 132 and 136 among them, so a check about
// one page has to look the id up inside that page, as OnPage does.
constexpr int kKeyboardSettings = 54;
constexpr int kMouseSettings = 504;
constexpr int kLanguageBox = 132;
constexpr int kRestoreKeys = 134;
constexpr int kRestoreDefaults = 135;
constexpr int kSoftwareUpdate = 136;
constexpr int kFirmwareUpdate = 137;
constexpr int kKeyboardPicture = 138;
constexpr int kKeyA = 4;

// ---- fixture ------------------------------------------------------------------

// The program's own version and where it looks for newer ones.
LocalHttpServer& UpdateServer() {
  // Created on the first call and never deleted, so the address handed to the catalogue keeps
  // answering for the whole test process, across all the tests that share the window.
  static LocalHttpServer* server = new LocalHttpServer;
  return *server;
}

class KeyboardSettingsTest : public MainWindowTest {
 public:
  // Before the first test builds the shared window.
  static void SetUpTestSuite() {
    // The static's initialiser runs once per process, so a repeated run of the suite does not
    // choose the catalogue again for a window that already exists.
    static const bool chosen = [] {
      DeviceCatalogue catalogue = SimulatedKeyboardCatalogue();
      catalogue.software.version = L"1.0.0";
      catalogue.software.upgrade = UpdateServer().Address("/software/");
      // The same version as the catalogue's own, so a check made before a test publishes something
      // else finds nothing newer.
      UpdateServer().Set("/software/version", {200, "1.0.0"});
      MainWindow::UseCatalogue(catalogue);
      return true;
    }();
    (void)chosen;
  }
  void SetUp() override {
    ASSERT_TRUE(UpdateServer().running());
    // The language is written to the stored setting and outlives a test, so each test sets English
    // again, whatever the one before it chose.
    UseLanguage(language::kEnglish);
    // A known value that differs from the 0 which restoring the defaults leaves behind.
    WriteAppSetting(kExitModeSetting, L"1");
    LinkKeyboard();
    // A fatal assertion inside LinkKeyboard returns only from LinkKeyboard; without this check the
    // clicks below would go on with no keyboard linked.
    if (HasFatalFailure()) return;
    w.Click(w.TabCentre(control::kKeyboardStrip, kSettingsTab));
    ASSERT_TRUE(w.Shown(kKeyboardSettings));
  }
  void UseLanguage(int language) {
    // The stored setting and the id in memory are both changed before the reload, so they agree by
    // the time the window fetches its texts again.
    WriteLanguageSetting(language);
    CurrentLanguageId = language;
    w.dialog().ReloadTexts();
  }
  // The page itself must exist, since its pointer is used unchecked; an id the page does not hold
  // gives null, which the page test relies on.
  MControl* OnPage(int page, int id) { return w.Control(page)->GetControl(id); }
  UpgradeButton* UpdateButton(int id) { return dynamic_cast<UpgradeButton*>(w.Control(id)); }
  MComboBox* LanguageBox(int page) { return dynamic_cast<MComboBox*>(OnPage(page, kLanguageBox)); }
  // Clicks the control; the message box that follows is read and answered
  // with `answer`. Empty when no message box showed.
  std::wstring ClickAndAnswer(int id, unsigned answer) {
    std::wstring message;
    ModalScript script;
    // These steps run while Run is still busy with the click below, and the local message outlives
    // them, so capturing it by reference holds. The title is read before the answer is clicked,
    // because the answer closes the box.
    script.WaitFor(L"MessageBox").Then([&message, answer] {
      MDialog* box = FindDialog(L"MessageBox");
      message = dynamic_cast<MControlFont*>(box->GetControl(CUIMessageBox::kMessage))->GetTitle();
      ClickControl(*box, answer);
    });
    script.Run([&] { w.ClickControl(id); });
    EXPECT_TRUE(w.PumpUntilIdle());
    w.Pump(200);
    return message;
  }
  // Clicks the control and checks that no message box shows.
  void ClickWithoutMessage(int id) {
    // A script with no steps: nothing here would answer a message box if one opened.
    ModalScript none;
    none.Run([&] { w.ClickControl(id); });
    EXPECT_EQ(CountWindows(L"MessageBox"), 0);
    EXPECT_TRUE(w.PumpUntilIdle());
  }
  int KeyRows(int profile) {
    std::vector<KeyAssignmentRecord> rows;
    // The count is the call's return value; the rows themselves are not looked at.
    return configDatabase().ListKeyAssignments(profile, 0, &rows);
  }
};

// ---- the page -------------------------------------------------------------------

TEST_F(KeyboardSettingsTest, ThePageHasTheMousePagesControlsWithTheKeyboardsDifferences) {
  const int h = 720;
  // Rectangles are left, top, right, bottom: the language box at (80, 150, 300, 188) is 220 wide
  // and 38 high, and the panel 130 ends at 719, one less than h.
  const struct {
    int id;
    CRect rect;
  } placed[] = {
      {130, CRect(60, 60, 320, h - 1)},
      {kLanguageBox, CRect(80, 150, 300, 188)},
      {133, CRect(80, 200, 300, 238)},
      {kRestoreDefaults, CRect(80, 360, 300, 396)},
  };
  for (const auto& p : placed) {
    MControl* c = OnPage(kKeyboardSettings, p.id);
    ASSERT_NE(c, nullptr) << p.id;
    EXPECT_EQ(c->GetRect(), p.rect) << p.id;
    EXPECT_TRUE(w.Shown(p.id)) << p.id;
  }
  EXPECT_EQ(w.Title(131), Text(150));
  EXPECT_EQ(w.Title(133), Text(151));
  EXPECT_EQ(w.Title(kRestoreKeys), Text(152));
  EXPECT_EQ(w.Title(kRestoreDefaults), Text(153));
  EXPECT_EQ(w.Title(kSoftwareUpdate), Text(156));
  EXPECT_EQ(w.Title(kFirmwareUpdate), Text(157));
  // GetCurData gives the language id of the chosen entry, not its row in the list.
  EXPECT_EQ(LanguageBox(kKeyboardSettings)->GetCurData(), language::kEnglish);
  ASSERT_NE(UpdateButton(kSoftwareUpdate), nullptr);
  ASSERT_NE(UpdateButton(kFirmwareUpdate), nullptr);

  auto* picture = dynamic_cast<KeyboardCtrl*>(OnPage(kKeyboardSettings, kKeyboardPicture));
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->GetKeyboardCtrlMode(), KeyboardCtrl::kAnimation);
  // The picture exists on the page but takes up no room there.
  EXPECT_TRUE(picture->GetRect().IsRectEmpty());
  for (int mouse_only : {611, control::kWakeUpLabel, control::kWakeUpMethod}) {
    EXPECT_EQ(OnPage(kKeyboardSettings, mouse_only), nullptr) << mouse_only;
    // Finding the same ids on the mouse's page shows that they are real, so the null above cannot
    // come from a mistyped id.
    EXPECT_NE(OnPage(kMouseSettings, mouse_only), nullptr) << mouse_only;
  }
  EXPECT_EQ(OnPage(kMouseSettings, kKeyboardPicture), nullptr);
  SaveShot(w.hwnd(), L"keyboard-settings-en.png");
}

// ---- language and defaults ---------------------------------------------------------

TEST_F(KeyboardSettingsTest, ALanguageChosenHereIsTheWholeProgramsLanguage) {
  // Chinese comes first because SetUp left English: each choice is then a real change, and the
  // last one ends in English again.
  const struct {
    int entry, language;
    const wchar_t* shot;
  } choices[] = {{0, language::kChinese, L"keyboard-settings-zh.png"}, {1, language::kEnglish, nullptr}};
  for (const auto& choice : choices) {
    SCOPED_TRACE(choice.language);
    w.Choose(kLanguageBox, choice.entry);
    EXPECT_EQ(CurrentLanguageId, choice.language);
    EXPECT_EQ(ReadLanguageSetting(), choice.language);
    // The expected text is fetched for a named language, so it does not depend on
    // CurrentLanguageId, which is itself being tested.
    EXPECT_EQ(w.Title(131), GetLangTextIn(ProgramFolder(), choice.language, 150));
    EXPECT_EQ(w.Title(kSoftwareUpdate), GetLangTextIn(ProgramFolder(), choice.language, 156));
    EXPECT_EQ(w.Title(control::kPageTitle), GetLangTextIn(ProgramFolder(), choice.language, 56));
    // The mouse's page speaks the same language.
    EXPECT_EQ(LanguageBox(kMouseSettings)->GetCurData(), choice.language);
    if (choice.shot) SaveShot(w.hwnd(), choice.shot);
  }
}

TEST_F(KeyboardSettingsTest, RestoreDefaultsAsksThenRestoresLanguageAndDatabase) {
  UseLanguage(language::kChinese);
  // Exit mode 2 and the DPI value 5000 both differ from the restored 0 and 800, so a restore that
  // skipped either would show.
  WriteAppSetting(kExitModeSetting, L"2");
  configDatabase().SetConfigValue(1, L"dpi_group0_value", L"5000");

  // The second button declines: language, exit mode and database value must all be as they were
  // set above.
  EXPECT_EQ(ClickAndAnswer(kRestoreDefaults, CUIMessageBox::kSecondButton), Text(167));
  EXPECT_EQ(CurrentLanguageId, language::kChinese);
  EXPECT_EQ(ReadAppSetting(kExitModeSetting), 2);
  std::wstring stored;
  configDatabase().GetConfigValue(1, L"dpi_group0_value", &stored);
  EXPECT_EQ(stored, L"5000");

  ClickAndAnswer(kRestoreDefaults, CUIMessageBox::kFirstButton);
  // The restored language follows the Windows display language, so the expectation is computed
  // from it instead of being fixed.
  const int language = RestoredLanguage(GetUserDefaultUILanguage());
  EXPECT_EQ(CurrentLanguageId, language);
  EXPECT_EQ(LanguageBox(kKeyboardSettings)->GetCurData(), language);
  EXPECT_EQ(w.Title(131), GetLangTextIn(ProgramFolder(), language, 150));
  EXPECT_EQ(ReadAppSetting(kExitModeSetting), 0);
  configDatabase().GetConfigValue(1, L"dpi_group0_value", &stored);
  EXPECT_EQ(stored, L"800");
  EXPECT_EQ(w.dialog().worker()->selection().current_profile, 1);
}

// ---- restore keys --------------------------------------------------------------------

TEST_F(KeyboardSettingsTest, RestoreKeysEmptiesTheProfilesKeysOnTheKeyboard) {
  const int profile = w.dialog().worker()->selection().current_profile;
  KeyAssignmentRecord row;
  row.profile = profile;
  row.key_code = kKeyA;
  row.macro_type = 2;
  row.macro_value = 30;
  row.macro_desc = L"1";
  ASSERT_GT(configDatabase().SaveKeyAssignment(row), 0);
  // The row went straight into the database, so the worker has to be told to send the keys to the
  // keyboard.
  w.dialog().PostTask(task::kKeyboardKeys);
  ASSERT_TRUE(w.PumpUntilIdle());
  // The memory is read as hex, two digits a byte, and the table starts with the key codes: key A,
  // code 4, shows as "04". Waiting for it first gives the "00" at the end its meaning, since a
  // table that had never been filled would start with "00" too.
  ASSERT_TRUE(w.PumpUntil([&] { return w.Memory()["keyboard.table"].substr(0, 2) == "04"; }));

  EXPECT_EQ(ClickAndAnswer(kRestoreKeys, CUIMessageBox::kSecondButton), Text(165));
  // Declining keeps the one stored row.
  EXPECT_EQ(KeyRows(profile), 1);

  EXPECT_EQ(ClickAndAnswer(kRestoreKeys, CUIMessageBox::kFirstButton), Text(165));
  EXPECT_EQ(KeyRows(profile), 0);
  EXPECT_TRUE(w.PumpUntil([&] { return w.Memory()["keyboard.table"].substr(0, 2) == "00"; }))
      << "the emptied table reached the keyboard";
}

// ---- update buttons ------------------------------------------------------------------

TEST_F(KeyboardSettingsTest, APublishedVersionPutsTheBadgeOnTheUpdateButton) {
  // Nothing newer: the button says so.
  UpdateServer().Set("/software/version", {200, "1.0.0"});
  w.dialog().PostTask(task::kSoftwareCheck);
  ASSERT_TRUE(w.PumpUntilIdle());
  EXPECT_EQ(UpdateButton(kSoftwareUpdate)->GetUpgradeStatus(), 0);
  EXPECT_EQ(ClickAndAnswer(kSoftwareUpdate, CUIMessageBox::kFirstButton), Text(175));

  // Remembered so that the later count can prove the server was asked again and the badge did not
  // come from an earlier answer.
  const int asked = UpdateServer().Served("/software/version");
  UpdateServer().Set("/software/version", {200, "1.0.10"});
  w.dialog().PostTask(task::kSoftwareCheck);
  ASSERT_TRUE(w.PumpUntil([&] { return UpdateButton(kSoftwareUpdate)->GetUpgradeStatus() == 1; }));
  EXPECT_GT(UpdateServer().Served("/software/version"), asked);
  // The badge belongs to the software alone; a newer program version leaves the firmware button at
  // 0.
  EXPECT_EQ(UpdateButton(kFirmwareUpdate)->GetUpgradeStatus(), 0);
  // The mouse's page carries the same badge.
  EXPECT_EQ(dynamic_cast<UpgradeButton*>(OnPage(kMouseSettings, kSoftwareUpdate))->GetUpgradeStatus(), 1);
  ASSERT_TRUE(w.PumpUntilIdle());
  w.Pump(300);
  SaveShot(w.hwnd(), L"keyboard-settings-badge.png");

  // With the update on its way, the button has nothing to say.
  ClickWithoutMessage(kSoftwareUpdate);
  // The K87 has no firmware updater of its own: nothing starts.
  ClickWithoutMessage(kFirmwareUpdate);
  // The keyboard must still be linked after the click on the firmware button.
  EXPECT_TRUE(Linked());
}

}  // namespace
