// Sliders, scroll bars, panels' scrolling, spin buttons and progress bars:
// values from the mouse and keys, the thumb geometry and the notifications.
#include <gtest/gtest.h>

#include "lumo/controls/panel.h"
#include "lumo/controls/progress.h"
#include "lumo/controls/scroll.h"
#include "lumo/controls/slider.h"
#include "lumo/controls/spin_button.h"
#include "lumo/controls/text.h"
#include "lumo/core/notify_codes.h"
#include "tests/lumo_controls/control_harness.h"

namespace {

// Feeds mouse, wheel, key and timer input to value controls and checks the resulting number, the
// thumb rectangle and the notes the dialog received. A note holds the control id, the code and two
// parameters; NotifyScrolled carries the new value in the first. Several tests clear the notes
// just before the step they measure, so the comparison covers that step alone. Panels contain
// their own scroll bars, whose position is turned into a content offset.
class ValuesTest : public ::testing::Test {
 protected:
  void SetUp() override { h.Manager().EnableWndDrag(0); }
  ControlHarness h;
};

// A 0…99 slider 420 wide with a 16-pixel thumb at (20, 100).
MSlider* MakeSlider(ControlHarness& h) {
  // The first four frame colours become the thumb's frames, each 16 by 27, so a pixel inside the
  // thumb tells which look is drawn.
  auto* slider = h.Create<MSlider>(L"MSlider", 9, CRect(20, 100, 440, 130));
  slider->SetMaxProgress(99);
  slider->SetThumbImage(MakeStrip(L"thumb.png", 16, 27, {kFrameColours.begin(), kFrameColours.begin() + 4}).c_str());
  slider->SetShowText(0);
  return slider;
}

TEST_F(ValuesTest, SliderPressSetsTheValueUnderThePointAndNotifies) {
  // The table fits x * 100 / (420 - 16), truncated and held to 99: 202 gives 50, 101 gives 25, 4
  // gives 0.99 and so 0, and 419 gives 103, held to 99.
  const struct {
    int x;
    int value;
  } cases[] = {{202, 50}, {0, 0}, {419, 99}, {4, 0}, {101, 25}};
  MSlider* slider = MakeSlider(h);
  for (const auto& c : cases) {
    h.Notes().clear();
    const int before = slider->GetProgress();
    h.Click(CPoint(20 + c.x, 110));
    EXPECT_EQ(slider->GetProgress(), c.value) << "press at +" << c.x;
    std::vector<Note> expected;
    // A press that leaves the value as it was sends only the click.
    if (c.value != before) expected.push_back({9, NotifyScrolled, static_cast<unsigned>(c.value), 0});
    expected.push_back({9, NotifyClicked, 0, 0});
    EXPECT_EQ(h.Notes(), expected) << "press at +" << c.x;
  }
}

TEST_F(ValuesTest, SliderThumbDragFollowsTheMouseWithAFrameForEachLook) {
  MSlider* slider = MakeSlider(h);
  slider->SetProgress(10);
  const CPoint thumb = slider->GetThumbRect().CenterPoint();
  // Reads the rectangle anew on each call, because the thumb moves; the centre above is taken once
  // and stays where the thumb was grabbed.
  const auto thumb_pixel = [&] { return CPoint(slider->GetThumbRect().left + 3, slider->GetThumbRect().top + 5); };
  EXPECT_EQ(h.Rgb(thumb_pixel()), kFrameColours[0]);
  h.MoveTo(thumb);
  EXPECT_EQ(slider->GetState(), MSlider::kOverThumb);
  EXPECT_EQ(h.Rgb(thumb_pixel()), kFrameColours[1]);
  h.Press();
  EXPECT_EQ(slider->GetState(), MSlider::kDragging);
  EXPECT_EQ(h.Rgb(thumb_pixel()), kFrameColours[2]);

  h.MoveTo(CPoint(thumb.x + 100, thumb.y + 60));  // leaving the control does not end the drag
  const int dragged = slider->GetProgress();
  EXPECT_GT(dragged, 10);
  h.MoveTo(CPoint(900, thumb.y));
  EXPECT_EQ(slider->GetProgress(), 99);
  h.Release();
  EXPECT_EQ(slider->GetState(), MSlider::kNormal);

  const auto scrolled = h.NotesWithCode(NotifyScrolled);
  ASSERT_GE(scrolled.size(), 2u);
  EXPECT_EQ(scrolled.back().wparam, 99u);
  EXPECT_EQ(h.Notes().back(), (Note{9, NotifyClicked, 0, 0})) << "released outside, still reported";
  h.Wheel(thumb, -120);
  EXPECT_EQ(slider->GetProgress(), 99) << "the wheel changes nothing";
}

// A busy window is disabled under a drag, or another window takes the
// mouse: the release never comes, so the value dragged to must be reported.
TEST_F(ValuesTest, SliderPressLostBeforeItsReleaseReportsTheValueReached) {
  struct Loss {
    const char* name;
    void (*take)(HWND window, HWND other);
    void (*give_back)(HWND window);
  };
  // SetCapture on another window sends WM_CAPTURECHANGED to the one that had the mouse; disabling
  // a window sends it WM_CANCELMODE. These messages stand in for the release that does not come.
  const Loss losses[] = {
      {"capture taken", [](HWND, HWND other) { SetCapture(other); }, [](HWND) { ReleaseCapture(); }},
      {"window disabled", [](HWND window, HWND) { EnableWindow(window, FALSE); },
       [](HWND window) { EnableWindow(window, TRUE); }},
  };
  MSlider* slider = MakeSlider(h);
  for (const Loss& loss : losses) {
    slider->SetProgress(10);
    // SetCapture works only with a window of the calling thread, so the rival is created here.
    HWND other = CreateWindowW(L"STATIC", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    h.MoveTo(slider->GetThumbRect().CenterPoint());
    h.Press();
    h.MoveTo(CPoint(220, 110));
    const int dragged = slider->GetProgress();
    ASSERT_GT(dragged, 10) << loss.name;
    h.Notes().clear();

    loss.take(h.Window(), other);
    h.Pump();
    EXPECT_EQ(h.Notes(), (std::vector<Note>{{9, NotifyClicked, 0, 0}})) << loss.name;
    EXPECT_EQ(slider->GetState(), MSlider::kNormal) << loss.name;
    // The release comes before the loss is undone; the move after it must then leave the value
    // alone.
    h.Release();
    loss.give_back(h.Window());
    DestroyWindow(other);
    h.MoveTo(CPoint(330, 110));
    EXPECT_EQ(slider->GetProgress(), dragged) << loss.name << ": the drag ended with the press";
    h.Pump(GetDoubleClickTime() + 50);  // the next press must not be a double click
  }
}

TEST_F(ValuesTest, SliderSetProgressClampsToTheMaximumWithoutNotifying) {
  auto* slider = h.Create<MSlider>(L"MSlider", 9, CRect(20, 100, 440, 130));
  slider->SetMaxProgress(2);
  EXPECT_EQ(slider->SetProgress(4), 2);
  EXPECT_EQ(slider->SetProgress(-3), 2) << "below 0 is refused";
  EXPECT_TRUE(h.Notes().empty());
}

TEST_F(ValuesTest, ScrollThumbLengthFollowsRangeAndBarLength) {
  // The 400 case is length * length / range = 160. The same sum gives only 90 and 14 for bars of
  // 300 and 120, where a larger minimum applies that varies with the bar's length. A range shorter
  // than the bar makes the thumb fill it.
  const struct {
    int length;
    int range;
    int thumb;
  } cases[] = {{300, 1000, 100}, {120, 1000, 70}, {400, 1000, 160}, {300, 200, 300}};
  for (const auto& c : cases) {
    CScrollVertical bar(nullptr, 1, CRect(0, 0, 5, c.length), 1);
    bar.SetScrollMaxRange(c.range);
    EXPECT_EQ(bar.GetThumbRect().Height(), c.thumb) << c.length << " long, range " << c.range;
  }
}

TEST_F(ValuesTest, ScrollBarPagesOnAClickAndFollowsADraggedThumb) {
  auto* bar = new CScrollVertical(h.Dialog().GetObjectFace(), 44, CRect(600, 20, 605, 320), 1);
  h.Manager().AddControl(bar);
  bar->SetScrollMaxRange(1000);
  ASSERT_EQ(bar->GetThumbRect(), CRect(600, 20, 605, 120));

  h.Click(CPoint(602, 300));
  EXPECT_EQ(bar->GetThumbRect().top, 20 + 90) << "one page: length × page ÷ range";
  EXPECT_EQ(h.Notes(), (std::vector<Note>{{44, NotifyScrolled, static_cast<unsigned>(bar->GetScrollCurrentPos()), 0}}));
  // The thumb travels 300 - 100 = 200 pixels for the whole range of 1000, so 90 pixels stand for
  // 450.
  EXPECT_EQ(bar->GetScrollCurrentPos(), 90 * 1000 / 200);

  h.Notes().clear();
  // Grabs inside the thumb, now at 110 to 210, and pulls it far past the end; the position stops
  // at the full range, not at the range less a page.
  h.Drag(CPoint(602, 150), CPoint(602, 900));
  EXPECT_EQ(bar->GetScrollCurrentPos(), 1000);
  EXPECT_EQ(bar->GetThumbRect().bottom, 320);
  ASSERT_FALSE(h.Notes().empty());
  EXPECT_EQ(h.Notes().back().wparam, 1000u);
}

TEST_F(ValuesTest, PanelShowsItsBarForTallContentAndShiftsPointsAsItScrolls) {
  auto* panel = new MPanel(h.Dialog().GetObjectFace(), 50, CRect(20, 20, 220, 320), 1);
  h.Manager().AddControl(panel);
  panel->CreateControl(L"MText", 51, CRect(20, 20, 200, 50), L"top", 1, 1);
  panel->CreateControl(L"MText", 52, CRect(20, 480, 200, 520), L"bottom", 1, 1);
  // Setting the same rectangle again makes the panel take its new children into account; the
  // content reaches 520 - 20 = 500, taller than the 300 shown.
  panel->SetRect(panel->GetRect());
  EXPECT_EQ(panel->GetControl(1), panel->GetScrollVertical());
  EXPECT_EQ(panel->GetControl(2), panel->GetScrollHorizontal());
  EXPECT_EQ(panel->GetControl(77), nullptr);
  ASSERT_TRUE(panel->GetScrollVertical()->IsVisible());
  EXPECT_EQ(panel->GetScrollVertical()->GetScrollMaxRange(), 500);
  EXPECT_FALSE(panel->GetScrollHorizontal()->IsVisible());

  h.Wheel(CPoint(100, 100), -240);
  const int position = panel->GetScrollVertical()->GetScrollCurrentPos();
  EXPECT_EQ(position, 2 * panel->GetScrollVertical()->GetScrollStep());
  // The bar runs from 0 to 500 but the content can shift by only 200, so a position of 250 would
  // mean an offset of 100.
  EXPECT_EQ(panel->GetScrollOffset().y, (500 - 300) * position / 500);
  h.Wheel(CPoint(100, 100), 60);
  EXPECT_EQ(panel->GetScrollVertical()->GetScrollCurrentPos(), position) << "less than a notch";

  auto* small = new MPanel(h.Dialog().GetObjectFace(), 60, CRect(300, 20, 500, 320), 1);
  h.Manager().AddControl(small);
  small->CreateControl(L"MText", 61, CRect(300, 20, 480, 50), L"fits", 1, 1);
  small->SetRect(small->GetRect());
  EXPECT_FALSE(small->GetScrollVertical()->IsVisible());
}

TEST_F(ValuesTest, WheelOverALabelInsideAScrollingPanelStopsAtTheLabel) {
  auto* panel = new MPanel(h.Dialog().GetObjectFace(), 50, CRect(20, 20, 220, 320), 1);
  h.Manager().AddControl(panel);
  // This far control makes the panel scrollable; without it the wheel would do nothing anywhere
  // and the check on the label would prove nothing.
  panel->CreateControl(L"MText", 52, CRect(20, 480, 200, 520), L"far", 1, 1);
  panel->CreateControl(L"MText", 53, CRect(20, 20, 200, 60), L"label", 1, 1);
  panel->SetRect(panel->GetRect());
  h.Wheel(CPoint(100, 40), -120);
  EXPECT_EQ(panel->GetScrollVertical()->GetScrollCurrentPos(), 0);
  h.Wheel(CPoint(100, 200), -120);
  EXPECT_GT(panel->GetScrollVertical()->GetScrollCurrentPos(), 0) << "elsewhere the panel scrolls";
}

TEST_F(ValuesTest, SpinButtonStepsByButtonsAndKeysAndWrapsTypedDigits) {
  auto* spin = h.Create<MSpinButton>(L"MSpinButton", 70, CRect(20, 20, 120, 50));
  ASSERT_NE(spin, nullptr);
  spin->SetCurValue(100);
  MControl* up = spin->GetControl(MSpinButton::kUpId);
  MControl* down = spin->GetControl(MSpinButton::kDownId);
  ASSERT_TRUE(up && down);
  h.Click(up->GetRect().CenterPoint());
  EXPECT_EQ(spin->GetCurValue(), 1) << "above the maximum wraps to the minimum";
  h.Click(down->GetRect().CenterPoint());
  EXPECT_EQ(spin->GetCurValue(), 100);
  EXPECT_EQ(h.Notes(), (std::vector<Note>{{70, NotifySpinChanged, 0, 0}, {70, NotifySpinChanged, 0, 0}}))
      << "the buttons' own notifications stay inside";

  h.Dialog().SetFocusControl(spin);
  ASSERT_TRUE(spin->IsFocused());
  // A digit is appended: 5 then 3 gives 53. 10 then 5 makes 105, above 100, and wraps to 1; 0 then
  // 0 is below 1 and wraps to 100; after 123 the 4 starts a new number. Backspace drops the last
  // digit and may leave 0 without wrapping.
  const struct {
    int start;
    WORD key;
    int result;
  } cases[] = {{10, '5', 1},     {0, '0', 100}, {123, '4', 4},   {5, VK_NUMPAD3, 53},    {45, VK_BACK, 4},
               {7, VK_BACK, 0},  {100, VK_UP, 1}, {1, VK_SUBTRACT, 100}, {50, VK_ADD, 51}, {50, VK_LEFT, 50}};
  for (const auto& c : cases) {
    spin->SetCurValue(c.start);
    h.Notes().clear();
    h.Key(c.key);
    EXPECT_EQ(spin->GetCurValue(), c.result) << c.start << " then key " << c.key;
  }
}

TEST_F(ValuesTest, RunningProgressAdvancesOnTicksAndWrapsAtTheMaximum) {
  auto* progress = h.Create<MProgress>(L"MProgress", 80, CRect(20, 20, 320, 40));
  h.Manager().AddMTimer(progress);
  progress->SetRunTimer(1);
  h.Dialog().SetMTimer(10);
  // Starts at the maximum so that one advance shows the wrap; the loop below is bounded, so a bar
  // that stands still fails rather than hangs.
  EXPECT_EQ(progress->SetRun(1, 99), 1);
  for (int i = 0; i < 100 && progress->GetProgress() == 99; ++i) h.Pump(10);
  EXPECT_EQ(progress->GetProgress(), 0);

  progress->SetRun(0, 40);
  h.Pump(100);
  EXPECT_EQ(progress->GetProgress(), 40);
  progress->SetEnabled(0);
  EXPECT_EQ(progress->SetProgress(70), 40) << "a disabled bar ignores new values";
}

}  // namespace
