// The settings page's handlers against a real database file: what they
// store, what they ask of the program around them and which tasks they post.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "periconf/product/language_ids.h"
#include "periconf/product/task_codes.h"
#include "periconf/settings/restore_defaults.h"
#include "periconf/settings/settings_page.h"
#include "tests/storage/storage_fixture.h"

namespace {

using Tasks = std::vector<int>;
using Boxes = std::vector<std::pair<int, int>>;

// Calls the handlers of SettingsPageLogic and looks at four results: the values in a real
// database, the calls that reach FakeSystem, the task codes collected in posted, and the state in
// view(). FakeSystem answers from fields that a test sets beforehand and records what it is told.
// The fixture writes the default rows before each test. Many tests run a table of cases on one
// fixture, so they clear the records between cases.
constexpr int kMouse = 601;
constexpr int kKeyboard = 500;

// The program around the page: the registry, the message boxes and the
// window's language as plain values the test sets and reads.
class FakeSystem : public SettingsSystem {
 public:
  void UseLanguage(int language) override { languages.push_back(language); }
  int UserInterfaceLanguage() override { return windows_language; }
  bool StartsWithWindows() override { return run_value; }
  // With registry_writable false, a request to start with Windows reads back as false. The page
  // can then pass only by showing the value it reads back and not the one it asked for.
  void SetStartWithWindows(bool start) override { run_value = start && registry_writable; }
  void ResetCloseBehaviour() override { close_behaviour_reset = true; }
  int DeviceType() override { return device_type; }
  void ResetSelection() override { selection_reset = true; }
  bool HasLocalFirmwareUpdater() override { return updater_installed; }
  // The question is recorded before the answer is given, so a test can tell a declined question
  // from one that was never asked.
  bool Confirm(int title, int message) override {
    asked.emplace_back(title, message);
    return answer_yes;
  }
  void ShowMessage(int title, int message) override { told.emplace_back(title, message); }

  int windows_language = language::kEnglish;
  bool run_value = false;
  bool registry_writable = true;
  int device_type = kMouse;
  bool updater_installed = false;
  bool answer_yes = true;
  std::vector<int> languages;
  bool close_behaviour_reset = false;
  bool selection_reset = false;
  std::vector<std::pair<int, int>> asked;
  std::vector<std::pair<int, int>> told;
};

std::wstring Words(int) { return L"Profile"; }

class SettingsPageTest : public storagetest::DatabaseTest {
 protected:
  void SetUp() override {
    DatabaseTest::SetUp();
    ASSERT_TRUE(db.OpenForProduct(folder, storagetest::kStem));
    // Gives each test known rows to start from, such as 800 for dpi_group0_value, so a restored
    // value can be told from a changed one.
    ASSERT_TRUE(RestoreDefaultDatabase(db, Words));
  }
  // Reads the database and not the page's view, so a handler that updates only what it shows would
  // fail.
  std::wstring Stored(int profile, const std::wstring& key) {
    std::wstring value;
    db.GetConfigValue(profile, key, &value);
    return value;
  }
  int KeyRows(int profile) {
    std::vector<KeyAssignmentRecord> rows;
    db.ListKeyAssignments(profile, 0, &rows);
    return static_cast<int>(rows.size());
  }

