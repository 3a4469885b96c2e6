// The entry list: presses, releases and right releases with their rows, the
// icon strip's selected frame, and renaming opened by the program.
#include <gtest/gtest.h>

#include "lumo/controls/edit_window.h"
#include "lumo/controls/panel.h"
#include "lumo/core/notify_codes.h"
#include "lumo/device_controls/dlist_box.h"
#include "tests/lumo_controls/control_harness.h"

namespace {

// The rect is 150 pixels high. Row() counts on the 30-pixel step, and with three entries rows 3
// and 4 stay empty but still belong to the list.
const CRect kList(20, 20, 290, 170);  // five rows of 30

class DListBoxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    h.Manager().EnableWndDrag(0);
    page_ = new MPanel(h.Dialog().GetObjectFace(), 53, CRect(0, 0, 640, 400), 1);
    h.Manager().AddControl(page_);
  }
  // Only a page creates it, as the program's pages do.
  DListBox* MakeList() {
    // The cast gives null if the page makes nothing or another type, so each test asserts on the
    // result before using it.
    auto* list = dynamic_cast<DListBox*>(page_->CreateControl(L"DListBox", 90, kList, L"", 1, 1));
    if (!list) return nullptr;
    // Frame 0 and frame 1 get different colours, so one pixel of the icon column tells which frame
    // a row shows.
    icon_ = MakeStrip(L"entry_icon.png", 10, 10, {kFrameColours[0], kFrameColours[1]});
    list->SetImage(icon_.c_str(), 2);
    // The count is read before the entry is added, so the entries carry the data 100, 101 and 102.
    for (const wchar_t* name : {L"Macro 1", L"Macro 2", L"Macro 3"}) list->AddString(name, 100 + list->GetItemCount(), -1);
    return list;
  }
  // The centre of a row: row 1 is at y = 20 + 30 + 15 = 65. The default x of 150 stays clear of
  // the icon column, which is sampled at left + 15.
  CPoint Row(int row, int x = 150) { return CPoint(x, kList.top + 30 * row + 15); }

  ControlHarness h;
  MPanel* page_ = nullptr;
  std::wstring icon_;
};

TEST_F(DListBoxTest, PressReleaseAndRightReleaseReportTheirRows) {
  DListBox* list = MakeList();
  ASSERT_NE(list, nullptr);
  // A refused index returns -1 and must leave the three entries as they were.
  EXPECT_EQ(list->InsertString(-2, L"x", -1, 0), -1);
  EXPECT_EQ(list->GetItemCount(), 3);

  h.Click(Row(1));
  EXPECT_EQ(list->GetCurSel(), 1);
  EXPECT_EQ(list->GetCurData(), 101);
  EXPECT_EQ(h.Notes(), (std::vector<Note>{{90, NotifyPressed, 1, 0}, {90, NotifyClicked, 1, 0}}));
  // The icon column shows frame 1 on the selected row only.
  EXPECT_EQ(h.Rgb(CPoint(kList.left + 15, Row(1).y)), kFrameColours[1]);
  EXPECT_EQ(h.Rgb(CPoint(kList.left + 15, Row(0).y)), kFrameColours[0]);

  h.Notes().clear();
  // Row 4 is at y = 155, inside the list but past the third entry. A left click there sends
  // nothing and keeps the selection, unlike the right click below.
  h.Click(Row(4));  // below the last entry
  EXPECT_TRUE(h.Notes().empty());
  EXPECT_EQ(list->GetCurSel(), 1);

  h.MoveTo(Row(4));
  // The button events carry no position and act where the cursor is, so MoveTo has to come first.
  INPUT right[2] = {};
  right[0].type = right[1].type = INPUT_MOUSE;
  right[0].mi.dwFlags = MOUSEEVENTF_RIGHTDOWN;
  right[1].mi.dwFlags = MOUSEEVENTF_RIGHTUP;
  SendInput(2, right, sizeof(INPUT));
  h.Pump(50);
  // The row -1 arrives as an unsigned value. A right release on the empty part also drops the
  // selection, after which the current data reads 0.
  EXPECT_EQ(h.NotesWithCode(NotifyRightClicked), (std::vector<Note>{{90, NotifyRightClicked, static_cast<unsigned>(-1), 0}}));
  EXPECT_EQ(list->GetCurSel(), -1);
  EXPECT_EQ(list->GetCurData(), 0);
}

TEST_F(DListBoxTest, RenamingOpensOnlyOnRequestAndReportsAChangedName) {
  DListBox* list = MakeList();
  ASSERT_NE(list, nullptr);
  h.Click(Row(2));
  h.Click(Row(2));
  EXPECT_EQ(list->GetEditingItem(), -1) << "renaming is off, and a double press does not open it";
  list->ShowEdit();
  EXPECT_EQ(list->GetEditingItem(), -1);

  list->EnableShowEdit(1);
  list->ShowEdit();
  ASSERT_EQ(list->GetEditingItem(), 2);
  ASSERT_TRUE(list->GetEditWindow()->IsShown());
  // The letter is added behind the old name, so the editor opens with its caret at the end and
  // nothing selected.
  h.Type(L"b");
  h.Key(VK_RETURN);
  EXPECT_EQ(list->GetItemText(2), L"Macro 3b");
  // Here the last field carries the renamed row, 2, while the third stays 0.
  EXPECT_EQ(h.NotesWithCode(NotifyEditHidden), (std::vector<Note>{{90, NotifyEditHidden, 0, 2}}));

  h.Notes().clear();
  list->ShowEdit();
  h.Click(Row(0));  // another entry: the unchanged name closes quietly
  EXPECT_EQ(list->GetEditingItem(), -1);
  EXPECT_FALSE(list->GetEditWindow()->IsShown());
  EXPECT_TRUE(h.NotesWithCode(NotifyEditHidden).empty());
  EXPECT_EQ(list->GetItemText(2), L"Macro 3b");
}

}  // namespace
