// A stretch of mixed use of the real window by cable, as an owner would
// spend an evening with it: page changes, DPI stages and slider, report
// rate, lighting modes and brightness, a button assignment, profile
// switches, language changes and the screen-colour lighting for a while.
// The window keeps answering, holds no more resources at the end than
// after a warm-up, and the mouse's memory holds what the database says.
// PERICONF_SOAK_SECONDS sets how long the mixed use lasts;
// PERICONF_SOAK_ACTIONS (e.g. "language,live") keeps only those kinds of use,
// to find which one makes the process grow.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "lumo/controls/list_box.h"
#include "lumo/device_controls/button_map_ctrl.h"
#include "lumo/device_controls/dlist_box.h"
#include "lumo/device_controls/dpi_control.h"
#include "periconf/app/app_paths_win32.h"
#include "periconf/app/language_setting_win32.h"
#include "periconf/product/language_ids.h"
#include "periconf/product/task_codes.h"
#include "periconf/settings/dpi_table.h"
#include "periconf/storage/config_database.h"
#include "periconf/ui/pages/light_page_win32.h"
#include "periconf/ui/skin_images.h"
#include "periconf/ui/window_ids.h"
#include "tests/reliability/process_resources_win32.h"
#include "tests/ui/main_window_fixture_win32.h"

namespace lc = light_control;

namespace {

// The data folder as start-up makes it, before the window opens the database.
const bool kDataFolder = (CreateFolderTree(GetDataFolder() + L"db"), true);

constexpr int kDefaultSeconds = 75;
constexpr int kWarmUpRounds = 2;
// The mouse strip's first item leads home, away from the strip.
constexpr int kFirstPageTab = 1, kLastPageTab = 5;
constexpr int kButtonTab = 1, kDpiTab = 3, kLightingTab = 4, kSettingsTab = 5;
// Button page.
constexpr int kProfileList = 512, kButtonList = 516, kTypeBox = 519, kValueBox = 520, kApply = 522;
constexpr int kMouseEntry = 0;
constexpr int kForwardRow = 4, kForwardKey = 212;
constexpr int kMouseFunctions = 5;  // the value box's entries before the factory function
// DPI page.
constexpr int kFirstRate = 525, kRateCount = 4;
constexpr int kFirstStage = 544, kStageCount = 6;  // the shown stages
constexpr int kDpiSlider = 551;
// Settings page: Chinese first, English second.
constexpr int kLanguageBox = 132;
constexpr int kBrightnessMax = 3;
constexpr int kScreenMode = 9;
constexpr int kLastSteadyMode = 8;  // modes 1..8 keep their colours in the mouse

// What the soak changed in a profile, for the comparison at the end.
enum class Fact { kReportRate, kDpi, kLight, kButton };

// Whether PERICONF_SOAK_ACTIONS names this kind of use (all without it).
bool Chosen(const std::string& name) {
  const char* text = std::getenv("PERICONF_SOAK_ACTIONS");
  return !text || !*text || (std::string(",") + text + ",").find("," + name + ",") != std::string::npos;
}

int SoakSeconds() {
  const char* text = std::getenv("PERICONF_SOAK_SECONDS");
  const int seconds = text ? std::atoi(text) : 0;
  return seconds > 0 ? seconds : kDefaultSeconds;
}

class SoakTest : public MainWindowTest {
 public:
  using Action = void (SoakTest::*)();

  void SetUp() override {
    LinkBy(true);
    // The database outlives runs in the Wine prefix: start from the defaults.
    ConfigDatabase& db = configDatabase();
    db.ClearAll();
    for (int profile : {1, 2, 3}) db.WriteDefaultConfig(profile);
    w.dialog().PostTask(task::kReloadPages);
    ASSERT_TRUE(w.PumpUntilIdle());
  }
  void TearDown() override {
    WriteLanguageSetting(language::kEnglish);
    CurrentLanguageId = language::kEnglish;
    w.dialog().ReloadTexts();
  }

  // ---- what a user does ----------------------------------------------------

  void ChangePage() { OpenTab(kFirstPageTab + static_cast<int>(random_() % (kLastPageTab - kFirstPageTab + 1))); }

