// The DPI page's handlers and page load against a real database file: what
// they store, what the page shows and which tasks they post.
#include <gtest/gtest.h>

#include <vector>

#include "periconf/product/task_codes.h"
#include "periconf/settings/dpi_page.h"
#include "periconf/settings/dpi_settings.h"
#include "tests/storage/storage_fixture.h"

namespace {

// Drives DpiPageLogic on a database file and checks the stored settings, the view and the posted
// tasks. LoadDpiPage fills the view from a profile's rows and posts nothing; the On handlers store
// a change, update the view and post the task that sends it. Two stages matter throughout: the
// checked one is active on the mouse, the selected one is what the slider edits, and they can
// differ. The fixture's queue_empty flag decides whether slider moves may post.
constexpr int kProfile = 1;

class DpiPageTest : public storagetest::DatabaseTest {
 protected:
  void SetUp() override {
    DatabaseTest::SetUp();
    // Tests compare against these default rows, so they have to be written before the first load.
    db.WriteDefaultConfig(kProfile);
  }

  std::wstring Stored(const std::wstring& key) {
    std::wstring value;
    db.GetConfigValue(kProfile, key, &value);
    return value;
  }

  std::vector<int> posted;
  bool queue_empty = true;
  // The second callback reads queue_empty at each call, so a test can change the flag halfway
  // through.
  DpiPageLogic logic{db, {[this](int code) { posted.push_back(code); }, [this] { return queue_empty; }}};
};

TEST_F(DpiPageTest, LoadShowsTheDefaultRows) {
  logic.LoadDpiPage(kProfile);
  const DpiPageView& view = logic.view();
  EXPECT_EQ(view.report_rate_radio, 0);
  EXPECT_EQ(view.debounce_position, 1);
  const int dpis[] = {800, 1600, 2400, 3200, 6400, 10000, 4000};
  const std::uint32_t colors[] = {255, 65280, 16711680, 65535, 13070079, 33023, 16777215};
  for (int stage = 0; stage < kStageControlCount; ++stage) {
    EXPECT_EQ(view.stages[stage].dpi, dpis[stage]) << stage;
    EXPECT_EQ(view.stages[stage].color, colors[stage]) << stage;
  }
  // Stages count from 0, so 2 is the third one, with 2400 DPI.
  EXPECT_EQ(view.checked_stage, 2);
  EXPECT_EQ(view.selected_stage, 2);
  EXPECT_EQ(view.line_dpi, 2400);
  // Slider steps are 100 DPI starting at 100: 2400 / 100 - 1 = 23.
  EXPECT_EQ(view.slider_position, 23);
  EXPECT_EQ(DpiLineText(L"Current DPI", view.line_dpi), L"Current DPI   2400");
  EXPECT_TRUE(posted.empty());
}

TEST_F(DpiPageTest, LoadReadsTheGivenProfileOnly) {
  db.WriteDefaultConfig(2);
  db.SetConfigValue(2, L"report_rate", L"3");
  db.SetConfigValue(2, L"dpi_index", L"4");
  db.SetConfigValue(2, L"dpi_group4_value", L"5000");
  logic.LoadDpiPage(2);
  EXPECT_EQ(logic.view().report_rate_radio, 3);
  EXPECT_EQ(logic.view().checked_stage, 4);
  EXPECT_EQ(logic.view().line_dpi, 5000);
  EXPECT_EQ(logic.view().slider_position, 49);
  // Going back to the first profile must replace what profile 2 left in the view.
  logic.LoadDpiPage(kProfile);
  EXPECT_EQ(logic.view().report_rate_radio, 0);
  EXPECT_EQ(logic.view().checked_stage, 2);
  EXPECT_TRUE(posted.empty());
}

// Rows edited by hand: each case changes one row of the default profile.
TEST_F(DpiPageTest, UnreadableRowsLeaveTheirControlsAsTheyWere) {
  struct Case {
    const char* name;
    const wchar_t* key;
    const wchar_t* value;
    int radio, debounce, checked, selected, line, slider;
  };
  // -1, 32, 0, 1200 and 5 are what the controls hold before a load. A bad rate or debounce row
  // leaves one control untouched; a bad active stage leaves the checked and selected stage, the
  // line and the slider. With 2450, which lies between two slider steps, the stage is still
  // checked and the line shows it, but selection and slider stay at 0 and 5.
  const Case cases[] = {
      {"rate past the buttons", L"report_rate", L"7", -1, 1, 2, 2, 2400, 23},
      {"rate not a number", L"report_rate", L"fast", -1, 1, 2, 2, 2400, 23},
      {"debounce not a number", L"antishake_time", L"4ms", 0, 32, 2, 2, 2400, 23},
      {"active stage past the controls", L"dpi_index", L"7", 0, 1, -1, 0, 1200, 5},
      {"active stage not a number", L"dpi_index", L" 2", 0, 1, -1, 0, 1200, 5},
      {"active DPI off the table", L"dpi_group2_value", L"2450", 0, 1, 2, 0, 2450, 5},
  };
  int profile = kProfile;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    db.WriteDefaultConfig(++profile);
    db.SetConfigValue(profile, c.key, c.value);
    // A new object per case, because values from an earlier load would hide which controls were
    // left alone.
    DpiPageLogic fresh(db, {[this](int code) { posted.push_back(code); }, [] { return true; }});
    fresh.LoadDpiPage(profile);
    const DpiPageView& view = fresh.view();
    EXPECT_EQ(view.report_rate_radio, c.radio);
    EXPECT_EQ(view.debounce_position, c.debounce);
    EXPECT_EQ(view.checked_stage, c.checked);
    EXPECT_EQ(view.selected_stage, c.selected);
    EXPECT_EQ(view.line_dpi, c.line);
    EXPECT_EQ(view.slider_position, c.slider);
  }
  EXPECT_TRUE(posted.empty());
}

