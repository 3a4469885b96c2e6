// The skinned edit field with its native box: typing, Enter, Escape,
// ending the edit, the box's place, the icon and the hint.
#include <gtest/gtest.h>

#include "lumo/controls/edit.h"
#include "lumo/core/notify_codes.h"
#include "tests/lumo_controls/control_harness.h"

namespace {

class EditTest : public ::testing::Test {
 protected:
  void SetUp() override { h.Manager().EnableWndDrag(0); }
  // Every field made here has id 80, so a test with two of them tells them apart by pointer and
  // not by the notes.
  MEdit* MakeEdit(CRect rect = CRect(20, 20, 260, 60)) {
    auto* edit = h.Create<MEdit>(L"MEdit", 80, rect, L"Macro name");
    edit->SetImage(L"img_edit.png", 4);
    return edit;
  }
  ControlHarness h;
};

TEST_F(EditTest, TypingGoesThroughTheBoxAndEnterReportsWithoutClosingIt) {
  MEdit* edit = MakeEdit();
  h.Click(CPoint(100, 40));
  ASSERT_NE(edit->GetEditWindow(), nullptr);
  ASSERT_TRUE(edit->GetEditWindow()->IsShown());
  // Opening the box is reported first, before the press and the click that caused it.
  EXPECT_EQ(h.Notes(), (std::vector<Note>{{80, NotifyEditShown, 0, 0}, {80, NotifyPressed, 0, 0},
                                          {80, NotifyClicked, 0, 0}}));
  h.Notes().clear();
  h.Type(L"Jump 2");
  EXPECT_EQ(edit->GetTitleEx(), L"Jump 2") << "the title follows each key";
  // One note per character, the space included. The creation title "Macro name" is no part of the
  // typed result.
  EXPECT_EQ(h.NotesWithCode(NotifyEditChanged).size(), 6u);

  h.Key(VK_ESCAPE);
  EXPECT_EQ(edit->GetEditText(), L"Jump 2") << "Escape changes nothing";
  h.Key(VK_RETURN);
  // Enter sends the same code as closing the box does, so this note alone does not prove that the
  // box has gone.
  EXPECT_EQ(h.Notes().back(), (Note{80, NotifyEditHidden, 0, 0}));
  EXPECT_TRUE(edit->GetEditWindow()->IsShown()) << "Enter keeps the box";
  EXPECT_EQ(edit->GetEditText(), L"Jump 2");
  EXPECT_TRUE(edit->GetEditWindow()->IsShown()) << "reading the box leaves it open";

  h.Notes().clear();
  // GetTitle has a side effect: it closes the box and sends the note checked below. GetTitleEx and
  // GetEditText leave the box open, so they have to be checked before this call.
  EXPECT_EQ(edit->GetTitle(), L"Jump 2");
  EXPECT_FALSE(edit->GetEditWindow()->IsShown()) << "the title ends editing";
  EXPECT_EQ(h.Notes(), (std::vector<Note>{{80, NotifyEditHidden, 0, 0}}));
}

TEST_F(EditTest, ClickingElsewhereEndsEditingWithTheTypedText) {
  MEdit* edit = MakeEdit();
  auto* other = MakeEdit(CRect(20, 100, 260, 140));
  h.Click(CPoint(100, 40));
  h.Type(L"abc");
  h.Click(CPoint(100, 120));
  // Read with GetTitleEx, because GetTitle would end the editing itself and the next check would
  // prove nothing about the click.
  EXPECT_EQ(edit->GetTitleEx(), L"abc");
  EXPECT_FALSE(edit->GetEditWindow()->IsShown());
  ASSERT_NE(other->GetEditWindow(), nullptr);
  EXPECT_TRUE(other->GetEditWindow()->IsShown());
  h.Type(L"x");
  EXPECT_EQ(other->GetTitleEx(), L"x") << "keys reach the new box";
}

TEST_F(EditTest, TheBoxSitsOnACentredBandSizedByTheFont) {
  // top is measured from the field's upper edge. The field is 40 high, so a centred band of 24
  // starts at (40 - 24) / 2 = 8, one of 18 at 11 and one of 14 at 13.
  const struct {
    int size;
    int top;
    int height;
  } cases[] = {{18, 8, 24}, {12, 11, 18}, {10, 13, 14}};
  for (const auto& c : cases) {
    h.Manager().ClearAllControls();
    // Takes the pointer off the field's place before the next field is made there.
    h.MoveTo(CPoint(400, 300));
    MEdit* edit = MakeEdit(CRect(20, 20, 260, 60));
    edit->SetFontWidth(c.size);
    h.Click(CPoint(100, 40));
    ASSERT_NE(edit->GetEditWindow(), nullptr);
    CRect box;
    GetWindowRect(edit->GetEditWindow()->GetSafeHwnd(), &box);
    // The box's rectangle is in screen coordinates; the field's top, 20, is in client coordinates
    // of the test window.
    POINT top_left{box.left, box.top};
    ScreenToClient(h.Window(), &top_left);
    EXPECT_EQ(top_left.y - 20, c.top) << "font " << c.size;
    EXPECT_EQ(box.Height(), c.height) << "font " << c.size;
  }
}

TEST_F(EditTest, WithoutCharMessagesTheBoxShowsTheTextButTypingChangesNothing) {
  MEdit* edit = MakeEdit();
  edit->SetTitle(L"fixed");
  edit->EnableCharMessage(0);
  h.Click(CPoint(100, 40));
  h.Type(L"zz");
  EXPECT_EQ(edit->GetEditText(), L"fixed");
  EXPECT_TRUE(h.NotesWithCode(NotifyEditChanged).empty());
}

TEST_F(EditTest, ReadOnlyAndDisabledFieldsNeverOpenTheBox) {
  MEdit* read_only = MakeEdit();
  read_only->SetReadOnly(1);
  MEdit* disabled = MakeEdit(CRect(20, 100, 260, 140));
  disabled->SetEnabled(0);
  h.Click(CPoint(100, 40));
  h.Click(CPoint(100, 120));
  // Null is stronger than hidden: the box was not even created, while a field that has been edited
  // keeps its window after closing.
  EXPECT_EQ(read_only->GetEditWindow(), nullptr);
  EXPECT_EQ(disabled->GetEditWindow(), nullptr);
}

TEST_F(EditTest, PressOnTheIconEndsEditingAndReportsTheIcon) {
  MEdit* edit = MakeEdit();
  ASSERT_TRUE(edit->SetIconImage(L"imgbtn_edit.png", 4));
  h.Click(CPoint(60, 40));
  h.Type(L"q");
  h.Notes().clear();
  h.Click(edit->GetIconRect().CenterPoint());
  EXPECT_FALSE(edit->GetEditWindow()->IsShown());
  // The edit closes before the icon reports, and the field's own pressed and clicked codes are
  // absent.
  EXPECT_EQ(h.Notes(), (std::vector<Note>{{80, NotifyEditHidden, 0, 0}, {80, NotifyIconPressed, 0, 0},
                                          {80, NotifyIconClicked, 0, 0}}));
  EXPECT_EQ(edit->GetTitleEx(), L"q");
}

TEST_F(EditTest, TabMovesEditingBetweenFields) {
  MEdit* first = MakeEdit();
  MEdit* second = MakeEdit(CRect(20, 100, 260, 140));
  // The focus alone opens the box; no click is needed.
  h.Key(VK_TAB);
  ASSERT_NE(first->GetEditWindow(), nullptr);
  EXPECT_TRUE(first->GetEditWindow()->IsShown());
  h.Type(L"1");
  // The focus is handed over by a call here, and the first field still closes its box and keeps
  // its text.
  h.Dialog().SetFocusControl(second);
  EXPECT_FALSE(first->GetEditWindow()->IsShown());
  EXPECT_EQ(first->GetTitleEx(), L"1");
  EXPECT_TRUE(second->GetEditWindow()->IsShown());
}

}  // namespace
