// Push buttons, check boxes, radio groups, colour swatches, switches and
// the timer button, driven by real mouse and keyboard input.
#include <gtest/gtest.h>

#include "lumo/controls/button.h"
#include "lumo/controls/check_button.h"
#include "lumo/controls/color_button.h"
#include "lumo/controls/panel.h"
#include "lumo/controls/switch_button.h"
#include "lumo/controls/timer_button.h"
#include "lumo/core/notify_codes.h"
#include "tests/lumo_controls/control_harness.h"

namespace {

const CRect kButton(20, 20, 140, 60);
const CPoint kInside(24, 24);  // in the nine-slice corner: the frame's own pixels
const CPoint kOutside(300, 300);

// GoogleTest builds a new fixture for each test, so the harness, its controls and its recorded
// notes start afresh.
class ButtonsTest : public ::testing::Test {
 protected:
  void SetUp() override { h.Manager().EnableWndDrag(0); }
  ControlHarness h;
};

TEST_F(ButtonsTest, PushButtonShowsTheFrameOfEachStateAndNotifiesPressAndClick) {
  auto* button = h.Create<MButton>(L"MButton", 7, kButton);
  ASSERT_NE(button, nullptr);
  // One colour per state, in the order normal, hovered, pressed, disabled, so a single pixel tells
  // which frame was painted.
  ASSERT_TRUE(button->SetImage(MakeStrip(L"push.png", 20, 20, {kFrameColours.begin(), kFrameColours.begin() + 4}).c_str(), 4));
  EXPECT_EQ(h.Rgb(kInside), kFrameColours[0]);

  h.MoveTo(kInside);
  EXPECT_EQ(button->GetState(), MButton::kHover);
  EXPECT_EQ(h.Rgb(kInside), kFrameColours[1]);

  h.Press();
  EXPECT_EQ(h.Rgb(kInside), kFrameColours[2]);
  // The press is reported at once and the click only on release. Notes pile up until cleared, so
  // the next comparison lists both.
  EXPECT_EQ(h.Notes(), (std::vector<Note>{{7, NotifyPressed, 0, 0}}));

  h.Release();
  EXPECT_EQ(h.Rgb(kInside), kFrameColours[1]);
  EXPECT_EQ(h.Notes(), (std::vector<Note>{{7, NotifyPressed, 0, 0}, {7, NotifyClicked, 0, 0}}));

  h.MoveTo(kOutside);
  EXPECT_EQ(h.Rgb(kInside), kFrameColours[0]);

  button->SetEnabled(0);
  EXPECT_EQ(h.Rgb(kInside), kFrameColours[3]);
  // Cleared so that the check below speaks for the click on the disabled button alone.
  h.Notes().clear();
  h.Click(kInside);
  EXPECT_TRUE(h.Notes().empty());
}

TEST_F(ButtonsTest, PressThenLeaveThenReleaseIsNoClick) {
  auto* button = h.Create<MButton>(L"MButton", 7, kButton);
  h.MoveTo(kInside);
  h.Press();
  h.MoveTo(kOutside);
  EXPECT_EQ(button->GetState(), MButton::kPressed) << "the press stays with the button";
  h.Release();
  EXPECT_EQ(button->GetState(), MButton::kNormal);
  EXPECT_EQ(h.Notes(), (std::vector<Note>{{7, NotifyPressed, 0, 0}}));
}

// The counterpart of the test above: a click needs both the press and the release on the button,
// and here only the release lands on it.
TEST_F(ButtonsTest, ReleaseOverAButtonPressedElsewhereSendsNothing) {
  h.Create<MButton>(L"MButton", 7, kButton);
  h.MoveTo(kOutside);
  h.Press();
  h.MoveTo(kInside);
  h.Release();
  EXPECT_TRUE(h.Notes().empty());
}

TEST_F(ButtonsTest, CheckBoxTogglesByClickAndBySpaceWhenFocused) {
  auto* box = h.Create<CCheckButton>(L"CCheckButton", 3, kButton, L"Remember");
  // Eight frames: four unchecked states, then the same four checked. Checked and hovered is
  // therefore 4 + 1 = 5, and checked and disabled 4 + 3 = 7.
  ASSERT_TRUE(box->SetImage(MakeStrip(L"check.png", 20, 20, kFrameColours).c_str(), 8));
  // The button is 40 high and the box 20, so the box starts at y = 30. The point (22, 32) lies two
  // pixels inside its corner.
  const CPoint in_box(kButton.left + 2, kButton.top + 12);  // the box is vertically centred
  // Focus has to be on the box before the Space and Return presses below can reach it.
  h.Key(VK_TAB);
  ASSERT_EQ(box->HasKeyboardFocus(), 1);

  h.Click(in_box);
  EXPECT_EQ(box->GetCheck(), 1);
  EXPECT_EQ(h.Rgb(in_box), kFrameColours[5]) << "checked, hovered";
  h.MoveTo(kOutside);
  EXPECT_EQ(h.Rgb(in_box), kFrameColours[4]);
  EXPECT_EQ(h.Notes(), (std::vector<Note>{{3, NotifyClicked, 0, 0}}));

  h.Notes().clear();
  h.Key(VK_SPACE);
  EXPECT_EQ(box->GetCheck(), 0);
  h.Key(VK_RETURN);
  EXPECT_EQ(box->GetCheck(), 1);
  // A key toggle sends two notes, first the key note with the new check as its last value (0 after
  // Space, 1 after Return), then the plain click. The mouse toggle above sent only the click.
  EXPECT_EQ(h.Notes(), (std::vector<Note>{{3, NotifyCheckKey, 0, 0}, {3, NotifyClicked, 0, 0},
                                          {3, NotifyCheckKey, 0, 1}, {3, NotifyClicked, 0, 0}}));

  box->SetEnabled(0);
  EXPECT_EQ(h.Rgb(in_box), kFrameColours[7]) << "checked, disabled";
  EXPECT_EQ(box->SetCheck(0), 1) << "a disabled box keeps its check";
}

TEST_F(ButtonsTest, RadioGroupKeepsExactlyOneCheckedAndIgnoresOtherGroupsAndContainers) {
  const wchar_t* strip = nullptr;
  // Owns the characters `strip` points to, so it has to outlive the loop that uses them.
  std::wstring name = MakeStrip(L"radio.png", 20, 20, kFrameColours);
  strip = name.c_str();
  std::vector<CRadioButton*> group;
  for (unsigned i = 0; i < 3; ++i) {
    // Rows are 40 apart and 30 high: the third button has ID 12 and spans y = 100 to 130.
    auto* radio = h.Create<CRadioButton>(L"CRadioButton", 10 + i, CRect(20, 20 + 40 * i, 200, 50 + 40 * i));
    radio->SetGroupName(L"dpi");
    radio->SetImage(strip, 8);
    group.push_back(radio);
  }
  auto* other = h.Create<CRadioButton>(L"CRadioButton", 20, CRect(20, 160, 200, 190));
  other->SetGroupName(L"rate");
  other->SetCheck(1);
  auto* panel = new MPanel(h.Dialog().GetObjectFace(), 30, CRect(300, 20, 600, 200), 1);
  h.Manager().AddControl(panel);
  // Created through the panel, which makes it the panel's child. It shares the name "dpi" with the
  // three buttons but not their container, so their clicks must leave it checked.
  auto* nested = dynamic_cast<CRadioButton*>(panel->CreateControl(L"CRadioButton", 31, CRect(300, 20, 500, 50), L"", 1, 1));
  nested->SetGroupName(L"dpi");
  nested->SetCheck(1);

  auto checked = [&] {
    int count = 0;
    for (auto* radio : group) count += radio->GetCheck();
    return count;
  };
  // Each row gives the button to click and the one expected to be checked afterwards. The repeated
  // 2 clicks a button that is already checked, which must neither clear it nor silence its note.
  const struct {
    int click;
    int checked;
  } cases[] = {{0, 0}, {2, 2}, {2, 2}, {1, 1}};
  for (const auto& c : cases) {
    h.Notes().clear();
    // Clicking button 2 gives y = 32 + 80 = 112, inside its row.
    h.Click(CPoint(24, 32 + 40 * c.click));
    EXPECT_EQ(checked(), 1);
    EXPECT_EQ(group[c.checked]->GetCheck(), 1);
    EXPECT_EQ(h.Notes(), (std::vector<Note>{{10u + c.click, NotifyClicked, 0, 0}})) << "also when already checked";
  }
  EXPECT_EQ(other->GetCheck(), 1) << "another group";
  EXPECT_EQ(nested->GetCheck(), 1) << "the same group name in another container";

  group[0]->SetEnabled(0);
  // Button 1 is checked after the last case, so this must also clear it for the count to stay at
  // one. Disabling blocks SetCheck on a check box but not here.
  group[0]->SetCheck(1);
  EXPECT_EQ(group[0]->GetCheck(), 1) << "a disabled radio button can be checked";
  EXPECT_EQ(checked(), 1);
}

TEST_F(ButtonsTest, ColourSwatchesSelectWithinTheirGroupAndShowTheirColourOrImage) {
  // Neither swatch is given a group name, yet the clicks below show that they exclude each other.
  auto* red = h.Create<CColorButton>(L"CColorButton", 1, CRect(20, 20, 60, 60));
  auto* blue = h.Create<CColorButton>(L"CColorButton", 2, CRect(80, 20, 120, 60));
  red->SetColor(RGB(255, 0, 0));
  blue->SetColor(RGB(0, 0, 255));
  // RGB() keeps red in the low byte, while the harness reads pixels with red in the high one, so
  // RGB(255, 0, 0) comes back as 0xFF0000.
  EXPECT_EQ(h.Rgb(CPoint(40, 40)), 0xFF0000u);
  EXPECT_EQ(h.Rgb(CPoint(100, 40)), 0x0000FFu);

  h.Click(CPoint(40, 40));
  EXPECT_EQ(red->GetCheck(), 1);
  h.Click(CPoint(100, 40));
  EXPECT_EQ(red->GetCheck(), 0);
  EXPECT_EQ(blue->GetCheck(), 1);
  EXPECT_EQ(h.Notes(), (std::vector<Note>{{1, NotifyPressed, 0, 0}, {1, NotifyClicked, 0, 0},
                                          {2, NotifyPressed, 0, 0}, {2, NotifyClicked, 0, 0}}));
  // Moves the pointer off the swatch, so the frame seen next comes from the selection and not from
  // hovering.
  h.MoveTo(kOutside);
  EXPECT_EQ(h.Rgb(CPoint(80, 20)), 0x3CAF36u) << "the selected swatch keeps its green frame";

  ASSERT_TRUE(red->SetImage(MakeStrip(L"swatch.png", 8, 8, {0x123456}).c_str(), 1));
  // The same point read red before, so the image takes the place of the colour set earlier.
  EXPECT_EQ(h.Rgb(CPoint(40, 40)), 0x123456u);
}

TEST_F(ButtonsTest, SwitchTogglesOnReleaseInsideAndReportsTheNewPosition) {
  auto* on_off = h.Create<CSwitchButton>(L"CSwitchButton", 4, CRect(20, 20, 80, 50));
  // Each position has its own strip of four states. All eight colours differ, so one pixel shows
  // both the position and the state.
  const std::wstring on = MakeStrip(L"on.png", 40, 30, {0x00FF00, 0x00C000, 0x008000, 0x004000});
  const std::wstring off = MakeStrip(L"off.png", 40, 30, {0xFF0000, 0xC00000, 0x800000, 0x400000});
  on_off->SetImage(on.c_str(), off.c_str(), 4);
  EXPECT_EQ(h.Rgb(CPoint(22, 35)), 0xFF0000u);
  h.Click(CPoint(22, 35));
  EXPECT_EQ(on_off->GetCheck(), 1);
  EXPECT_EQ(h.Rgb(CPoint(22, 35)), 0x00C000u) << "on, hovered";
  h.Click(CPoint(22, 35));
  // The last value is the position after the toggle, 1 and then 0. A switch sends no pressed note,
  // unlike a push button.
  EXPECT_EQ(h.Notes(), (std::vector<Note>{{4, NotifyClicked, 0, 1}, {4, NotifyClicked, 0, 0}}));
}

TEST_F(ButtonsTest, TimerButtonCountsDownInItsTitleAndStopsWhenClicked) {
  auto* timer = h.Create<CTimerButton>(L"CTimerButton", 5, kButton, L"Retry");
  timer->SetRun(1);
  EXPECT_EQ(timer->DisplayTitle(), L"Retry(10s)");
  // Goes 100 ms past the first second, enough for one step of the countdown and well short of the
  // second.
  h.Pump(1100);
  EXPECT_EQ(timer->DisplayTitle(), L"Retry(9s)");
  h.Click(kInside);
  EXPECT_EQ(timer->IsRun(), 0);
  EXPECT_EQ(timer->DisplayTitle(), L"Retry");
  // Leaves time for a stray note after the stop, which would raise the count above one.
  h.Pump(200);
  EXPECT_EQ(h.NotesWithCode(NotifyClicked).size(), 1u) << "only the click itself";
}

TEST_F(ButtonsTest, TimerButtonLeftAloneReportsOneClickAfterTenSeconds) {
  auto* timer = h.Create<CTimerButton>(L"CTimerButton", 5, kButton, L"Retry");
  timer->SetRun(1);
  // Stops half a second before the end, and the next pump runs half a second past it, so small
  // timer delays do not change the outcome.
  h.Pump(CTimerButton::kCountdownMs - 500);
  EXPECT_TRUE(h.Notes().empty());
  h.Pump(1000);
  EXPECT_EQ(h.Notes(), (std::vector<Note>{{5, NotifyClicked, 0, 0}}));
  // Keeps pumping after the end to show that the countdown reports once and does not start over.
  h.Pump(300);
  EXPECT_EQ(h.Notes().size(), 1u);
}

}  // namespace