TEST_F(DpiPageTest, ReportRateRadioStoresItsIndex) {
  // Controls 525 to 528 map to 0 to 3. 600 is none of them: the setting is 3 as after 528, and a
  // task is still posted, which makes five.
  const std::pair<int, const wchar_t*> cases[] = {{525, L"0"}, {526, L"1"}, {527, L"2"}, {528, L"3"}, {600, L"3"}};
  for (const auto& [control, stored] : cases) {
    logic.OnReportRate(kProfile, control);
    EXPECT_EQ(Stored(L"report_rate"), stored) << control;
    EXPECT_EQ(logic.view().report_rate_radio, std::stoi(stored));
  }
  EXPECT_EQ(posted, std::vector<int>(5, task::kSendReportRate));
}

TEST_F(DpiPageTest, SliderStoresTheSelectedStagesDpiAndPostsOnlyIntoAnEmptyQueue) {
  logic.LoadDpiPage(kProfile);
  logic.OnDpiSlider(kProfile, SliderEvent::kMoved, 15);
  EXPECT_EQ(Stored(L"dpi_group2_value"), L"1600");
  EXPECT_EQ(logic.view().stages[2].dpi, 1600);
  EXPECT_EQ(logic.view().line_dpi, 1600);
  EXPECT_EQ(Stored(L"dpi_index"), L"2");

  queue_empty = false;
  // With tasks waiting, a move still stores its DPI, (16 + 1) * 100 = 1700, but posts nothing.
  logic.OnDpiSlider(kProfile, SliderEvent::kMoved, 16);
  EXPECT_EQ(Stored(L"dpi_group2_value"), L"1700");
  // The release ignores its position, which would otherwise store 100 DPI, and posts although the
  // queue is not empty. That way the last position of a drag is sent.
  logic.OnDpiSlider(kProfile, SliderEvent::kReleased, 0);
  EXPECT_EQ(Stored(L"dpi_group2_value"), L"1700");
  EXPECT_EQ(posted, (std::vector<int>{task::kSendDpi, task::kSendDpi}));
}

TEST_F(DpiPageTest, DebounceSliderStoresItsPosition) {
  logic.OnAntishake(kProfile, SliderEvent::kMoved, 9);
  queue_empty = false;
  logic.OnAntishake(kProfile, SliderEvent::kMoved, 10);
  // Same rule as the DPI slider: the move to 10 is stored without a task, and the release posts it
  // without storing its 0.
  logic.OnAntishake(kProfile, SliderEvent::kReleased, 0);
  EXPECT_EQ(Stored(L"antishake_time"), L"10");
  EXPECT_EQ(logic.view().debounce_position, 10);
  EXPECT_EQ(posted, (std::vector<int>{task::kSendDebounce, task::kSendDebounce}));
}

TEST_F(DpiPageTest, StageClickMakesTheStageActiveAndSelected) {
  // Stage controls run from 544 for stage 0 to 550 for stage 6, so 547 is stage 3. 543 and 551
  // below lie just outside and change nothing. Area 3 is not the colour area, so the dialog
  // callback may be null.
  logic.OnDpiStage(kProfile, 547, 3, nullptr);
  EXPECT_EQ(Stored(L"dpi_index"), L"3");
  EXPECT_EQ(logic.view().checked_stage, 3);
  EXPECT_EQ(logic.view().selected_stage, 3);
  EXPECT_EQ(logic.view().line_dpi, 500);  // the control's value before any load
  logic.OnDpiStage(kProfile, 543, 3, nullptr);
  logic.OnDpiStage(kProfile, 551, 3, nullptr);
  EXPECT_EQ(logic.view().selected_stage, 3);
  EXPECT_EQ(posted, std::vector<int>{task::kSendDpi});
}

