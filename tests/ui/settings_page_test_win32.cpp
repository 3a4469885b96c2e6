// The settings page, the close behaviour and the tray in the real window
// under Wine, driven by real clicks: the language, starting with Windows
// against the registry, restoring the defaults, the wake-up method against
// the simulated mouse, hiding in the tray and coming back.
//
// Sections: fixture · language · start with Windows · wake-up method ·
//           update buttons · restore defaults · close behaviour and tray
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "base/program_folder_win32.h"
#include "lumo/controls/check_button.h"
#include "lumo/controls/combo_box.h"
#include "lumo/controls/combo_wnd.h"
#include "lumo/controls/tab_ctrl.h"
#include "lumo/device_controls/button_map_ctrl.h"
#include "lumo/device_controls/upgrade_button.h"
#include "periconf/app/app_paths_win32.h"
#include "periconf/app/language_setting_win32.h"
#include "periconf/app/product_key_win32.h"
#include "periconf/catalogue/key_catalogue.h"
#include "periconf/product/language_ids.h"
#include "periconf/product/product.h"
#include "periconf/product/task_codes.h"
#include "periconf/settings/restore_defaults.h"
#include "periconf/storage/config_database.h"
#include "periconf/ui/dialogs/close_window_tip_dlg.h"
#include "periconf/ui/dialogs/ui_message_box.h"
#include "periconf/ui/lang_text_win32.h"
#include "periconf/ui/settings/app_setting_win32.h"
#include "periconf/ui/settings/start_with_windows_win32.h"
#include "periconf/ui/window_ids.h"
#include "periconf/ui/window/tray_icon_win32.h"
#include "tests/support/modal_script_win32.h"
#include "tests/ui/main_window_fixture_win32.h"
#include "tests/ui/tray_probe_win32.h"