  FakeSystem system;
  std::vector<int> posted;
  // Declared after system and posted, which it works with. Members are built in this order and
  // destroyed in reverse, so both outlive the logic.
  SettingsPageLogic logic{DeviceFamily::kMouse, db, system,
                          TaskPosting{[this](int code) { posted.push_back(code); }, [] { return true; }}, Words};
};

TEST_F(SettingsPageTest, ShowsTheProgramsLanguageAndTheRunValue) {
  for (bool run : {true, false}) {
    system.run_value = run;
    logic.ShowSystemState(language::kChinese);
    EXPECT_EQ(logic.view().language, language::kChinese);
    EXPECT_EQ(logic.view().starts_with_windows, run);
  }
}

TEST_F(SettingsPageTest, OnlyTheTwoLanguagesAreTaken) {
  const struct {
    int data;
    bool taken;
  } cases[] = {{language::kChinese, true}, {language::kEnglish, true}, {0, false}, {1031, false}, {-1, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.data);
    system.languages.clear();
    // Puts English back before each case, so a refused language is checked against a known one and
    // not against what the case before left.
    logic.ShowSystemState(language::kEnglish);
    logic.OnLanguage(c.data);
    EXPECT_EQ(system.languages, c.taken ? std::vector<int>{c.data} : std::vector<int>{});
    EXPECT_EQ(logic.view().language, c.taken ? c.data : language::kEnglish);
  }
  EXPECT_TRUE(posted.empty());
}

TEST_F(SettingsPageTest, TheStartBoxShowsWhatWindowsWillDo) {
  const struct {
    bool checked, writable, shown;
  } cases[] = {{true, true, true}, {false, true, false}, {true, false, false}};
  for (const auto& c : cases) {
    system.registry_writable = c.writable;
    logic.OnStartWithWindows(c.checked);
    EXPECT_EQ(logic.view().starts_with_windows, c.shown) << c.checked << c.writable;
  }
}

TEST_F(SettingsPageTest, WakeUpMethodIsStoredThenSent) {
  const struct {
    int method;
    const wchar_t* stored;
    std::vector<int> tasks;
  } cases[] = {{2, L"2", {task::kSendWakeUp}}, {1, L"1", {task::kSendWakeUp}}, {3, L"1", {}}, {0, L"1", {}}};
  // The cases build on one another: 2 is stored, then 1. The refused 3 and 0 must find that 1
  // still stored and post nothing.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.method);
    posted.clear();
    logic.OnWakeUpMethod(c.method);
    EXPECT_EQ(Stored(1, L"wakeupmethod"), c.stored);
    EXPECT_EQ(posted, c.tasks);
    EXPECT_EQ(logic.view().wake_up_method, std::stoi(c.stored));
  }
}

TEST_F(SettingsPageTest, LoadShowsTheStoredWakeUpMethod) {
  db.SetConfigValue(1, L"wakeupmethod", L"2");
  logic.Load();
  EXPECT_EQ(logic.view().wake_up_method, 2);
  // A value that is not a method leaves the box as it was.
  db.SetConfigValue(1, L"wakeupmethod", L"7");
  logic.Load();
  EXPECT_EQ(logic.view().wake_up_method, 2);
}

// ---- restore defaults -------------------------------------------------------------

TEST_F(SettingsPageTest, RestoreDefaultsDeclinedChangesNothing) {
  db.SetConfigValue(1, L"dpi_group0_value", L"5000");
  system.answer_yes = false;
  logic.OnRestoreDefaults();
  // The question was put once, with title 168 and message 167. The checks below show that none of
  // the effects comes before the answer.
  EXPECT_EQ(system.asked, (Boxes{{168, 167}}));
  EXPECT_FALSE(system.close_behaviour_reset);
  EXPECT_TRUE(system.languages.empty());
  EXPECT_EQ(Stored(1, L"dpi_group0_value"), L"5000");
  EXPECT_FALSE(system.selection_reset);
  EXPECT_TRUE(posted.empty());
}