TEST_F(DpiPageTest, ColourDialogOutcomeDecidesWhatIsStored) {
  logic.LoadDpiPage(kProfile);
  std::vector<std::uint32_t> offered;
  logic.OnDpiStage(kProfile, 548, kStageColourArea, [&](std::uint32_t current) {
    offered.push_back(current);
    // Colour 0 counts as no choice: the 5 is not stored and no task is posted. The click has still
    // selected stage 4, while stage 2 stays active.
    return PaletteChoice{0, 5};
  });
  EXPECT_EQ(logic.view().selected_stage, 4);
  EXPECT_EQ(logic.view().checked_stage, 2);
  EXPECT_EQ(Stored(L"dpi_index"), L"2");
  EXPECT_EQ(Stored(L"dpi_color4_value"), L"4");
  EXPECT_TRUE(posted.empty());

  logic.OnDpiStage(kProfile, 548, kStageColourArea, [&](std::uint32_t current) {
    offered.push_back(current);
    // A real colour is stored with its palette index and also makes the stage active, so a task
    // follows.
    return PaletteChoice{0x00FFFF, 3};
  });
  // The same colour is offered twice, which shows that the first dialog changed nothing.
  EXPECT_EQ(offered, (std::vector<std::uint32_t>{13070079, 13070079}));
  EXPECT_EQ(Stored(L"dpi_index"), L"4");
  EXPECT_EQ(Stored(L"dpi_group4_rgb"), L"65535");
  EXPECT_EQ(Stored(L"dpi_color4_value"), L"3");
  EXPECT_EQ(logic.view().stages[4].color, 0x00FFFFu);
  EXPECT_EQ(logic.view().checked_stage, 4);
  // Stage 4 has 6400 DPI, and 6400 / 100 - 1 = 63.
  EXPECT_EQ(logic.view().slider_position, 63);
  EXPECT_EQ(posted, std::vector<int>{task::kSendDpi});
}

TEST_F(DpiPageTest, IntegerSettingsMustBeWholeDecimalNumbers) {
  const std::pair<const wchar_t*, std::optional<int>> cases[] = {
      {L"42", 42}, {L"-3", -3}, {L"0", 0}, {L"", std::nullopt}, {L"4x", std::nullopt},
      {L" 4", std::nullopt}, {L"+4", std::nullopt}, {L"-", std::nullopt}, {L"99999999999", std::nullopt},
  };
  // report_rate merely serves as a row to write to. The text must be digits with at most a leading
  // minus: spaces, a plus sign, trailing letters and a number too large for int give no value.
  for (const auto& [text, expected] : cases) {
    db.SetConfigValue(kProfile, L"report_rate", text);
    EXPECT_EQ(ReadIntSetting(db, kProfile, L"report_rate"), expected) << testing::PrintToString(text);
  }
  EXPECT_EQ(ReadIntSetting(db, kProfile, L"no_such_key"), std::nullopt);
}

}  // namespace

TEST_F(DpiPageTest, OnlyASelectedShownStageGivesTheDpiLineAfterALanguageChange) {
  // Before a load no stage is checked, so there is no line to show even though selected_stage is
  // 0.
  EXPECT_FALSE(DpiLineAfterLanguageChange(logic.view()));
  logic.LoadDpiPage(kProfile);
  EXPECT_EQ(DpiLineAfterLanguageChange(logic.view()), 2400);
  // 9 is past the stage controls. The stage from the earlier load must not supply the line any
  // more.
  db.SetConfigValue(kProfile, L"dpi_index", L"9");
  logic.LoadDpiPage(kProfile);
  EXPECT_FALSE(DpiLineAfterLanguageChange(logic.view()));
  // Control 549 is stage 5, and clicking it gives the line a source again.
  logic.OnDpiStage(kProfile, 549, 0, nullptr);
  EXPECT_EQ(DpiLineAfterLanguageChange(logic.view()), logic.view().stages[5].dpi);
  // Control 550 is stage 6, the last control. It can be clicked, but it does not count as a shown
  // stage, so no DPI comes back.
  logic.OnDpiStage(kProfile, 550, 0, nullptr);
  EXPECT_FALSE(DpiLineAfterLanguageChange(logic.view()));
}
