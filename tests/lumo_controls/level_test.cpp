// The level control: segments lit up to the level, the level set by a
// press, a drag and the keys, and the notification of each change.
#include <gtest/gtest.h>

#include "lumo/controls/level_ctrl.h"
#include "lumo/core/notify_codes.h"
#include "tests/lumo_controls/control_harness.h"

namespace {

// Five segments 60 wide (57 drawn, a 3-pixel gap) from x = 20.
const CRect kLevel(20, 40, 320, 60);
constexpr unsigned kId = 80;
// Twenty pixels into a segment, well clear of the gap at its end: index 3 gives x = 20 + 180 + 20
// = 220.
CPoint InSegment(int index) { return CPoint(kLevel.left + index * 60 + 20, kLevel.top + 10); }

class LevelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    h.Manager().EnableWndDrag(0);
    level = h.Create<MLevelCtrl>(L"MLevelCtrl", kId, kLevel);
    ASSERT_NE(level, nullptr);
    // As the tests read them, frame 0 is an unlit segment, frame 1 a lit one and frame 2 a lit one
    // while disabled.
    level->SetImage(MakeStrip(L"level.png", 12, 20, {kFrameColours[0], kFrameColours[1], kFrameColours[2]}).c_str(),
                    3);
  }
  ControlHarness h;
  MLevelCtrl* level = nullptr;
};

TEST_F(LevelTest, SegmentsUpToTheLevelAreLitAndDisabledLitOnesDim) {
  level->SetLevel(2);
  EXPECT_EQ(h.Rgb(InSegment(0)), kFrameColours[1]);
  EXPECT_EQ(h.Rgb(InSegment(1)), kFrameColours[1]);
  EXPECT_EQ(h.Rgb(InSegment(2)), kFrameColours[0]);
  EXPECT_EQ(h.Rgb(InSegment(4)), kFrameColours[0]);
  // x = 78, just past the 57 drawn pixels of the first segment, which end at 76.
  EXPECT_NE(h.Rgb(CPoint(kLevel.left + 58, kLevel.top + 10)), kFrameColours[1]) << "the gap between segments";
  level->SetEnabled(0);
  EXPECT_EQ(h.Rgb(InSegment(1)), kFrameColours[2]);
  EXPECT_EQ(h.Rgb(InSegment(2)), kFrameColours[0]);
}

TEST_F(LevelTest, APressSetsTheLevelOfTheSegmentUnderItAndADragFollows) {
  h.Click(InSegment(3));
  EXPECT_EQ(level->GetLevel(), 4);
  EXPECT_EQ(h.Rgb(InSegment(3)), kFrameColours[1]);
  h.Click(InSegment(3));
  // The drag passes the middle of segment 1 on its way out.
  h.Drag(InSegment(3), CPoint(kLevel.left - 10, kLevel.top + 10));
  EXPECT_EQ(level->GetLevel(), 0) << "left of the row";
  // The drag stops halfway at x = (220 + 10) / 2 = 115, which is 95 pixels into the row and so in
  // segment 1; that gives the 2 between 4 and 0.
  EXPECT_EQ(h.NotesWithCode(NotifyClicked),
            (std::vector<Note>{{kId, NotifyClicked, 4, 0}, {kId, NotifyClicked, 2, 0}, {kId, NotifyClicked, 0, 0}}))
      << "one note per change, none for pressing the level it has";
  h.Notes().clear();
  level->SetLevel(5);
  level->SetEnabled(0);
  h.Click(InSegment(0));
  EXPECT_EQ(level->GetLevel(), 5) << "disabled";
  EXPECT_TRUE(h.Notes().empty()) << "SetLevel and a disabled control say nothing";
}

TEST_F(LevelTest, KeysStepTheLevelWithinItsRangeWhileItHasTheFocus) {
  level->SetMaxLevel(3);
  // The click is for the focus; the level it sets is replaced in each case below.
  h.Click(InSegment(0));
  ASSERT_TRUE(level->IsFocused());
  // A key at the end of the range and a key without a meaning both leave the level alone, and then
  // no note is expected.
  const struct {
    int start;
    WORD key;
    int result;
  } cases[] = {{1, VK_RIGHT, 2}, {3, VK_UP, 3}, {1, VK_LEFT, 0}, {0, VK_DOWN, 0}, {2, VK_HOME, 0}, {0, VK_END, 3},
               {2, 'A', 2}};
  for (const auto& c : cases) {
    level->SetLevel(c.start);
    // Drops the notes of the case before, so that only this key's note can be found.
    h.Notes().clear();
    h.Key(c.key);
    EXPECT_EQ(level->GetLevel(), c.result) << c.start << " then key " << c.key;
    const std::vector<Note> expected =
        c.result == c.start ? std::vector<Note>{} : std::vector<Note>{{kId, NotifyClicked, unsigned(c.result), 0}};
    EXPECT_EQ(h.NotesWithCode(NotifyClicked), expected) << c.start << " then key " << c.key;
  }
}

TEST_F(LevelTest, ALowerMaximumBringsTheLevelDown) {
  level->SetLevel(5);
  level->SetMaxLevel(2);
  EXPECT_EQ(level->GetLevel(), 2);
  // The maximum does not go below 1, so 0 becomes 1.
  level->SetMaxLevel(0);
  EXPECT_EQ(level->GetMaxLevel(), 1);
  // A level below the range is raised to 0.
  level->SetLevel(-4);
  EXPECT_EQ(level->GetLevel(), 0);
}

}  // namespace