  void ChangeDpi() {
    OpenTab(kDpiTab);
    const int stage = static_cast<int>(random_() % kStageCount);
    auto* control = dynamic_cast<DPIControl*>(w.Control(kFirstStage + stage));
    ASSERT_NE(control, nullptr);
    w.Click(control->GetTextRect().CenterPoint());
    w.ClickSlider(kDpiSlider, static_cast<int>(random_() % kDpiTableSize));
    Touch(Fact::kDpi);
  }

  void ChangeReportRate() {
    OpenTab(kDpiTab);
    w.ClickControl(kFirstRate + static_cast<int>(random_() % kRateCount));
    Touch(Fact::kReportRate);
  }

  void ChangeLighting() {
    OpenTab(kLightingTab);
    SelectLightMode(1 + static_cast<int>(random_() % kLastSteadyMode));
    w.ClickSlider(lc::kBrightness, static_cast<int>(random_() % (kBrightnessMax + 1)));
    Touch(Fact::kLight);
  }

  void AssignButton() {
    OpenTab(kButtonTab);
    const CRect list = w.Control(kButtonList)->GetRect();
    w.Click(POINT{list.left + 40, list.top + kForwardRow * (MouseKeyCtrl::kRowHeight + MouseKeyCtrl::kRowGap) + 13});
    w.Choose(kTypeBox, kMouseEntry);
    w.Choose(kValueBox, static_cast<int>(random_() % kMouseFunctions));
    w.ClickControl(kApply);
    Touch(Fact::kButton);
  }

  void SwitchProfile() {
    OpenTab(kButtonTab);
    auto* list = dynamic_cast<DListBox*>(w.Control(kProfileList));
    ASSERT_NE(list, nullptr);
    w.Click(list->GetItemRect(static_cast<int>(random_() % 3)).CenterPoint());
  }

  void ChangeLanguage() {
    OpenTab(kSettingsTab);
    w.Choose(kLanguageBox, CurrentLanguageId == language::kChinese ? 1 : 0);
  }

  // The screen's colours go to the mouse by cable while the page shows;
  // then a steady mode again.
  void LiveLighting() {
    OpenTab(kLightingTab);
    SelectLightMode(kScreenMode);
    const int frames = LiveFrames();
    EXPECT_TRUE(w.PumpUntil([&] { return LiveFrames() >= frames + 30; }, 60000)) << "live frames flow";
    ChangeLighting();
  }

  // ---- helpers -------------------------------------------------------------

  void OpenTab(int index) {
    ASSERT_TRUE(w.Shown(control::kMouseStrip)) << "the mouse is linked";
    w.Click(w.TabCentre(control::kMouseStrip, index));
  }
  void SelectLightMode(int mode) {
    auto* modes = dynamic_cast<MListBox*>(w.Control(lc::kModeList));
    ASSERT_NE(modes, nullptr);
    const int row = modes->FindItemData(mode);
    ASSERT_GE(row, 0) << mode;
    w.Click(modes->GetItemRect(row).CenterPoint());
  }
  int LiveFrames() { return std::atoi(w.Memory()["live.frames"].c_str()); }
  void Touch(Fact fact) { touched_.insert({configDatabase().GetActiveProfile(), fact}); }

  // Everything the soak changed, as stored, against the mouse's memory.
  void ExpectMemoryMatchesDatabase() {
    ConfigDatabase& db = configDatabase();
    auto memory = w.Memory();
    EXPECT_EQ(memory["active_profile"], std::to_string(db.GetActiveProfile()));
    auto stored = [&](int profile, const std::wstring& key) {
      std::wstring value;
      db.GetConfigValue(profile, key, &value);
      return std::string(value.begin(), value.end());
    };
    for (const auto& [profile, fact] : touched_) {
      const std::string p = "profile" + std::to_string(profile) + ".";
      switch (fact) {
        case Fact::kReportRate:
          EXPECT_EQ(memory[p + "report_rate"], stored(profile, L"report_rate")) << p;
          break;
        case Fact::kDpi: {
          const std::string stage = stored(profile, L"dpi_index");
          EXPECT_EQ(memory[p + "dpi.active"], stage) << p;
          EXPECT_EQ(memory[p + "dpi.stage" + stage + ".value"],
                    stored(profile, L"dpi_group" + std::wstring(stage.begin(), stage.end()) + L"_value"))
              << p;
          break;
        }
        case Fact::kLight: {
          const int mode = db.GetActiveLightMode(profile);
          LightRecord light;
          ASSERT_TRUE(db.GetLight(profile, mode, &light)) << p;
          EXPECT_EQ(memory[p + "light.mode"], std::to_string(mode - 1)) << p;
          EXPECT_EQ(memory[p + "light.brightness"], std::to_string(light.brightness)) << p;
          break;
        }
        case Fact::kButton: {
          // Choosing the button's factory function removes its row.
          KeyAssignmentRecord row;
          const int function = db.GetMouseKey(profile, kForwardKey, &row) ? row.macro_value : kForwardKey;
          EXPECT_EQ(memory[p + "button212.function"], std::to_string(function)) << p;
          break;
        }
      }
    }
  }

