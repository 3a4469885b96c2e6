// The macro event list: rows appended at the end, the last row's delay
// updated whatever is selected, and the delay editor opened by a press on
// the delay column; the same from the keyboard, as a screen reader reads it.
#include <gtest/gtest.h>
#include <oleacc.h>

#include "lumo/controls/panel.h"
#include "lumo/core/notify_codes.h"
#include "lumo/device_controls/record_list.h"
#include "tests/lumo_controls/control_harness.h"
#include "tests/support/accessible_reader_win32.h"

namespace {

const CRect kList(20, 20, 500, 250);  // five rows of 41 and a part

class RecordListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    h.Manager().EnableWndDrag(0);
    page_ = new MPanel(h.Dialog().GetObjectFace(), 53, CRect(0, 0, 640, 400), 1);
    h.Manager().AddControl(page_);
  }
  CRecordList* MakeList() {
    return dynamic_cast<CRecordList*>(page_->CreateControl(L"CRecordList", 128, kList, L"", 1, 1));
  }
  CPoint Cell(int row, int x) { return CPoint(kList.left + x, kList.top + 41 * row + 20); }
  std::vector<int> Delays(CRecordList* list) {
    std::vector<int> delays;
    for (const RecordItem& item : list->GetRecordItems()) delays.push_back(item.delay);
    return delays;
  }

  ControlHarness h;
  MPanel* page_ = nullptr;
};

TEST_F(RecordListTest, TheLastRowTakesTheDelayWhateverIsSelected) {
  CRecordList* list = MakeList();
  ASSERT_NE(list, nullptr);
  EXPECT_FALSE(list->UpdateDelayTime(40));
  EXPECT_EQ(list->AddString(L"A", 2, 'A', 0), 0);
  EXPECT_EQ(list->AddString(L"A", 3, 'A', 0), 1);
  EXPECT_EQ(list->AddString(L"B", 2, 'B', 0), 2);
  ASSERT_EQ(list->SetCurSel(0), 1);
  EXPECT_TRUE(list->UpdateDelayTime(75));
  EXPECT_EQ(Delays(list), (std::vector<int>{0, 0, 75}));
  EXPECT_EQ(list->SetCurSel(3), 0);
  EXPECT_EQ(list->GetCurSel(), 0);
  EXPECT_EQ(list->SwapItem(0, 2), 1);
  EXPECT_EQ(list->GetRecordItems()[0].text, L"B");
  EXPECT_EQ(list->DeleteItem(5), 0);
  EXPECT_EQ(list->DeleteItem(0), 1);
  EXPECT_EQ(list->GetCurSel(), -1);
  EXPECT_EQ(list->GetItemCount(), 2);
}

TEST_F(RecordListTest, PressOnTheDelayColumnEditsTheDelay) {
  CRecordList* list = MakeList();
  ASSERT_NE(list, nullptr);
  list->AddString(L"A", 2, 'A', 120);
  list->AddString(L"A", 3, 'A', 0);

  h.Click(Cell(1, 60));  // the name column selects only
  EXPECT_EQ(h.Notes(), (std::vector<Note>{{128, NotifyPressed, 1, 0}}));
  EXPECT_FALSE(list->IsEditorShown());

  h.Notes().clear();
  h.Click(Cell(0, 360));
  ASSERT_TRUE(list->IsEditorShown());
  EXPECT_EQ(list->GetEditingItem(), 0);
  h.Type(L"2x50");  // letters are refused; the selected old delay is replaced
  h.Key(VK_RETURN);
  EXPECT_FALSE(list->IsEditorShown());
  EXPECT_EQ(Delays(list), (std::vector<int>{250, 0}));
  EXPECT_EQ(h.Notes(), (std::vector<Note>{{128, NotifyPressed, 0, 0}, {128, NotifyEditHidden, 0, 0}}));

  h.Notes().clear();
  h.Click(Cell(1, 360));
  h.Key(VK_BACK);
  h.Click(Cell(0, 60));  // closing an empty editor stores 10
  EXPECT_EQ(Delays(list), (std::vector<int>{250, 10}));
  EXPECT_EQ(h.NotesWithCode(NotifyEditHidden), (std::vector<Note>{{128, NotifyEditHidden, 0, 1}}));

  h.Notes().clear();
  h.Click(Cell(0, 360));
  h.Key(VK_RETURN);  // unchanged: nothing to report
  EXPECT_TRUE(h.NotesWithCode(NotifyEditHidden).empty());
}

// Eight rows, five shown: arrows select as presses do, down to the last row,
// which scrolls into view so that Enter can open its delay editor.
TEST_F(RecordListTest, ArrowsSelectRowsAndEnterEditsTheDelay) {
  CRecordList* list = MakeList();
  ASSERT_NE(list, nullptr);
  list->SetTooltip(L"Macro events");
  for (int i = 0; i < 8; ++i) list->AddString(std::wstring(1, static_cast<wchar_t>(L'A' + i)), 2 + i % 2, 'A' + i, i);
  list->SetCurSel(-1);
  h.Key(VK_TAB);
  ASSERT_EQ(h.Manager().GetFocusControl(), list);
  h.Key(VK_UP);  // nothing above no selection
  std::vector<Note> expected;
  for (int i = 0; i < 9; ++i) {
    h.Key(VK_DOWN);  // the ninth stays on the last row
    if (i < 8) expected.push_back({128, NotifyPressed, static_cast<unsigned>(i), 0});
  }
  EXPECT_EQ(h.Notes(), expected);
  EXPECT_EQ(list->GetCurSel(), 7);
  const std::vector<AccessibleChild> tree = ReadAccessibleChildren(h.Window());
  ASSERT_EQ(tree.size(), 1u);
  EXPECT_EQ(tree[0].role, ROLE_SYSTEM_LIST);
  EXPECT_EQ(tree[0].name, L"Macro events");
  EXPECT_EQ(tree[0].value, L"H, Key Up, 7");

  h.Notes().clear();
  h.Key(VK_RETURN);
  ASSERT_TRUE(list->IsEditorShown()) << "the last row scrolled into view";
  EXPECT_EQ(list->GetEditingItem(), 7);
  h.Type(L"45");
  h.Key(VK_RETURN);
  EXPECT_EQ(Delays(list), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 45}));
  EXPECT_EQ(h.Notes(), (std::vector<Note>{{128, NotifyEditHidden, 0, 7}}));
}

}  // namespace