namespace {

// Drives the real main window by clicks and pumps its messages until the effect shows up in a
// control, the registry, the database, the log or the simulated mouse's memory. The tests share
// one fixture, which fixes the language and close behaviour first. OpenSettings then links a
// mouse, fills its database and opens the page, so tests of the page's controls call it before
// anything else. Choices made in modal dialogs are queued in a ModalScript before the click that
// opens the dialog. The tray tests send the icon's callback message straight to the window instead
// of clicking in the notification area.
constexpr int kSettingsTab = 5;
constexpr int kSettingsPage = 504;
constexpr int kLanguageBox = 132;
constexpr int kStartBox = 133;
constexpr int kRestoreButton = 135;
constexpr int kSoftwareButton = 136;
constexpr int kFirmwareButton = 137;
constexpr int kButtonList = 516;  // the button page's list of buttons

// ---- fixture ------------------------------------------------------------------

class SettingsPageTest : public MainWindowTest {
 public:
  // Both values outlive a single test, so each test starts from known ones: English texts, and
  // close behaviour 1, which hides the window without asking.
  void SetUp() override {
    UseLanguage(language::kEnglish);
    WriteAppSetting(kExitModeSetting, L"1");
  }
  // The language is held in two places, the stored setting and CurrentLanguageId. Both are set
  // before ReloadTexts, so that the reload runs with the new language already in force.
  void UseLanguage(int language) {
    WriteLanguageSetting(language);
    CurrentLanguageId = language;
    w.dialog().ReloadTexts();
  }
  // The page of a linked mouse whose database holds the first-use rows.
  void OpenSettings(bool cable) {
    // What start-up does before the window exists.
    CreateFolderTree(GetDataFolder() + L"db");
    LinkBy(cable);
    configDatabase().OpenForProduct(GetDataFolder(), kDatabaseTitle);
    // The restore gets its texts through GetLangText, so the rows are filled after the language is
    // chosen and before the click that shows the page.
    RestoreDefaultDatabase(configDatabase(), [](int n) { return GetLangText(n); });
    w.Click(w.TabCentre(control::kMouseStrip, kSettingsTab));
    // A failed ASSERT in a helper leaves only the helper. The calling test runs on, so its later
    // checks may fail as well.
    ASSERT_TRUE(w.Shown(kSettingsPage));
  }
  // Opens the box's drop-down and clicks its entry.
  void Choose(int box_id, int entry) {
    // The drop-down is a window of its own that exists only after the first click, hence the wait
    // before its handle is used. The second wait sees it closed again, so that a following click
    // does not land on an open list.
    auto* box = dynamic_cast<MComboBox*>(w.Control(box_id));
    w.ClickControl(box_id);
    ASSERT_TRUE(w.PumpUntil([&] { return box->GetDropDown() != nullptr; }));
    // Entries are 30 pixels high below a 6 pixel margin, and the click aims at the middle of one:
    // y is 21 for entry 0 and 51 for entry 1.
    ClickAt(box->GetDropDown()->GetSafeHwnd(), CPoint(50, 6 + 30 * entry + 15));
    ASSERT_TRUE(w.PumpUntil([&] { return box->IsOpen() == 0; }));
    w.Pump(100);
  }
  bool Checked(int id) { return dynamic_cast<CCheckButton*>(w.Control(id))->GetCheck() != 0; }
  // The lookup's result is not checked, so a key without a row normally shows up as an empty
  // string and fails the comparison in the test.
  std::wstring Stored(const std::wstring& key, int profile = 1) {
    std::wstring value;
    configDatabase().GetConfigValue(profile, key, &value);
    return value;
  }
  std::wstring Tooltip(int id) { return w.Control(id)->GetTooltip(); }
};

// ---- language -------------------------------------------------------------------

// Every text the settings page and the window show, by the number it comes from.
std::vector<std::pair<std::wstring, int>> ShownTexts(SettingsPageTest& t) {
  // The texts are read from the live controls at the time of the call, so call this again after
  // each language change. A new text on the page needs a pair here to be covered.
  MainWindow& w = t.w;
  auto* wake_up = dynamic_cast<MComboBox*>(w.Control(control::kWakeUpMethod));
  return {{w.Title(131), 150},
          {w.Title(kStartBox), 151},
          {w.Title(kRestoreButton), 153},
          {w.Title(control::kWakeUpLabel), 183},
          {wake_up->GetItemText(0), 184},
          {wake_up->GetItemText(1), 185},
          {w.Title(control::kPageTitle), 56},
          {t.Tooltip(control::kCloseButton), 171},
          {t.Tooltip(43), 3},
          {w.Title(control::kConnectionLine), 60},
          {w.Strip(control::kMouseStrip)->GetItemInfo(1)->text, 51},
          {w.Strip(control::kMouseStrip)->GetItemInfo(kSettingsTab)->text, 56},
          // The button page's label of the left button, which the left-click rule compares.
          {dynamic_cast<MouseKeyCtrl*>(w.Control(kButtonList))->GetItemKeyDesc(0), kLeftClickText}};
}

TEST_F(SettingsPageTest, ChoosingALanguageChangesEveryShownTextAndIsStored) {
  OpenSettings(false);
  // Chinese comes first because SetUp leaves the window in English. That way both choices are real
  // changes, one in each direction.
  const struct {
    int entry, language;
    const wchar_t* shot;
  } choices[] = {{0, language::kChinese, L"mouse-settings-zh.png"}, {1, language::kEnglish, L"mouse-settings-en.png"}};
  for (const auto& choice : choices) {
    SCOPED_TRACE(choice.language);
    Choose(kLanguageBox, choice.entry);
    SaveShot(w.hwnd(), choice.shot);
    EXPECT_EQ(CurrentLanguageId, choice.language);
    EXPECT_EQ(ReadLanguageSetting(), choice.language);
    for (const auto& [shown, number] : ShownTexts(*this)) {
      // The wanted text is looked up by explicit language, not through CurrentLanguageId, so a
      // wrong current language cannot make both sides agree.
      const std::wstring wanted = GetLangTextIn(ProgramFolder(), choice.language, number);
      // Without this check, a missing text would equal a control that shows nothing.
      EXPECT_FALSE(wanted.empty()) << number;
      EXPECT_EQ(shown, wanted) << "text " << number;
      // The two languages differ, so a text left behind is caught.
      const int other = choice.language == language::kChinese ? language::kEnglish : language::kChinese;
      EXPECT_NE(shown, GetLangTextIn(ProgramFolder(), other, number)) << "text " << number;
    }
  }
}

// ---- start with Windows -----------------------------------------------------------

TEST_F(SettingsPageTest, StartWithWindowsWritesAndDeletesTheRunValue) {
  // The Run value belongs to the user's registry and may be left from an earlier run. It is
  // cleared before the page opens, so that the first click ticks the box and the second one clears
  // it.
  SetStartWithWindows(false, L"");
  OpenSettings(false);
  ASSERT_FALSE(Checked(kStartBox));

  w.ClickControl(kStartBox);
  EXPECT_TRUE(Checked(kStartBox));
  const UserValue value = ReadUserValue(kRunKey, kProductTitle);
  ASSERT_EQ(value.outcome, UserValue::kRead);
  // The path is stored in quotes, because Windows reads the Run value as a command line and a
  // folder name with a space would otherwise split it.
  EXPECT_EQ(value.text, L"\"" + ProgramPath() + L"\"");

  w.ClickControl(kStartBox);
  EXPECT_FALSE(Checked(kStartBox));
  EXPECT_FALSE(StartsWithWindows());
}

// ---- wake-up method -------------------------------------------------------------

TEST_F(SettingsPageTest, WakeUpMethodReachesTheMouseThroughTheReceiver) {
  OpenSettings(false);
  ASSERT_TRUE(w.Shown(control::kWakeUpMethod));
  // The three numberings differ: entry 1 is stored as "2" and reaches the mouse as "1", while
  // entry 0 is stored as "1" and reaches it as "0". Entry 1 goes first because the defaults
  // already hold "1", so starting with entry 0 would change nothing.
  const struct {
    int entry;
    const wchar_t* stored;
    const char* memory;
  } choices[] = {{1, L"2", "1"}, {0, L"1", "0"}};
  for (const auto& choice : choices) {
    Choose(control::kWakeUpMethod, choice.entry);
    ASSERT_TRUE(w.PumpUntilIdle());
    EXPECT_EQ(Stored(L"wakeupmethod"), choice.stored);
    // The row is there once the tasks are done, but the simulated mouse's memory is polled, as it
    // may follow a little later.
    EXPECT_TRUE(w.PumpUntil([&] { return w.Memory()["wakeup_method"] == choice.memory; })) << choice.memory;
  }
}

TEST_F(SettingsPageTest, WakeUpMethodIsNotOfferedOnTheCable) {
  OpenSettings(true);
  EXPECT_FALSE(w.Shown(control::kWakeUpLabel));
  EXPECT_FALSE(w.Shown(control::kWakeUpMethod));
}

// ---- update buttons ----------------------------------------------------------------

// The program's log in the data folder, line by line.
std::vector<std::string> LogLines() {
  // The file is opened afresh on each call, so lines written since the last call are seen. A log
  // that does not exist yet gives an empty list.
  std::vector<std::string> lines;
  std::ifstream file(std::filesystem::path(GetDataFolder() + L"periconf.log"), std::ios::binary);
  for (std::string line; std::getline(file, line);) lines.push_back(line);
  return lines;
}

// Only lines from index from onwards count. Take LogLines().size() before the action, and older
// entries with the same text cannot satisfy the check.
bool Logged(const std::string& text, size_t from) {
  const std::vector<std::string> lines = LogLines();
  for (size_t i = from; i < lines.size(); ++i) {
    if (lines[i].find(text) != std::string::npos) return true;
  }
  return false;
}

TEST_F(SettingsPageTest, TheUpdateButtonsShowAndTheirBadgeIsClear) {
  OpenSettings(false);
  for (int id : {kSoftwareButton, kFirmwareButton}) {
    auto* button = dynamic_cast<UpgradeButton*>(w.Control(id));
    ASSERT_NE(button, nullptr) << id;
    EXPECT_TRUE(w.Shown(id)) << id;
    EXPECT_EQ(button->GetUpgradeStatus(), 0) << id;
  }
}

TEST_F(SettingsPageTest, TheFirmwareButtonStartsTheMousesOwnUpdaterOnlyWhenItIsInstalled) {
  OpenSettings(false);
  const std::filesystem::path folder(GetAppFolder() + L"firmware");
  const std::filesystem::path updater = folder / L"FirmwareUpdateTool-R480.exe";
  // The first half of the test depends on the updater being absent, so a file left behind by an
  // interrupted run stops it here.
  ASSERT_FALSE(std::filesystem::exists(updater));
  const std::string not_started = "local firmware updater not started";
  const size_t before = LogLines().size();
  w.ClickControl(kFirmwareButton);
  ASSERT_TRUE(w.PumpUntilIdle());
  // The shorter text is searched on purpose: it would match the line about a failed start too, so
  // its absence shows that no updater task got as far as logging.
  EXPECT_FALSE(Logged("local firmware updater", before)) << "no updater, no task";

  // An updater that cannot start: the task runs, the mouse is found again.
  const bool made = std::filesystem::create_directories(folder);
  // An empty file exists under the right name, but Windows cannot run it. It is closed at once, so
  // that no open handle gets in the way of the start or of the removal below.
  std::ofstream(updater, std::ios::binary).close();
  w.ClickControl(kFirmwareButton);
  EXPECT_TRUE(w.PumpUntil([&] { return Logged(not_started, before); }));
  ASSERT_TRUE(w.PumpUntilIdle());
  EXPECT_TRUE(w.PumpUntil([&] { return Linked(); }));
  std::filesystem::remove(updater);
  // made is true only if this test created the folder, so a folder that was there before stays.
  if (made) std::filesystem::remove(folder);
}

// ---- restore defaults -------------------------------------------------------------

class RestoreDefaultsTest : public SettingsPageTest {
 public:
  // The user's own state: Chinese, exit on close, a changed DPI stored and on the mouse.
  void ChangeEverything() {
    // The first-use value must be read before it is overwritten below; the restore test compares
    // against it.
    first_use_dpi = Stored(L"dpi_group0_value");
    UseLanguage(language::kChinese);
    WriteAppSetting(kExitModeSetting, L"2");
    configDatabase().SetConfigValue(1, L"dpi_index", L"0");
    configDatabase().SetConfigValue(1, L"dpi_group0_value", L"5000");
    configDatabase().SetConfigValue(1, L"wakeupmethod", L"2");
    // The lines above change only the database. The posted task carries the DPI to the mouse, and
    // waiting for 5000 there makes the later return to 800 a real change.
    w.dialog().PostTask(task::kSendDpi);
    ASSERT_TRUE(w.PumpUntilIdle());
    ASSERT_TRUE(w.PumpUntil([&] { return w.Memory()["profile1.dpi.stage0.value"] == "5000"; }));
  }
  std::wstring first_use_dpi;
  void ClickRestore(int answer_button) {
    // The steps are queued first because the click on the restore button opens a modal box, which
    // has to be answered while that click is still being handled.
    ModalScript script;
    script.WaitFor(L"MessageBox").Then([answer_button] { ClickControl(*FindDialog(L"MessageBox"), answer_button); });
    script.Run([&] { w.ClickControl(kRestoreButton); });
    ASSERT_TRUE(script.Finished());
    ASSERT_TRUE(w.PumpUntilIdle());
    w.Pump(200);
  }
};

TEST_F(RestoreDefaultsTest, YesRestoresDatabaseLanguageAndTheMouse) {
  OpenSettings(false);
  ChangeEverything();
  ClickRestore(CUIMessageBox::kFirstButton);

  // The restored language follows the user's Windows display language, so the expected value is
  // computed and not fixed to English.
  const int language = RestoredLanguage(GetUserDefaultUILanguage());
  EXPECT_EQ(CurrentLanguageId, language);
  EXPECT_EQ(ReadLanguageSetting(), language);
  EXPECT_EQ(w.Title(131), GetLangTextIn(ProgramFolder(), language, 150));
  // 0 means that no behaviour is chosen, so the next close would ask again.
  EXPECT_EQ(ReadAppSetting(kExitModeSetting), 0);
  EXPECT_EQ(Stored(L"dpi_group0_value"), first_use_dpi);
  EXPECT_EQ(Stored(L"dpi_index"), L"2");
  EXPECT_EQ(Stored(L"wakeupmethod"), L"1");
  EXPECT_EQ(configDatabase().GetActiveProfile(), 1);
  // The factory reset reached the mouse.
  EXPECT_TRUE(w.PumpUntil([&] { return w.Memory()["profile1.dpi.stage0.value"] == "800"; }));
  // The open page has to follow as well: the box's current data is 1, the same value as the stored
  // row.
  EXPECT_EQ(dynamic_cast<MComboBox*>(w.Control(control::kWakeUpMethod))->GetCurData(), 1);
}

TEST_F(RestoreDefaultsTest, NoLeavesEverythingAsItWas) {
  OpenSettings(false);
  ChangeEverything();
  // Taken before the answer, when ChangeEverything has already seen 5000 arrive on the mouse.
  const std::string mouse = w.Memory()["profile1.dpi.stage0.value"];
  ClickRestore(CUIMessageBox::kSecondButton);
  EXPECT_EQ(CurrentLanguageId, language::kChinese);
  EXPECT_EQ(ReadAppSetting(kExitModeSetting), 2);
  EXPECT_EQ(Stored(L"dpi_group0_value"), L"5000");
  EXPECT_EQ(w.Memory()["profile1.dpi.stage0.value"], mouse);
}

// ---- close behaviour and tray -------------------------------------------------------

TEST_F(SettingsPageTest, TheIconShowsWhileTheWindowLives) { EXPECT_TRUE(TrayIconShown(w.hwnd())); }

TEST_F(SettingsPageTest, CloseHidesWhenSoChosenAndTheIconBringsTheWindowBack) {
  // Stored 1 hides at once, while 0 brings up the dialog, where hiding is chosen and applied. Both
  // cases therefore end with 1 stored and the icon still in place.
  const struct {
    const char* name;
    const wchar_t* stored;
    bool asks;
  } cases[] = {{"stored 1", L"1", false}, {"nothing stored, hide chosen", L"0", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WriteAppSetting(kExitModeSetting, c.stored);
    ModalScript script;
    if (c.asks) {
      script.WaitFor(L"CloseWindowTipDlg")
          .Then([] { ClickControl(*FindDialog(L"CloseWindowTipDlg"), CloseWindowTipDlg::kHideChoice); })
          .Then([] { ClickControl(*FindDialog(L"CloseWindowTipDlg"), CloseWindowTipDlg::kApply); });
    }
    // With nothing to ask, the script has no steps, and Finished holds without a dialog having
    // appeared.
    script.Run([&] { w.ClickControl(control::kCloseButton); });
    ASSERT_TRUE(script.Finished());
    EXPECT_FALSE(IsWindowVisible(w.hwnd()));
    EXPECT_EQ(ReadAppSetting(kExitModeSetting), 1);
    EXPECT_TRUE(TrayIconShown(w.hwnd()));

    // What the shell sends for a left click on the icon.
    SendMessageW(w.hwnd(), TrayIcon::kCallbackMessage, TrayIcon::kIconId, WM_LBUTTONDOWN);
    w.Pump(100);
    EXPECT_TRUE(IsWindowVisible(w.hwnd()));
  }
}

TEST_F(SettingsPageTest, OtherMouseEventsOnTheIconDoNothing) {
  ShowWindow(w.hwnd(), SW_HIDE);
  // The left press and the right release are missing from this list because they do have an
  // effect: one shows the window, the other opens the menu.
  for (UINT message : {WM_MOUSEMOVE, WM_LBUTTONUP, WM_RBUTTONDOWN}) {
    SendMessageW(w.hwnd(), TrayIcon::kCallbackMessage, TrayIcon::kIconId, message);
  }
  w.Pump(100);
  EXPECT_FALSE(IsWindowVisible(w.hwnd()));
  // The double click does bring the window back, which proves that the messages above reached the
  // handler and were ignored there.
  SendMessageW(w.hwnd(), TrayIcon::kCallbackMessage, TrayIcon::kIconId, WM_LBUTTONDBLCLK);
  w.Pump(100);
  EXPECT_TRUE(IsWindowVisible(w.hwnd()));
}

// Clicks the first item of the menu that shows.
void ClickFirstMenuItem() {
  // #32768 is the window class Windows gives to popup menus. The menu belongs to no control of the
  // program, so it is found by this class.
  HWND menu_window = FindWindowW(L"#32768", nullptr);
  ASSERT_NE(menu_window, nullptr);
  auto menu = reinterpret_cast<HMENU>(SendMessageW(menu_window, MN_GETHMENU, 0, 0));
  EXPECT_EQ(GetMenuItemID(menu, 0), TrayIcon::kCloseBehaviourCommand);
  EXPECT_EQ(GetMenuItemID(menu, 1), TrayIcon::kExitCommand);
  // The rectangle comes in screen coordinates, so the click goes through the desktop window. An
  // item from 100 to 300 across is clicked at 200.
  RECT item{};
  ASSERT_TRUE(GetMenuItemRect(nullptr, menu, 0, &item));
  ClickAt(GetDesktopWindow(), CPoint((item.left + item.right) / 2, (item.top + item.bottom) / 2));
}

TEST_F(SettingsPageTest, TrayMenuChangesTheCloseBehaviourAndTheTooltip) {
  WriteAppSetting(kExitModeSetting, L"1");
  ModalScript script;
  // ClickFirstMenuItem looks for the menu only once and does not wait, so an empty step goes first
  // to give the menu time to open.
  script.Then([] {})
      .Then(ClickFirstMenuItem)
      .WaitFor(L"CloseWindowTipDlg")
      .Then([] { ClickControl(*FindDialog(L"CloseWindowTipDlg"), CloseWindowTipDlg::kExitChoice); })
      .Then([] { ClickControl(*FindDialog(L"CloseWindowTipDlg"), CloseWindowTipDlg::kApply); });
  script.Run([&] {
    SendMessageW(w.hwnd(), TrayIcon::kCallbackMessage, TrayIcon::kIconId, WM_RBUTTONUP);
    // The chosen item arrives afterwards, as a posted command.
    w.PumpUntil([&] { return script.Finished() && !FindDialog(L"CloseWindowTipDlg"); });
  });
  ASSERT_TRUE(script.Finished());
  EXPECT_EQ(ReadAppSetting(kExitModeSetting), 2);
  // The close button's tooltip tells what closing does: text 171 while it hides the window, 172
  // once it exits.
  EXPECT_EQ(Tooltip(control::kCloseButton), Text(172));
  WriteAppSetting(kExitModeSetting, L"1");
}

}  // namespace