  std::mt19937 random_{20261216};
  std::set<std::pair<int, Fact>> touched_;
};

TEST_F(SoakTest, MixedUseKeepsTheWindowAnsweringResourcesFlatAndTheMouseInStep) {
  std::vector<std::pair<const char*, SoakTest::Action>> actions;
  for (const auto& action : {std::pair<const char*, SoakTest::Action>{"page", &SoakTest::ChangePage},
                             {"dpi", &SoakTest::ChangeDpi},
                             {"rate", &SoakTest::ChangeReportRate},
                             {"lighting", &SoakTest::ChangeLighting},
                             {"button", &SoakTest::AssignButton},
                             {"profile", &SoakTest::SwitchProfile},
                             {"language", &SoakTest::ChangeLanguage},
                             {"live", &SoakTest::LiveLighting}}) {
    if (Chosen(action.first)) actions.push_back(action);
  }
  ASSERT_FALSE(actions.empty()) << "PERICONF_SOAK_ACTIONS names none of page,dpi,rate,lighting,button,profile,language,live";
  // Caches (images, fonts, texts of both languages, the database) fill in the first rounds.
  for (int round = 0; round < kWarmUpRounds; ++round) {
    for (const auto& [name, act] : actions) {
      SCOPED_TRACE(name);
      (this->*act)();
      ASSERT_FALSE(HasFatalFailure());
    }
  }
  ASSERT_TRUE(w.PumpUntilIdle());
  w.Pump(1500);
  const ProcessResources before = MeasureProcessResources();

  std::map<std::string, int> done;
  {
    ResponsivenessProbe probe(w.hwnd());
    const DWORD start = GetTickCount();
    DWORD next_report = 0;
    while (GetTickCount() - start < static_cast<DWORD>(SoakSeconds()) * 1000) {
      // A line a minute shows whether the working set levels off or keeps climbing.
      if (GetTickCount() - start >= next_report) {
        const ProcessResources now = MeasureProcessResources();
        std::printf("%3lu s: working set %zu KB, private %zu KB\n", next_report / 1000, now.working_set / 1024,
                    now.private_bytes / 1024);
        std::fflush(stdout);
        next_report += 60000;
      }
      const auto& [name, act] = actions[random_() % actions.size()];
      SCOPED_TRACE(name);
      probe.During(name);
      (this->*act)();
      ASSERT_FALSE(HasFatalFailure());
      ++done[name];
      w.Pump(50 + random_() % 250);
    }
    EXPECT_FALSE(probe.hung()) << "the window stopped answering";
    // Under Xvfb, with no window manager, Wine waits up to 2 s for every
    // window it hides to be withdrawn: closing a wait dialog shows as that.
    std::printf("soak of %d s; longest the window took to answer: %lu ms (%s)\n", SoakSeconds(), probe.longest(),
                probe.LongestDuring());
  }
  for (const auto& [name, count] : done) std::printf("  %s: %d\n", name.c_str(), count);

  ASSERT_TRUE(w.PumpUntilIdle(60000));
  w.Pump(1500);
  const ProcessResources after = MeasureProcessResources();
  PrintResources(before, after);
  ExpectNoGrowth(before, after);
  ExpectMemoryMatchesDatabase();
}

}  // namespace
