// Tab strips with their pages, list boxes (rows, scrolling, renaming) and
// combo boxes with their drop-down windows, by mouse and by keys.
#include <gtest/gtest.h>

#include "lumo/controls/combo_box.h"
#include "lumo/controls/combo_list.h"
#include "lumo/controls/combo_wnd.h"
#include "lumo/controls/edit_window.h"
#include "lumo/controls/list_box.h"
#include "lumo/controls/scroll.h"
#include "lumo/controls/tab_ctrl.h"
#include "lumo/controls/tab_layout.h"
#include "lumo/core/notify_codes.h"
#include "tests/lumo_controls/control_harness.h"

namespace {

class ListsTest : public ::testing::Test {
 protected:
  void SetUp() override { h.Manager().EnableWndDrag(0); }

  // A vertical strip of three 60 × 60 tabs at (0, 0), each with a page.
  MTabCtrl* MakeTabs(std::vector<MTabLayout*>& pages) {
    auto* tabs = h.Create<MTabCtrl>(L"MTabCtrl", 40, CRect(0, 0, 61, 390));
    tabs->SetTabType(TabVertical);
    tabs->SetTabCtrlWidth(60);
    tabs->SetTabCtrlHeight(60);
    // Each frame fills a whole 60 × 60 tab with one colour, so a single pixel tells the tab's
    // state.
    const std::wstring icon = MakeStrip(L"tab.png", 60, 60, {kFrameColours.begin(), kFrameColours.begin() + 4});
    for (unsigned i = 0; i < 3; ++i) {
      pages.push_back(h.Create<MTabLayout>(L"MTabLayout", 41 + i, CRect(70, 0, 600, 390)));
      // Hidden before it is inserted, so a page seen later was shown by the selection.
      pages.back()->SetVisible(0);
      tabs->InsertItem(100 + i, L"tab", icon.c_str(), pages.back(), 4, 0);
    }
    return tabs;
  }

  // Where a point of a drop-down window is, in the test window's coordinates.
  CPoint InDropDown(CComboBoxWnd* window, int x, int y) {
    CRect r;
    window->GetWindowRect(r);
    POINT p{r.left + x, r.top + y};
    ScreenToClient(h.Window(), &p);
    return p;
  }

  // Pumps until the combo box's drop-down is gone (at most two seconds and a half).
  void WaitClosed(MComboBox* combo) {
    // Returns when the time is up as well, so a caller that depends on the closing has to check
    // IsOpen itself.
    for (int i = 0; i < 250 && combo->IsOpen(); ++i) h.Pump(10);
  }

