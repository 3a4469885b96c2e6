// The DPI page in the real window under Wine, driven by real clicks, by
// cable and by receiver: what reaches the simulated mouse's memory, what is
// stored for the profile, and the Windows pointer settings it changes.
//
// Sections: fixture · mouse settings · profiles and reset · pointer settings
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "lumo/controls/check_button.h"
#include "lumo/controls/slider.h"
#include "lumo/device_controls/dpi_control.h"
#include "periconf/app/app_paths_win32.h"
#include "periconf/app/language_setting_win32.h"
#include "periconf/device/command_frame.h"
#include "periconf/product/language_ids.h"
#include "periconf/product/task_codes.h"
#include "periconf/storage/config_database.h"
#include "periconf/ui/dialogs/mouse_palette_dlg.h"
#include "periconf/ui/lang_text_win32.h"
#include "periconf/ui/window_ids.h"
#include "tests/settings/pointer_settings_guard_win32.h"
#include "tests/support/modal_script_win32.h"
#include "tests/support/real_input_win32.h"
#include "tests/ui/main_window_fixture_win32.h"

namespace {

using mousesim::MouseState;
using mousesim::Plugged;

constexpr int kDpiTab = 3;
// Id of stage 0; stage n has id 544 + n, so the six stages end at 549, below the slider's 551.
constexpr int kStage = 544;
constexpr int kDpiSlider = 551;
constexpr int kDpiLine = 543;

struct Link {
  const char* name;
  bool cable;
};
constexpr Link kLinks[] = {{"cable", true}, {"receiver", false}};

// ---- fixture ------------------------------------------------------------------

class DpiPageTest : public MainWindowTest {
 public:
  // The DPI page of a linked mouse, every profile back at its defaults.
  void OpenDpiPage(bool cable) {
    LinkBy(cable);
    ConfigDatabase& db = configDatabase();
    // Clearing has to come before the reload: the page takes its values from the database and
    // would otherwise go on showing the rows of the previous test.
    db.ClearAll();
    Reload();
    w.Click(w.TabCentre(control::kMouseStrip, kDpiTab));
    ASSERT_TRUE(w.Shown(502));
  }
  void Reload() {
    w.dialog().PostTask(task::kReloadPages);
    ASSERT_TRUE(w.PumpUntilIdle());
    w.Pump(100);
  }

  std::wstring Stored(const std::wstring& key, int profile = 1) {
    std::wstring value;
    configDatabase().GetConfigValue(profile, key, &value);
    return value;
  }
  std::string Memory(const std::string& key) { return w.Memory()[key]; }
  // Frames other than the status queries and their answers.
  std::vector<mousesim::FrameLogEntry> Commands() {
    std::vector<mousesim::FrameLogEntry> commands;
    for (auto& entry : w.Frames()) {
      // The mouse is queried at intervals, so counting those frames would make before and after
      // comparisons depend on timing.
      if (entry.outcome != "answered") commands.push_back(entry);
    }
    return commands;
  }
  // Waits until the worker sent what the clicks posted.
  void Settle() {
    ASSERT_TRUE(w.PumpUntilIdle());
    w.Pump(200);
  }

