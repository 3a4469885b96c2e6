// DPI stages: selection within a group by pressing the value box, the
// looks of a selected and an unselected stage, the colour swatch and the
// sub-events the owning page tells apart; the optional editor of the value.
#include <gtest/gtest.h>

#include "lumo/controls/panel.h"
#include "lumo/core/notify_codes.h"
#include "lumo/device_controls/dpi_control.h"
#include "lumo/device_controls/dpi_edit_wnd.h"
#include "tests/lumo_controls/control_harness.h"
#include "tests/lumo_device_controls/pixel_count.h"

namespace {

// Stages are 160 by 60 pixels with gaps of 20 on both axes: column 1, row 0 is (200, 20, 360, 80).
CRect StageRect(int column, int row) {
  return CRect(20 + column * 180, 20 + row * 80, 180 + column * 180, 80 + row * 80);
}
// Inside the value box, clear of the centred value.
CPoint ValueCorner(const CRect& stage) { return CPoint(stage.left + 4, stage.top + 37); }
// The swatch, the caption and the value box react differently to a press, so each has its own
// sample point, given relative to the stage.
CPoint SwatchCentre(const CRect& stage) { return CPoint(stage.right - 10, stage.top + 45); }
CPoint CaptionRow(const CRect& stage) { return CPoint(stage.left + 20, stage.top + 25); }

class DPIControlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    h.Manager().EnableWndDrag(0);
    page = new MPanel(h.Dialog().GetObjectFace(), 502, CRect(0, 0, 640, 400), 1);
    h.Manager().AddControl(page);
    strip_ = MakeStrip(L"dpi_box.png", 20, 20, {kFrameColours.begin(), kFrameColours.begin() + 4});
  }
  // Ids from 544 on give the titles DPI 1, DPI 2 and so on. A null result means that the page did
  // not create the control.
  DPIControl* AddStage(unsigned id, CRect rect) {
    auto* stage = dynamic_cast<DPIControl*>(page->CreateControl(L"DPIControl", id, rect, L"", 1, 0));
    if (!stage) return nullptr;
    stage->SetImage(strip_.c_str(), 4);
    stage->SetTitle((L"DPI " + std::to_wstring(id - 543)).c_str());
    return stage;
  }
  ControlHarness h;
  MPanel* page = nullptr;
  std::wstring strip_;
};

TEST_F(DPIControlTest, PressingAValueBoxSelectsThatStageOfItsGroupOnly) {
  std::vector<DPIControl*> stages;
  for (int i = 0; i < 3; ++i) stages.push_back(AddStage(544 + i, StageRect(i, 0)));
  ASSERT_NE(stages[2], nullptr);
  // This stage is selected before the clicks and read after them, so a selection leaking across
  // groups would show at the end.
  DPIControl* other = AddStage(600, StageRect(0, 1));
  other->SetGroupName(L"dpiControl");
  other->SetCheckState(1);

  // The cases build on each other: the caption click expects stage 0 because the case before it
  // selected that stage.
  const struct {
    CPoint at;
    int selected;  // stage index, -1 none
    std::vector<Note> notes;
  } cases[] = {
      {ValueCorner(StageRect(1, 0)), 1, {{545, NotifyPressed, 0, 3}, {545, NotifyClicked, 0, 3}}},
      {ValueCorner(StageRect(0, 0)), 0, {{544, NotifyPressed, 0, 3}, {544, NotifyClicked, 0, 3}}},
      {CaptionRow(StageRect(2, 0)), 0, {}},  // the caption is no place to select
  };
  for (const auto& c : cases) {
    h.Notes().clear();
    h.Click(c.at);
    EXPECT_EQ(h.Notes(), c.notes);
    // State and painted frame are compared for all three stages, since selecting one must also
    // repaint the one that lost the selection.
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(stages[i]->GetCheckState(), i == c.selected ? 1 : 0) << "stage " << i;
      EXPECT_EQ(h.Rgb(ValueCorner(StageRect(i, 0))), kFrameColours[i == c.selected ? 1 : 0]) << "stage " << i;
    }
  }
  EXPECT_EQ(other->GetCheckState(), 1) << "another group name, though it differs only in case";

  stages[2]->SetEnabled(0);
  h.Notes().clear();
  h.Click(ValueCorner(StageRect(2, 0)));
  EXPECT_TRUE(h.Notes().empty());
  EXPECT_EQ(stages[2]->GetCheckState(), 0) << "a disabled stage";

  // Selecting from the program clears the rest of the group as a press does, and it works on a
  // stage that is disabled for the mouse.
  stages[2]->SetCheckState(1);
  EXPECT_EQ(stages[0]->GetCheckState(), 0);
}

