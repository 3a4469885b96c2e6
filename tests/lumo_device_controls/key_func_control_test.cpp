// The key-function picker in a real window: presses on cells and gaps,
// the current item's data, checking by numbers, the five cell looks,
// scrolling a picker of a hundred items and the tooltip of cut texts; the
// same picking from the keyboard, as a screen reader reads it.
#include <gtest/gtest.h>
#include <oleacc.h>

#include <string>
#include <vector>

#include "lumo/controls/panel.h"
#include "lumo/core/notify_codes.h"
#include "lumo/device_controls/key_func_control.h"
#include "tests/lumo_controls/control_harness.h"
#include "tests/support/accessible_reader_win32.h"

namespace {

constexpr unsigned kId = 140;
const CRect kPicker(20, 20, 620, 220);

class KeyFuncControlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    h.Manager().EnableWndDrag(0);
    page_ = new MPanel(h.Dialog().GetObjectFace(), 502, CRect(0, 0, 640, 400), 1);
    h.Manager().AddControl(page_);
    picker_ = dynamic_cast<KeyFuncControl*>(page_->CreateControl(L"KeyFuncControl", kId, kPicker, L"", 1, 1));
    // A failed assertion in SetUp makes gtest skip the test body, so the tests use picker_ without
    // checking it again.
    ASSERT_NE(picker_, nullptr);
    // The five frames have five colours in the order of the look constants, so a look's number is
    // also the index of its expected colour.
    picker_->SetImage(MakeStrip(L"keyfunc_cells.png", 40, 28, {kFrameColours.begin(), kFrameColours.begin() + 5})
                          .c_str(),
                      KeyFuncControl::kLookCount);
  }
  // A point of a cell clear of its text.
  CPoint Edge(int index) {
    const CRect r = picker_->GetItemRect(index);
    // Two pixels in from the left at half height, where the cell's background frame shows.
    return CPoint(r.left + 2, (r.top + r.bottom) / 2);
  }
  // The sample holds the special cases: an item whose number is 0 and two items with the same
  // three numbers. The pump lets the window settle before the tests ask for cell rects.
  void AddSample() {
    picker_->AddItem(L"A", 4);
    picker_->AddItem(L"B", 5);
    picker_->AddItem(L"Nothing", 0);
    picker_->AddItem(L"Mute", 512, 1, 0);
    picker_->AddItem(L"Mute twin", 512, 1, 0);
    h.Pump();
  }

  ControlHarness h;
  MPanel* page_ = nullptr;
  KeyFuncControl* picker_ = nullptr;
};

TEST_F(KeyFuncControlTest, APressSelectsTheCellAndGivesItsData) {
  AddSample();
  // The starting values differ from the item's data, so it shows which outputs are written. The
  // first one stays 77 even after a successful call.
  int unused = 77, a = -1, b = -1, c = -1;
  std::wstring text = L"kept";
  EXPECT_FALSE(picker_->GetCurItemData(unused, a, b, c, text)) << "before any press";
  EXPECT_EQ(text, L"kept");

  h.Click(picker_->GetItemRect(3).CenterPoint());
  // A whole click on a cell sends only the pressed notification, with the item's index and no
  // clicked one after it.
  EXPECT_EQ(h.Notes(), (std::vector<Note>{{kId, NotifyPressed, 3, 0}}));
  ASSERT_TRUE(picker_->GetCurItemData(unused, a, b, c, text));
  EXPECT_EQ(unused, 77);
  EXPECT_EQ((std::vector<int>{a, b, c}), (std::vector<int>{512, 1, 0}));
  EXPECT_EQ(text, L"Mute");

  // The text is replaced by the item's first number, and the item that is already selected returns
  // the new text at once.
  picker_->SetItemDesc(512, L"Silence");
  ASSERT_TRUE(picker_->GetCurItemData(unused, a, b, c, text));
  EXPECT_EQ(text, L"Silence");

  h.Notes().clear();
  const CRect first = picker_->GetItemRect(0);
  // A press between cells reports -1 and clears the selection, so the current item's data is no
  // longer available.
  h.Click(CPoint(first.right + KeyFuncControl::kGap / 2, first.top + 10));  // the gap after the first cell
  EXPECT_EQ(h.Notes(), (std::vector<Note>{{kId, NotifyPressed, static_cast<unsigned>(-1), 0}}));
  EXPECT_FALSE(picker_->GetCurItemData(unused, a, b, c, text));
}