  ControlHarness h;
};

TEST_F(ListsTest, TabSelectionNotifiesFirstAndShowsOnlyItsPage) {
  std::vector<MTabLayout*> pages;
  MTabCtrl* tabs = MakeTabs(pages);
  ASSERT_EQ(tabs->GetItemCount(), 3);
  tabs->RefreshItems();
  // A tab's height of 60 and one pixel between two tabs.
  EXPECT_EQ(tabs->GetItemInfo(1)->rect.top - tabs->GetItemInfo(0)->rect.top, 61);

  // The return value is the index selected before: -1 for none, then 0 on the second call, which
  // changes nothing and sends no second note.
  EXPECT_EQ(tabs->SetSelectItem(0), -1);
  EXPECT_EQ(tabs->SetSelectItem(0), 0) << "the same index again";
  EXPECT_EQ(h.Notes(), (std::vector<Note>{{40, NotifyClicked, 0, 0}}));
  EXPECT_TRUE(pages[0]->IsVisible());

  h.Click(tabs->GetItemInfo(2)->rect.CenterPoint());
  EXPECT_EQ(tabs->GetSelectItem(), 2);
  EXPECT_EQ(h.Notes().back(), (Note{40, NotifyClicked, 2, 0}));
  EXPECT_FALSE(pages[0]->IsVisible());
  EXPECT_TRUE(pages[2]->IsVisible());

  const auto corner = [&](int i) { return tabs->GetItemInfo(i)->rect.TopLeft(); };
  // This also takes the pointer off tab 2, which was just clicked, so its colour below is that of
  // a selected tab and not of a hovered one.
  h.MoveTo(tabs->GetItemInfo(1)->rect.CenterPoint());
  EXPECT_EQ(h.Rgb(corner(0)), kFrameColours[0]);
  EXPECT_EQ(h.Rgb(corner(1)), kFrameColours[1]) << "hovered";
  EXPECT_EQ(h.Rgb(corner(2)), kFrameColours[2]) << "selected";
}

TEST_F(ListsTest, TabHiddenOrDeletedKeepsASensibleSelection) {
  std::vector<MTabLayout*> pages;
  MTabCtrl* tabs = MakeTabs(pages);
  tabs->SetSelectItem(2);
  tabs->SetItemVisible(2, 0);
  EXPECT_EQ(tabs->GetSelectItem(), 2) << "hiding keeps the selection";
  tabs->SetItemVisible(2, 1);
  // With tab 1 hidden, the selection has to pass over it when tab 2 is deleted and land on tab 0.
  tabs->SetItemVisible(1, 0);
  tabs->DeleteItem(2);
  EXPECT_EQ(tabs->GetSelectItem(), 0) << "the last visible tab";
  EXPECT_TRUE(pages[0]->IsVisible());
  // An index past the end gives null.
  EXPECT_EQ(tabs->GetItemInfo(5), nullptr);
  EXPECT_EQ(tabs->CreatePanel(L"MPanel", 9, CRect()), nullptr);
}

TEST_F(ListsTest, TabSizesFollowTheirLimits) {
  auto* tabs = h.Create<MTabCtrl>(L"MTabCtrl", 40, CRect(0, 0, 300, 40));
  tabs->SetTabCtrlHeight(40);
  for (unsigned i = 0; i < 4; ++i) tabs->InsertItem(i, L"", nullptr, nullptr, 1, 50);
  // Four tabs share a strip of 300, which is 75 each, held between minimum and maximum: 75 fits 60
  // to 100, a maximum of 70 cuts it and a minimum of 80 raises it, although 4 × 80 is wider than
  // the strip. With a minimum of 0 the tabs keep the maximum.
  const struct {
    int maximum;
    int minimum;
    int width;
  } cases[] = {{100, 0, 100}, {100, 60, 75}, {70, 60, 70}, {100, 80, 80}};
  for (const auto& c : cases) {
    tabs->SetItemWidth(c.maximum, c.minimum, 1);
    EXPECT_EQ(tabs->GetItemInfo(3)->rect.Width(), c.width) << c.maximum << "/" << c.minimum;
  }
}

TEST_F(ListsTest, ListBoxReportsPressDoubleAndRightClicksWithTheirRows) {
  auto* list = h.Create<MListBox>(L"MListBox", 60, CRect(20, 20, 220, 170));
  for (int i = 0; i < 3; ++i) list->AddString((L"row " + std::to_wstring(i)).c_str(), -1);
  // Index 7 is beyond the three rows, so the insertion is refused.
  EXPECT_EQ(list->InsertString(7, L"x", -1, 0), -1);
  EXPECT_FALSE(list->GetScrollVertical()->IsVisible()) << "three rows fit";

  // Rows are 30 high; y = 60 is 40 pixels into the list and so in row 1.
  h.Click(CPoint(100, 20 + 30 + 10));
  EXPECT_EQ(list->GetCurSel(), 1);
  EXPECT_EQ(h.Notes(), (std::vector<Note>{{60, NotifyPressed, 1, 0}}));

  h.Notes().clear();
  h.Click(CPoint(100, 160));  // below the last row
  h.Click(CPoint(100, 160));
  // A place without a row is reported as -1, which becomes the largest unsigned value in wparam.
  EXPECT_EQ(h.NotesWithCode(NotifyDoubleClicked), (std::vector<Note>{{60, NotifyDoubleClicked, static_cast<unsigned>(-1), 0}}));

  h.MoveTo(CPoint(100, 20 + 60 + 10));
  INPUT right[2] = {};
  right[0].type = right[1].type = INPUT_MOUSE;
  right[0].mi.dwFlags = MOUSEEVENTF_RIGHTDOWN;
  right[1].mi.dwFlags = MOUSEEVENTF_RIGHTUP;
  SendInput(2, right, sizeof(INPUT));
  h.Pump(50);
  EXPECT_EQ(h.NotesWithCode(NotifyRightClicked), (std::vector<Note>{{60, NotifyRightClicked, 2, 0}}));
}

TEST_F(ListsTest, ListBoxScrollsLongContentByWheelAndBar) {
  auto* list = h.Create<MListBox>(L"MListBox", 60, CRect(20, 20, 220, 170));
  // Each row carries its own index as data, so a row hit after scrolling can be checked against
  // it.
  for (int i = 0; i < 20; ++i) list->AddString((L"row " + std::to_wstring(i)).c_str(), i, -1);
  MScroll* bar = list->GetScrollVertical();
  ASSERT_TRUE(bar->IsVisible());
  // The range is the full height of the content, 20 rows of 30.
  EXPECT_EQ(bar->GetScrollMaxRange(), 600);
  // One wheel notch towards the user moves the list down by ten scroll steps.
  h.Wheel(CPoint(100, 100), -120);
  EXPECT_EQ(bar->GetScrollCurrentPos(), 10 * bar->GetScrollStep());
  h.Click(CPoint(100, 25));
  const int first = list->GetCurSel();
  EXPECT_GT(first, 0) << "the top row is no longer row 0";
  EXPECT_EQ(list->GetItemData(first), first);

  // The target at y = 400 is far below the list's end at 170, so the thumb has to stop at the end
  // of its track.
  h.Drag(bar->GetThumbRect().CenterPoint(), CPoint(bar->GetThumbRect().CenterPoint().x, 400));
  EXPECT_EQ(bar->GetScrollCurrentPos(), 600);
  // Five pixels above the lower edge of the list.
  h.Click(CPoint(100, 165));
  EXPECT_EQ(list->GetCurSel(), 19) << "the last row sits at the bottom";
}

TEST_F(ListsTest, ListBoxRenamesARowInPlace) {
  auto* list = h.Create<MListBox>(L"MListBox", 60, CRect(20, 20, 220, 170));
  list->AddString(L"macro", -1);
  list->AddString(L"other", -1);
  list->EnableEdit(1);
  // y = 65 is 45 pixels into the list, so row 1. The first click selects the row and the second
  // starts the rename.
  h.Click(CPoint(100, 65));
  h.Click(CPoint(100, 65));
  ASSERT_EQ(list->GetEditingItem(), 1);
  ASSERT_TRUE(list->GetEditWindow() && list->GetEditWindow()->IsShown());
  // Typing continues after the old text, so "other" becomes "other2".
  h.Type(L"2");
  h.Key(VK_RETURN);
  EXPECT_EQ(list->GetItemText(1), L"other2");
  EXPECT_EQ(list->GetEditingItem(), -1);
  EXPECT_FALSE(list->GetEditWindow()->IsShown());
  // The row comes in lparam here, while the press and click notes carry it in wparam.
  EXPECT_EQ(h.NotesWithCode(NotifyEditHidden), (std::vector<Note>{{60, NotifyEditHidden, 0, 1}}));

  h.Notes().clear();
  h.Click(CPoint(100, 35));
  h.Click(CPoint(100, 35));
  h.Click(CPoint(100, 65));  // another row: the unchanged rename closes quietly
  EXPECT_EQ(list->GetEditingItem(), -1);
  EXPECT_TRUE(h.NotesWithCode(NotifyEditHidden).empty());
}

TEST_F(ListsTest, ComboDropDownIsFiveRowsHighAtMostAndChoosesByClick) {
  auto* combo = h.Create<MComboBox>(L"MComboBox", 70, CRect(20, 20, 220, 50));
  ASSERT_TRUE(combo->SetImage(L"img_combobox.png", 4));
  // Rows are 30 high with 12 pixels around them: seven entries show five rows, 5 × 30 + 12 = 162,
  // and need a bar; three give 3 × 30 + 12 = 102 without one.
  const struct {
    int entries;
    int height;
    bool bar;
  } cases[] = {{7, 162, true}, {3, 102, false}};
  for (const auto& c : cases) {
    combo->DelAllItems();
    for (int i = 0; i < c.entries; ++i) combo->AddItem((L"entry " + std::to_wstring(i)).c_str(), 100 + i);
    h.Click(CPoint(100, 35));
    CComboBoxWnd* drop = combo->GetDropDown();
    ASSERT_NE(drop, nullptr);
    EXPECT_TRUE(combo->IsOpen());
    CRect r;
    drop->GetWindowRect(r);
    EXPECT_EQ(r.Height(), c.height);
    EXPECT_EQ(r.Width(), 200);
    EXPECT_EQ(drop->GetList()->GetScrollVertical()->IsVisible() != 0, c.bar);

    // The middle of the third row: 6 pixels of border, two rows of 30 and half a row.
    h.Click(InDropDown(drop, 50, 6 + 2 * 30 + 15));
    WaitClosed(combo);
    EXPECT_FALSE(combo->IsOpen());
    EXPECT_EQ(combo->GetCurSel(), 2);
    EXPECT_EQ(combo->GetTitle(), L"entry 2");
    EXPECT_EQ(combo->GetCurData(), 102);
    // Notes of the earlier case are still in the list, so only the last one is compared.
    EXPECT_EQ(h.NotesWithCode(NotifyClicked).back(), (Note{70, NotifyClicked, 2, 0}));
  }
}

TEST_F(ListsTest, ComboDropDownNavigatesByKeysAndEscapeLeavesTheSelection) {
  auto* combo = h.Create<MComboBox>(L"MComboBox", 70, CRect(20, 20, 220, 50));
  for (int i = 0; i < 8; ++i) combo->AddItem((L"entry " + std::to_wstring(i)).c_str(), i);
  combo->SetCurSel(0);

  h.Click(CPoint(100, 35));
  ASSERT_NE(combo->GetDropDown(), nullptr);
  // Seven presses end on row 6, not 7: the first one lands on row 0. Row 6 lies below the five
  // visible rows, which forces the scrolling checked next.
  for (int i = 0; i < 7; ++i) h.Key(VK_DOWN);
  EXPECT_EQ(combo->GetDropDown()->GetList()->GetHoverItem(), 6);
  EXPECT_GT(combo->GetDropDown()->GetList()->GetScrollVertical()->GetScrollCurrentPos(), 0) << "scrolled into view";
  h.Key(VK_RETURN);
  WaitClosed(combo);
  EXPECT_EQ(combo->GetCurSel(), 6);

  h.Notes().clear();
  h.Click(CPoint(100, 35));
  // Moves the highlight off the chosen entry, so Escape has something to discard.
  h.Key(VK_UP);
  h.Key(VK_ESCAPE);
  WaitClosed(combo);
  EXPECT_FALSE(combo->IsOpen());
  EXPECT_EQ(combo->GetCurSel(), 6);
  EXPECT_TRUE(h.NotesWithCode(NotifyClicked).empty());
}

// A drop-down is a window of its own, opened again at every click: it takes
// the faces its opener's window loaded instead of loading them anew.
TEST_F(ListsTest, EveryComboDropDownDrawsWithTheFacesOfItsOpenersWindow) {
  auto* combo = h.Create<MComboBox>(L"MComboBox", 70, CRect(20, 20, 220, 50));
  combo->AddItem(L"one", 1);
  Gdiplus::FontFamily* face = h.Manager().FindTempFont(L"Open Sans Semibold");
  ASSERT_NE(face, nullptr);
  for (int i = 0; i < 3; ++i) {
    h.Click(CPoint(100, 35));
    CComboBoxWnd* drop = combo->GetDropDown();
    ASSERT_NE(drop, nullptr);
    // Comparing pointers shows that it is the very same loaded face and not an equal one loaded
    // again.
    EXPECT_EQ(drop->GetPaintManager().FindTempFont(L"Open Sans Semibold"), face) << i;
    // Closes the drop-down, so the next round's click opens it again instead of finding it open.
    h.Key(VK_ESCAPE);
    WaitClosed(combo);
  }
}

TEST_F(ListsTest, ComboEntriesKeepTheShownTextOnOddEdits) {
  auto* combo = h.Create<MComboBox>(L"MComboBox", 70, CRect(20, 20, 220, 50));
  combo->AddItem(L"one", 1);
  combo->AddItem(L"two", 2);
  EXPECT_EQ(combo->GetCurData(), 0) << "nothing selected";
  combo->SetCurSel(1);
  // Data that no entry has returns 0 and leaves the selection where it was.
  EXPECT_EQ(combo->SelectData(99), 0);
  EXPECT_EQ(combo->GetCurSel(), 1);
  // Deleting the selected entry keeps both the index and the shown text, so GetCurSel still says 1
  // although the one entry left has index 0.
  EXPECT_EQ(combo->DeleteItem(1), 1);
  EXPECT_EQ(combo->GetCurSel(), 1);
  EXPECT_EQ(combo->GetTitle(), L"two");
  EXPECT_EQ(combo->InsertItem(5, L"x", 0, L"", Gdiplus::Color(0)), -1);
  EXPECT_EQ(combo->SetCurSel(3), 0);

  combo->SetImage(MakeStrip(L"combo.png", 64, 30, {kFrameColours.begin(), kFrameColours.begin() + 4}).c_str(), 4);
  combo->SetEnabled(0);
  // Four pixels in from the top right corner of the field; the disabled state is drawn from the
  // last of the four frames.
  EXPECT_EQ(h.Rgb(CPoint(216, 24)), kFrameColours[3]);
  h.Click(CPoint(100, 35));
  // This combo box was not opened before, so null shows that the click made no drop-down at all.
  EXPECT_EQ(combo->GetDropDown(), nullptr);
}

}  // namespace