TEST_F(SettingsPageTest, RestoreDefaultsFollowsWindowsAndResetsTheSelectedDevice) {
  const struct {
    const char* name;
    int device_type;
    int windows_language;
    int language;
    bool device_reset;
  } cases[] = {
      {"mouse, Chinese Windows", kMouse, language::kChinese, language::kChinese, true},
      {"keyboard, German Windows", kKeyboard, 1031, language::kEnglish, true},
      {"no device", 0, language::kEnglish, language::kEnglish, false},
  };
  // Without a device the language and the close behaviour are still restored, but the database
  // keeps its 5000, the selection stays and no reset task is posted.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Changed again in every round, because a reset in the round before has put 800 back.
    db.SetConfigValue(1, L"dpi_group0_value", L"5000");
    // Assigning a new value clears the flags and records in place, so the logic goes on with the
    // same object.
    system = FakeSystem{};
    system.device_type = c.device_type;
    system.windows_language = c.windows_language;
    posted.clear();
    logic.OnRestoreDefaults();
    EXPECT_TRUE(system.close_behaviour_reset);
    EXPECT_EQ(system.languages, std::vector<int>{c.language});
    EXPECT_EQ(logic.view().language, c.language);
    EXPECT_EQ(Stored(1, L"dpi_group0_value"), c.device_reset ? L"800" : L"5000");
    EXPECT_EQ(system.selection_reset, c.device_reset);
    EXPECT_EQ(posted, c.device_reset ? Tasks{task::kFactoryReset} : Tasks{});
  }
}

// ---- restore keys -------------------------------------------------------------------

TEST_F(SettingsPageTest, RestoreKeysEmptiesTheKeyboardProfileOnly) {
  const struct {
    const char* name;
    int device_type;
    bool yes;
    bool asked, cleared;
  } cases[] = {
      {"keyboard, yes", kKeyboard, true, true, true},
      {"keyboard, no", kKeyboard, false, true, false},
      {"mouse", kMouse, true, false, false},
      {"no device", 0, true, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Saved again in every round, as the first case empties profile 2. Saving a key that is
    // already there leaves one row, so each round starts with one key in either profile.
    db.SaveKeyAssignment(storagetest::KeyRow(2, 4, 2, 30));
    db.SaveKeyAssignment(storagetest::KeyRow(3, 5, 2, 31));
    system = FakeSystem{};
    system.device_type = c.device_type;
    system.answer_yes = c.yes;
    posted.clear();
    logic.OnRestoreKeys(2);
    // With a mouse or no device the question is not even asked, so the yes set for those cases has
    // no effect.
    EXPECT_EQ(system.asked.size(), c.asked ? 1u : 0u);
    if (c.asked) EXPECT_EQ(system.asked[0], std::make_pair(166, 165));
    EXPECT_EQ(KeyRows(2), c.cleared ? 0 : 1);
    EXPECT_EQ(KeyRows(3), 1) << "another profile keeps its keys";
    // The order counts here: the task for the keys is posted before the one that reloads the
    // pages.
    EXPECT_EQ(posted, c.cleared ? (Tasks{task::kKeyboardKeys, task::kReloadPages}) : Tasks{});
  }
}

// ---- update buttons ------------------------------------------------------------------

TEST_F(SettingsPageTest, SoftwareButtonSaysLatestOnlyWithoutABadge) {
  const struct {
    int badge;
    bool told;
  } cases[] = {{0, true}, {1, false}};
  for (const auto& c : cases) {
    system.told.clear();
    logic.ShowUpdateStatus(c.badge, 0);
    EXPECT_EQ(logic.view().software_update, c.badge);
    // With a badge of 0 the button answers with the message box. With a badge of 1 it shows none,
    // and it posts no task in either case.
    logic.OnSoftwareUpdate();
    EXPECT_EQ(system.told, c.told ? (Boxes{{156, 175}}) : Boxes{});
  }
  EXPECT_TRUE(posted.empty());
}

TEST_F(SettingsPageTest, FirmwareButtonStartsTheLocalUpdaterWhenItIsThere) {
  const struct {
    bool installed;
    std::vector<int> tasks;
  } cases[] = {{false, {}}, {true, {task::kLocalFirmwareUpdate}}};
  for (const auto& c : cases) {
    posted.clear();
    // Changed after the logic was built, so the handler has to ask for the updater at each press.
    system.updater_installed = c.installed;
    logic.OnFirmwareUpdate();
    EXPECT_EQ(posted, c.tasks) << c.installed;
  }
  // The two badges are kept apart: software gets 0 here and firmware 1.
  logic.ShowUpdateStatus(0, 1);
  EXPECT_EQ(logic.view().firmware_update, 1);
}

}  // namespace