TEST_F(DPIControlTest, StagesDirectlyOnADialogFormAGroupToo) {
  // These two stages have the dialog itself as parent, so the group has to be found without a
  // panel around it.
  auto* first = new DPIControl(h.Dialog().GetObjectFace(), 544, StageRect(0, 2), 1);
  auto* second = new DPIControl(h.Dialog().GetObjectFace(), 545, StageRect(1, 2), 1);
  h.Manager().AddControl(first);
  h.Manager().AddControl(second);
  first->SetCheckState(1);
  second->SetCheckState(1);
  EXPECT_EQ(first->GetCheckState(), 0);
  EXPECT_EQ(first->GetClassNameW(), std::wstring(L"DPIControl"));
}

TEST_F(DPIControlTest, SelectedValueIsDrawnInTheAccentAndUnselectedInWhite) {
  DPIControl* stage = AddStage(544, StageRect(0, 0));
  stage->SetDPIValue(16000);
  const CRect text = stage->GetTextRect();
  // The caption band runs from 15 to 35 pixels below the stage's top. It is counted apart from the
  // value, which has its own text rect.
  const CRect caption(StageRect(0, 0).left, StageRect(0, 0).top + 15, StageRect(0, 0).right,
                      StageRect(0, 0).top + 35);
  // Counting pixels of an exact colour avoids depending on the shapes and places of the glyphs:
  // one or more proves the colour is used, zero proves it is not.
  EXPECT_GT(CountPixels(h, text, 0xFFFFFF), 0);
  EXPECT_EQ(CountPixels(h, text, 0x10A8FD), 0);
  EXPECT_GT(CountPixels(h, caption, 0xFFFFFF), 0) << "the caption";
  stage->SetCheckState(1);
  EXPECT_GT(CountPixels(h, text, 0x10A8FD), 0);
  EXPECT_EQ(CountPixels(h, text, 0xFFFFFF), 0);
  EXPECT_EQ(stage->GetDPIValue(), 16000);
  EXPECT_EQ(stage->GetTitleEx(), L"16000");

  // Painting has set the flag to 1. A setter that asked for a repaint would change it, so the flag
  // must survive setting an equal value.
  ASSERT_EQ(stage->GetUpdate(), 1) << "painted";
  stage->SetDPIValue(16000);
  EXPECT_EQ(stage->GetUpdate(), 1) << "the same value asks for no repaint";
}

TEST_F(DPIControlTest, TheSwatchShowsTheColourAndItsClickReachesThePageAsSubEventTwo) {
  DPIControl* stage = AddStage(546, StageRect(1, 0));
  // A COLORREF keeps red in its lowest byte, while the harness reads pixels with red on top, hence
  // 0x123456 below.
  stage->SetColor(RGB(0x12, 0x34, 0x56));
  EXPECT_EQ(stage->GetColor(), RGB(0x12, 0x34, 0x56));
  EXPECT_EQ(h.Rgb(SwatchCentre(StageRect(1, 0))), 0x123456u);

  h.Click(SwatchCentre(StageRect(1, 0)));
  // Each mouse event is reported twice, first under the stage's id with sub-event 2, then under
  // the swatch's own id. Sub-event 3 is the value box and 1 the check box.
  EXPECT_EQ(h.Notes(), (std::vector<Note>{{546, NotifyPressed, 0, 2},
                                          {DPIControl::kSwatchId, NotifyPressed, 0, 0},
                                          {546, NotifyClicked, 0, 2},
                                          {DPIControl::kSwatchId, NotifyClicked, 0, 0}}));
  EXPECT_EQ(stage->GetCheckState(), 0) << "the swatch does not select the stage";

  // The hidden check box takes no input; its own notifications select the stage.
  EXPECT_EQ(stage->GetCheck(), 1);
  h.Notes().clear();
  // The message is handed to the stage directly, as its child would send it, because no click can
  // reach the hidden box.
  stage->OnMessage(DPIControl::kCheckId, NotifyClicked, 0, 0);
  EXPECT_EQ(stage->GetCheckState(), 1);
  EXPECT_EQ(h.Notes(), (std::vector<Note>{{546, NotifyClicked, 0, 1}, {DPIControl::kCheckId, NotifyClicked, 0, 0}}));
}