  DPIControl* Stage(int n) { return dynamic_cast<DPIControl*>(w.Control(kStage + n)); }
  MSlider* Slider(int id) { return dynamic_cast<MSlider*>(w.Control(id)); }
  void ClickStageValue(int n) {
    // The click aims at the number, because the colour swatch inside the same control opens the
    // palette dialog. A text rectangle from x 100 to 140 gives x 120.
    const CRect value = Stage(n)->GetTextRect();
    w.Click(POINT{(value.left + value.right) / 2, (value.top + value.bottom) / 2});
  }
};

// The whole 65-byte frame: the connection's header, then the command.
std::vector<std::uint8_t> Expected(bool cable, std::vector<std::uint8_t> command) {
  // The command starts at offset 2 by cable and at offset 6 by receiver. For 250 Hz by cable the
  // result is 00 08 F8 01 followed by 61 zeros, and the comparison covers those zeros too.
  std::vector<std::uint8_t> frame =
      cable ? std::vector<std::uint8_t>{0x00, 0x08} : std::vector<std::uint8_t>{0x00, 0xBB, 0xAA, 0x99, 0x88, 0x09};
  frame.insert(frame.end(), command.begin(), command.end());
  frame.resize(kFrameSize, 0);
  return frame;
}

// ---- mouse settings -------------------------------------------------------------

TEST_F(DpiPageTest, WhatTheUserSetsIsStoredAndReachesTheMouse) {
  struct Scenario {
    const char* name;
    std::function<void(DpiPageTest&)> act;
    std::vector<std::pair<std::wstring, std::wstring>> stored;
    std::vector<std::pair<std::string, std::string>> memory;
    std::vector<std::uint8_t> command;  // of the last frame
  };
  // In the DPI frames 0xF9 is followed by the stage, the colour index, the slider position and the
  // red, green and blue bytes: stage 2 at position 15 is F9 02 02 0F 00 00 FF.
  const Scenario scenarios[] = {
      {"report rate 250 Hz", [](DpiPageTest& t) { t.w.ClickControl(526); }, {{L"report_rate", L"1"}},
       {{"profile1.report_rate", "1"}}, {0xF8, 0x01}},
      {"stage 2, slider to 15",
       [](DpiPageTest& t) {
         // The slider edits the selected stage, so the stage has to be clicked first. Position p
         // stands for (p + 1) * 100 DPI in the cases here: 15 gives 1600, 20 gives 2100 and 69
         // gives 7000.
         t.ClickStageValue(2);
         t.w.ClickSlider(kDpiSlider, 15);
       },
       {{L"dpi_group2_value", L"1600"}, {L"dpi_index", L"2"}},
       {{"profile1.dpi.active", "2"}, {"profile1.dpi.stage2.value", "1600"}},
       {0xF9, 0x02, 0x02, 15, 0x00, 0x00, 0xFF}},
      {"stage 2, slider pressed to 20 as the window turns busy",
       [](DpiPageTest& t) {
         t.ClickStageValue(2);
         t.Settle();
         realinput::MoveTo(t.w.hwnd(), t.w.PixelPoint(t.w.SliderPoint(kDpiSlider, 20)));
         t.w.Pump(60);
         // The press alone has to set and store 2100, since the disabled window does not receive
         // the release. If the value were taken on release, the checks for this case would fail.
         realinput::Press();
         t.w.Pump(60);
         // What a task queued before the press does; the release then goes nowhere.
         EnableWindow(t.w.hwnd(), FALSE);
         realinput::Release();
         t.w.Pump(60);
         EnableWindow(t.w.hwnd(), TRUE);
         // A drag left running would follow the pointer from here on.
         EXPECT_NE(t.Slider(kDpiSlider)->GetState(), MSlider::kDragging);
       },
       {{L"dpi_group2_value", L"2100"}, {L"dpi_index", L"2"}},
       {{"profile1.dpi.active", "2"}, {"profile1.dpi.stage2.value", "2100"}},
       {0xF9, 0x02, 0x02, 20, 0x00, 0x00, 0xFF}},
      {"stage 4 recoloured with the fourth preset",
       [](DpiPageTest& t) {
         // The steps are queued before the click, because the palette is modal and holds up the
         // click's handler until it closes. The fourth preset is stored as index 3. Its yellow is
         // stored as 65535, which is 0x00FFFF with red in the low byte, while the mouse's memory
         // shows it in red, green, blue order as FFFF00.
         ModalScript script;
         script.WaitFor(L"Mouse PaletteDlg")
             .Then([] { ClickControl(*FindDialog(L"Mouse PaletteDlg"), MousePaletteDlg::kFirstPreset + 3); })
             .Then([] { ClickControl(*FindDialog(L"Mouse PaletteDlg"), MousePaletteDlg::kApply); });
         DPIControl* stage = t.Stage(4);
         script.Run([&] { t.w.Click(stage->GetControl(DPIControl::kSwatchId)->GetRect().CenterPoint()); });
       },
       {{L"dpi_index", L"4"}, {L"dpi_group4_rgb", L"65535"}, {L"dpi_color4_value", L"3"}},
       {{"profile1.dpi.active", "4"}, {"profile1.dpi.stage4.color", "FFFF00"}, {"profile1.dpi.stage4.color_index", "3"}},
       {0xF9, 0x04, 0x03, 63, 0xFF, 0xFF, 0x00}},
      {"a stored DPI off the table",
       [](DpiPageTest& t) {
         // 3250 falls between two slider steps, so no position stands for it: the frame carries
         // 0xFF there and the mouse's memory shows 3200. The row and the line on the page keep the
         // exact 3250.
         configDatabase().SetConfigValue(1, L"dpi_group3_value", L"3250");
         t.Reload();
         t.ClickStageValue(3);
         EXPECT_EQ(t.w.Title(kDpiLine), GetLangText(806) + L"   3250");
       },
       {{L"dpi_index", L"3"}, {L"dpi_group3_value", L"3250"}},
       {{"profile1.dpi.active", "3"}, {"profile1.dpi.stage3.value", "3200"}},
       {0xF9, 0x03, 0x03, 0xFF, 0xFF, 0xFF, 0x00}},
      {"debounce slider to 9 ms", [](DpiPageTest& t) { t.w.ClickSlider(541, 9); }, {{L"antishake_time", L"9"}},
       {{"profile1.debounce", "9"}}, {}},
  };
  for (const Link& link : kLinks) {
    for (const Scenario& s : scenarios) {
      SCOPED_TRACE(std::string(link.name) + ": " + s.name);
      OpenDpiPage(link.cable);
      // Puts the mouse's memory back to its defaults, as OpenDpiPage clears the database.
      // Otherwise a value left by the previous scenario could satisfy the memory checks without a
      // frame being sent.
      w.dialog().PostTask(task::kFactoryReset);
      Settle();

      s.act(*this);
      Settle();

      for (const auto& [key, value] : s.stored) EXPECT_EQ(Stored(key), value) << testing::PrintToString(key);
      for (const auto& [key, value] : s.memory) EXPECT_EQ(Memory(key), value) << key;
      // The reset above may have logged frames too, so the last entry is the one that counts. The
      // debounce case gives no expected bytes and is judged by outcome and memory.
      const auto commands = Commands();
      ASSERT_FALSE(commands.empty());
      EXPECT_EQ(commands.back().outcome, "applied");
      if (!s.command.empty()) EXPECT_EQ(commands.back().bytes, Expected(link.cable, s.command));
    }
  }
}

TEST_F(DpiPageTest, WithTheMouseOffTheSettingIsStoredAndNothingIsSent) {
  OpenDpiPage(false);
  Replug(Plugged(false, true, MouseState::Off));
  ASSERT_TRUE(w.PumpUntil([&] { return NotLinked(); }));
  // The strip is gone with the link; the page is still built and routed.
  const size_t before = Commands().size();
  // Posted directly, because the strip can no longer be clicked. The stored 2 shows that
  // kFactoryReset leaves the database alone.
  w.dialog().PostTask(task::kSendReportRate);
  configDatabase().SetConfigValue(1, L"report_rate", L"2");
  w.dialog().PostTask(task::kSendDpi);
  w.dialog().PostTask(task::kFactoryReset);
  Settle();
  EXPECT_EQ(Commands().size(), before);
  EXPECT_EQ(Stored(L"report_rate"), L"2");
}

// The program's log in the data folder, line by line.
std::vector<std::string> LogLines() {
  std::vector<std::string> lines;
  // A log that does not exist yet gives no lines. Binary mode keeps a carriage return, if there is
  // one, at the end of a line.
  std::ifstream file(std::filesystem::path(GetDataFolder() + L"periconf.log"), std::ios::binary);
  for (std::string line; std::getline(file, line);) lines.push_back(line);
  return lines;
}

TEST_F(DpiPageTest, AReportRateTheMouseRefusedLeavesALogLine) {
  OpenDpiPage(false);
  // The status query every five seconds would take the failing write:
  // the click follows right after one.
  const auto queries = [&] {
    const auto frames = w.Frames();
    return std::count_if(frames.begin(), frames.end(), [](const auto& f) { return f.outcome == "answered"; });
  };
  // The count is taken first and must then grow: this proves that a query was answered just now,
  // which leaves most of the five seconds for the click.
  const auto answered = queries();
  ASSERT_TRUE(w.PumpUntil([&] { return queries() > answered; }));
  const size_t logged = LogLines().size();
  mousesim::ControlSettings failing = Plugged(false, true);
  failing.fail_writes = 1;
  w.Plug(failing);
  w.Pump(mousesim::kControlPollMs + 20);

  w.ClickControl(526);
  Settle();

  EXPECT_EQ(Stored(L"report_rate"), L"1");
  EXPECT_EQ(Commands().back().outcome, "failed");
  const std::vector<std::string> lines = LogLines();
  ASSERT_EQ(lines.size(), logged + 1);
  EXPECT_NE(lines.back().find("task 16 failed: command 0xF8, connection 2, device: write failed"), std::string::npos)
      << lines.back();
}

// ---- profiles and reset -----------------------------------------------------------

TEST_F(DpiPageTest, AProfileSwitchShowsTheOtherProfilesRowsAndSendsNothing) {
  OpenDpiPage(false);
  ConfigDatabase& db = configDatabase();
  db.SetConfigValue(2, L"report_rate", L"3");
  db.SetConfigValue(2, L"dpi_index", L"5");
  db.SetConfigValue(2, L"dpi_group5_value", L"7000");
  db.SetConfigValue(2, L"antishake_time", L"12");
  const size_t before = Commands().size();

  // What a profile switch does after telling the mouse: the pages reload
  // from the now active profile.
  db.SetActiveProfile(2);
  Reload();
  // The four rate buttons are ids 525 to 528 for the stored values 0 to 3, so 3 checks 528.
  EXPECT_EQ(dynamic_cast<CCheckButton*>(w.Control(528))->GetCheck(), 1);
  EXPECT_EQ(dynamic_cast<CCheckButton*>(w.Control(525))->GetCheck(), 0);
  EXPECT_EQ(Stage(5)->GetCheckState(), 1);
  EXPECT_EQ(Stage(2)->GetCheckState(), 0);
  EXPECT_EQ(Stage(5)->GetDPIValue(), 7000);
  EXPECT_EQ(Slider(kDpiSlider)->GetProgress(), 69);
  EXPECT_EQ(Slider(541)->GetProgress(), 12);
  EXPECT_EQ(w.Title(kDpiLine), GetLangText(806) + L"   7000");
  EXPECT_EQ(Commands().size(), before);

  // Profile 1 has no rows since OpenDpiPage cleared them, so the page falls back to the first rate
  // and stage 2.
  db.SetActiveProfile(1);
  Reload();
  EXPECT_EQ(dynamic_cast<CCheckButton*>(w.Control(525))->GetCheck(), 1);
  EXPECT_EQ(Stage(2)->GetCheckState(), 1);
}

// The current-DPI line follows the language only while one of the six shown
// stages is selected; otherwise it keeps the text it had.
TEST_F(DpiPageTest, ALanguageChangeRenewsTheDpiLineOnlyForASelectedStage) {
  OpenDpiPage(false);
  // Switches the global language for one check and back again. Both changes need ReloadTexts,
  // which renews the texts already on the page.
  auto in_chinese = [this](const std::function<void()>& check) {
    CurrentLanguageId = language::kChinese;
    w.dialog().ReloadTexts();
    check();
    CurrentLanguageId = language::kEnglish;
    w.dialog().ReloadTexts();
  };
  CurrentLanguageId = language::kChinese;
  const std::wstring chinese_title = GetLangText(806);
  CurrentLanguageId = language::kEnglish;
  ASSERT_NE(chinese_title, GetLangText(806));

  // A profile whose active stage is past the controls selects none.
  configDatabase().SetConfigValue(1, L"dpi_index", L"9");
  Reload();
  const std::wstring before = w.Title(kDpiLine);
  in_chinese([&] { EXPECT_EQ(w.Title(kDpiLine), before); });

  ClickStageValue(3);
  Settle();
  in_chinese([&] { EXPECT_EQ(w.Title(kDpiLine), chinese_title + L"   " + std::to_wstring(Stage(3)->GetDPIValue())); });
  EXPECT_EQ(w.Title(kDpiLine), GetLangText(806) + L"   " + std::to_wstring(Stage(3)->GetDPIValue()));
}

TEST_F(DpiPageTest, FactoryResetRestoresTheMouseKeepsTheDatabaseAndReloads) {
  for (const Link& link : kLinks) {
    SCOPED_TRACE(link.name);
    OpenDpiPage(link.cable);
    w.ClickControl(528);
    ClickStageValue(1);
    Settle();
    ASSERT_EQ(Memory("profile1.report_rate"), "3");
    ASSERT_EQ(Memory("profile1.dpi.active"), "1");
    // Shown values that differ from the stored ones must come back.
    Stage(0)->SetDPIValue(100);

    w.dialog().PostTask(task::kFactoryReset);
    Settle();
    EXPECT_EQ(Memory("profile1.report_rate"), "0");
    EXPECT_EQ(Memory("profile1.dpi.active"), "2");
    // The database keeps the user's 3 and 1 while the mouse goes to 0 and 2; after the reload the
    // page follows the database.
    EXPECT_EQ(Stored(L"report_rate"), L"3");
    EXPECT_EQ(Stored(L"dpi_index"), L"1");
    EXPECT_EQ(Stage(0)->GetDPIValue(), 800) << "the page reloaded";
    EXPECT_EQ(dynamic_cast<CCheckButton*>(w.Control(528))->GetCheck(), 1);
  }
}

// ---- pointer settings ---------------------------------------------------------------

TEST_F(DpiPageTest, EachPointerRowChangesWindows) {
  // These settings belong to the Windows session and not to the program, so the guard has to stand
  // before the first click.
  PointerSettingsGuard guard;
  ASSERT_TRUE(guard.ok());
  OpenDpiPage(false);

  w.ClickSlider(534, 7);
  UINT lines = 0;
  SystemParametersInfoW(SPI_GETWHEELSCROLLLINES, 0, &lines, 0);
  EXPECT_EQ(lines, 7u);
  EXPECT_EQ(w.Title(535), L"7");

  // Page scrolling replaces the line count, so the slider drops to 0. Unchecking it sets 3 lines
  // and does not bring back the 7 chosen before.
  w.ClickControl(536);
  SystemParametersInfoW(SPI_GETWHEELSCROLLLINES, 0, &lines, 0);
  EXPECT_EQ(lines, static_cast<UINT>(WHEEL_PAGESCROLL));
  EXPECT_EQ(Slider(534)->GetProgress(), 0);
  w.ClickControl(536);
  SystemParametersInfoW(SPI_GETWHEELSCROLLLINES, 0, &lines, 0);
  EXPECT_EQ(lines, 3u);

  w.ClickSlider(538, 640);
  // The exact value depends on the pixel hit, so 640 is checked loosely, while slider and label
  // must equal what Windows reports.
  const UINT double_click = GetDoubleClickTime();
  EXPECT_NEAR(static_cast<int>(double_click), 640, 10) << "a pixel of the track is a few milliseconds";
  EXPECT_EQ(static_cast<int>(double_click), Slider(538)->GetProgress());
  EXPECT_EQ(w.Title(539), std::to_wstring(double_click));

  // The click toggles the box, so the expected value is the opposite of the state found.
  // SPI_GETMOUSE fills two thresholds and then the acceleration, which is mouse[2].
  const int precision_before = dynamic_cast<CCheckButton*>(w.Control(532))->GetCheck();
  w.ClickControl(532);
  int mouse[3] = {};
  SystemParametersInfoW(SPI_GETMOUSE, 0, mouse, 0);
  EXPECT_EQ(mouse[2], precision_before ? 0 : 1);

  w.ClickSlider(530, 4);
  int speed = 0;
  SystemParametersInfoW(SPI_GETMOUSESPEED, 0, &speed, 0);
  // Slider positions start at 0 and Windows pointer speeds at 1, so position 4 is speed 5.
  EXPECT_EQ(speed, 5);
  EXPECT_EQ(w.Title(531), L"5");
}

}  // namespace