TEST_F(KeyFuncControlTest, CheckingByNumbersFindsTheFirstMatchAndNoneForZero) {
  AddSample();
  // All three numbers have to match: 512, 0, 0 finds nothing although 512, 1, 0 does, and then the
  // first of the twins wins. 0, 0, 0 checks nothing even though the item "Nothing" holds 0. A
  // failed search also clears the earlier check.
  const struct {
    int a, b, c;
    int checked;
  } cases[] = {{5, 0, 0, 1}, {512, 1, 0, 3}, {512, 0, 0, -1}, {999, 0, 0, -1}, {0, 0, 0, -1}, {4, 0, 0, 0}};
  for (const auto& row : cases) {
    picker_->SetItemCheckByItemData(row.a, row.b, row.c);
    EXPECT_EQ(picker_->GetCheckItem(), row.checked) << row.a << "," << row.b << "," << row.c;
  }
}

TEST_F(KeyFuncControlTest, CellsShowNormalHoverSelectedCheckedAndCheckedHoverLooks) {
  AddSample();
  picker_->SetItemCheckByItemData(512, 1, 0);  // cell 3
  h.Click(picker_->GetItemRect(1).CenterPoint());  // selects 1
  // The pointer leaves cell 1 after the click, so that cell shows its selected look with no hover
  // involved, and cell 0 shows hover alone.
  h.MoveTo(picker_->GetItemRect(0).CenterPoint());
  EXPECT_EQ(h.Rgb(Edge(0)), kFrameColours[KeyFuncControl::kHover]);
  EXPECT_EQ(h.Rgb(Edge(1)), kFrameColours[KeyFuncControl::kSelected]);
  EXPECT_EQ(h.Rgb(Edge(2)), kFrameColours[KeyFuncControl::kNormal]);
  EXPECT_EQ(h.Rgb(Edge(3)), kFrameColours[KeyFuncControl::kChecked]);
  h.MoveTo(picker_->GetItemRect(3).CenterPoint());
  EXPECT_EQ(h.Rgb(Edge(3)), kFrameColours[KeyFuncControl::kCheckedHover]);
  EXPECT_EQ(h.Rgb(Edge(0)), kFrameColours[KeyFuncControl::kNormal]);
}

TEST_F(KeyFuncControlTest, AHundredItemsScrollByRowsWithTheWheelAndTheBar) {
  for (int i = 0; i < 100; ++i) picker_->AddItem((L"Key " + std::to_wstring(i)).c_str(), 1000 + i);
  h.Pump();
  // The layout is asked from the control instead of being fixed here, and the later expectations
  // are computed from these two numbers.
  const int columns = picker_->GetColumnCount();
  const int rows = picker_->GetVisibleRowCount();
  ASSERT_GT(columns, 1);
  ASSERT_LT(columns * rows, 100) << "the sample must overflow";
  EXPECT_FALSE(picker_->GetBarRect().IsRectEmpty());
  // The index columns * rows is the first item after the visible block; items out of view have an
  // empty rect.
  EXPECT_TRUE(picker_->GetItemRect(columns * rows).IsRectEmpty()) << "below the visible rows";

  h.Wheel(picker_->GetItemRect(0).CenterPoint(), -WHEEL_DELTA);
  EXPECT_EQ(picker_->GetFirstRow(), 1);
  // After one row of scrolling the top left cell holds the first item of row 1, whose index equals
  // the column count.
  h.Click(CPoint(kPicker.left + 10, kPicker.top + 10));
  EXPECT_EQ(h.Notes().back(), (Note{kId, NotifyPressed, static_cast<unsigned>(columns), 0}));
  // Item 0 is out of view and has no rect now, so the wheel is turned over the first visible item.
  // Three notches up with one row left must stop at 0.
  h.Wheel(picker_->GetItemRect(columns).CenterPoint(), 3 * WHEEL_DELTA);
  EXPECT_EQ(picker_->GetFirstRow(), 0) << "kept at the top";

  const CRect bar = picker_->GetBarRect();
  h.Notes().clear();
  // The drag ends 40 pixels below the bar to show that the position is limited to the last page.
  h.Drag(CPoint(bar.CenterPoint().x, bar.top + 2), CPoint(bar.CenterPoint().x, bar.bottom + 40));
  // The row count is rounded up, then the visible rows are taken off: with five columns and six
  // visible rows, 104 / 5 gives 20, and 20 - 6 = 14.
  EXPECT_EQ(picker_->GetFirstRow(), (100 + columns - 1) / columns - rows) << "at the bottom";
  EXPECT_FALSE(picker_->GetItemRect(99).IsRectEmpty());
  EXPECT_TRUE(h.Notes().empty()) << "the bar is no cell";

  picker_->ClearItems();
  EXPECT_EQ(picker_->GetItemCount(), 0);
  // Clearing has to reset the scroll position too, or items added later would start out of view.
  EXPECT_EQ(picker_->GetFirstRow(), 0);
  EXPECT_TRUE(picker_->GetBarRect().IsRectEmpty());
}