// The editor: a real native box over the value text, typed into with real keys.
TEST_F(DPIControlTest, AnAttachedEditorHoldsTheValueAndReportsTypingAndFocusLoss) {
  DPIControl* stage = AddStage(544, StageRect(0, 0));
  stage->SetEnabled(1);
  stage->SetDPIValue(800);
  // The test does not delete the editor. Once it is attached, removing the stage also destroys its
  // window, as the last check shows.
  auto* editor = new CDPIEditWnd;
  ASSERT_TRUE(editor->CreateFor(*stage));
  stage->SetEditWindow(editor);
  const HWND box = editor->GetSafeHwnd();

  wchar_t class_name[32] = {};
  ::GetClassNameW(box, class_name, 32);
  EXPECT_STREQ(class_name, L"DPIEditWindow");
  // The visible bit is masked out so that only the fixed styles are compared. ES_NUMBER makes the
  // native box refuse typed characters other than digits.
  EXPECT_EQ(::GetWindowLongW(box, GWL_STYLE) & ~WS_VISIBLE, 0x40000081 | ES_NUMBER);
  // GetWindowRect gives screen coordinates. Mapping two points converts the whole rect to the
  // window's client area, where the stage's text rect is measured.
  CRect placed;
  ::GetWindowRect(box, &placed);
  ::MapWindowPoints(HWND_DESKTOP, h.Window(), reinterpret_cast<POINT*>(&placed), 2);
  EXPECT_EQ(placed, stage->GetTextRect());
  // Starting at 9 makes the check fail if the message writes nothing, since the expected range for
  // "800" is 0 to 3.
  DWORD from = 9, to = 9;
  ::SendMessageW(box, EM_GETSEL, reinterpret_cast<WPARAM>(&from), reinterpret_cast<LPARAM>(&to));
  EXPECT_EQ(editor->GetText(), L"800");
  EXPECT_EQ(from, 0u);
  EXPECT_EQ(to, 3u) << "the value starts selected";

  // Setting the value on the stage also has to refresh the text of the attached box.
  stage->SetDPIValue(1600);
  EXPECT_EQ(editor->GetText(), L"1600");

  h.Click(placed.CenterPoint());
  ASSERT_EQ(::GetFocus(), box);
  // Killing the blink timer tells whether it ran; it is started again at once.
  EXPECT_NE(::KillTimer(box, CDPIEditWnd::kBlinkTimer), 0) << "blinks while it has the focus";
  ::SetTimer(box, CDPIEditWnd::kBlinkTimer, 500, nullptr);
  // The click may have put the caret anywhere, so End makes sure the next digit lands behind 1600.
  h.Key(VK_END);
  h.Notes().clear();
  // The 5 gives 16005, the x is no digit, and the 1 would be a sixth character. One change
  // therefore gives one notification.
  h.Type(L"5x1");
  EXPECT_EQ(editor->GetText(), L"16005") << "digits only, at most five";
  EXPECT_EQ(h.Notes(), (std::vector<Note>{{544, NotifyEditChanged, 0, 0}}));
  // While an editor is attached the getter reads its text: the value last set on the stage was
  // 1600.
  EXPECT_EQ(stage->GetDPIValue(), 16005) << "read from the box";
  h.Notes().clear();
  // Backspace returns to 1600, which equals the stored value and sends nothing; typing 5 differs
  // again and sends the single note.
  h.Key(VK_BACK);
  h.Type(L"5");
  EXPECT_EQ(h.Notes(), (std::vector<Note>{{544, NotifyEditChanged, 0, 0}}))
      << "1600 is the stored value: only 16005 differs";

  h.Key(VK_RETURN);
  EXPECT_NE(::GetFocus(), box);
  // KillTimer returns 0 when no such timer exists, so losing the focus must already have stopped
  // the blinking.
  EXPECT_EQ(::KillTimer(box, CDPIEditWnd::kBlinkTimer), 0) << "no blinking without the focus";
  EXPECT_EQ(h.NotesWithCode(NotifyEditHidden), (std::vector<Note>{{544, NotifyEditHidden, 0, 0}}));

  stage->SetEnabled(0);
  EXPECT_FALSE(::IsWindowEnabled(box)) << "enabled only with the stage";
  // The window handle was saved earlier, so it can still be tested after the stage is removed.
  page->RemoveControl(stage);
  EXPECT_FALSE(::IsWindow(box)) << "destroyed with its stage";
}

TEST_F(DPIControlTest, AnEditorNeedsAStageInAWindow) {
  // With a null parent the stage has no window for a native box to live in, so creation fails and
  // the editor stays invalid.
  DPIControl loose(nullptr, 544, StageRect(0, 0), 1);
  CDPIEditWnd editor;
  EXPECT_FALSE(editor.CreateFor(loose));
  EXPECT_FALSE(editor.IsValid());
}

}  // namespace