TEST_F(KeyFuncControlTest, ACellWhoseTextIsCutShowsItAsATooltip) {
  const std::wstring long_text = L"Media Play / Pause Track Toggle";
  picker_->AddItem(L"A", 4);
  picker_->AddItem(long_text.c_str(), 515);
  h.Pump();
  // The tip is tied to the cell under the pointer: it holds the full text on the cut cell and is
  // emptied on the neighbour whose text fits.
  h.MoveTo(picker_->GetItemRect(1).CenterPoint());
  EXPECT_EQ(h.Manager().GetTooltipHost().Text(), long_text);
  h.MoveTo(picker_->GetItemRect(0).CenterPoint());
  EXPECT_EQ(h.Manager().GetTooltipHost().Text(), L"");
}

// Five columns, six rows shown of twenty: arrows move over the grid as
// presses do, stop at its ends and scroll the selected row into view.
TEST_F(KeyFuncControlTest, ArrowsMoveTheSelectionOverTheGridAndEnterPressesIt) {
  // The numbers start at 1, which keeps 0 out of the data.
  for (int i = 0; i < 100; ++i) picker_->AddItem((L"F" + std::to_wstring(i)).c_str(), i + 1);
  picker_->SetTooltip(L"Functions");
  h.Pump();
  ASSERT_EQ(picker_->GetColumnCount(), 5);
  h.Key(VK_TAB);
  ASSERT_EQ(h.Manager().GetFocusControl(), picker_);
  // With nothing selected the first arrow picks item 0. Down adds a row, 1 + 5 = 6, and Up from 5
  // returns to 0, where Up and Left have nowhere to go.
  const struct {
    WORD vk;
    int selected;
  } steps[] = {{VK_RIGHT, 0}, {VK_RIGHT, 1}, {VK_DOWN, 6}, {VK_LEFT, 5}, {VK_UP, 0}, {VK_UP, 0}, {VK_LEFT, 0}};
  std::vector<Note> expected;
  for (const auto& step : steps) {
    const int before = picker_->GetSelectItem();
    h.Key(step.vk);
    EXPECT_EQ(picker_->GetSelectItem(), step.selected) << step.vk;
    // A notification is expected only when the step changes the selection, so the last two steps
    // add none.
    if (before != step.selected) expected.push_back({kId, NotifyPressed, static_cast<unsigned>(step.selected), 0});
  }
  EXPECT_EQ(h.Notes(), expected) << "a step at an end sends nothing";

  // Seven steps down from item 0 reach 7 * 5 = 35 in row 7. With six rows shown, the first visible
  // row becomes 2.
  for (int i = 0; i < 7; ++i) h.Key(VK_DOWN);
  EXPECT_EQ(picker_->GetSelectItem(), 35);
  EXPECT_EQ(picker_->GetFirstRow(), 2) << "the eighth row is the last one shown";
  EXPECT_FALSE(picker_->GetItemRect(35).IsRectEmpty());
  h.Notes().clear();
  // Enter reports the selected item again although the selection does not change.
  h.Key(VK_RETURN);
  EXPECT_EQ(h.Notes(), (std::vector<Note>{{kId, NotifyPressed, 35, 0}}));
  const std::vector<AccessibleChild> tree = ReadAccessibleChildren(h.Window());
  ASSERT_EQ(tree.size(), 1u);
  EXPECT_EQ(tree[0].role, ROLE_SYSTEM_LIST);
  EXPECT_EQ(tree[0].name, L"Functions");
  EXPECT_EQ(tree[0].value, L"F35");
}

}  // namespace
