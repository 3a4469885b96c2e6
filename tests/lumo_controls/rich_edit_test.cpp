// The windowless rich edit (Msftedit.dll's text services, which Wine
// provides): typing reaches it only while it has the focus, its title
// mirrors the text, and the spin field built on it reads typed numbers.
#include <gtest/gtest.h>

#include "lumo/controls/rich_edit.h"
#include "lumo/controls/rich_spin_button.h"
#include "lumo/core/notify_codes.h"
#include "tests/lumo_controls/control_harness.h"

namespace {

// Exercises text fields by clicking and typing into a harness window and comparing title, length,
// selection and notifications. A click gives a field the focus and typed characters then go to it,
// so typing is preceded by a click on its target. The text is held by the text services, so the
// tests first assert that these are there. CSpinButton adds up and down children and turns its
// text into a number.
class RichEditTest : public ::testing::Test {
 protected:
  void SetUp() override { h.Manager().EnableWndDrag(0); }
  ControlHarness h;
};

TEST_F(RichEditTest, TypedTextReachesTheFocusedFieldOnly) {
  auto* first = h.Create<MRichEdit>(L"MRichEdit", 20, CRect(20, 20, 320, 120), L"");
  auto* second = h.Create<MRichEdit>(L"MRichEdit", 21, CRect(20, 150, 320, 250), L"");
  ASSERT_TRUE(first->HasTextServices()) << "Msftedit.dll's windowless text services";
  // The tip is kept apart from the text: the title below holds just what was typed.
  first->SetTipInfo(L"Notes");

  h.Click(CPoint(100, 60));
  EXPECT_TRUE(first->IsFocused());
  EXPECT_EQ(first->GetState(), MRichEdit::kEditing);
  EXPECT_EQ(h.Notes(), (std::vector<Note>{{20, NotifyPressed, 0, 0}, {20, NotifyClicked, 0, 0}}));
  h.Type(L"Hello");
  EXPECT_EQ(first->GetTitle(), L"Hello");
  EXPECT_EQ(first->GetTextLength(), 5);
  EXPECT_EQ(second->GetTitle(), L"");

  h.Click(CPoint(100, 200));
  EXPECT_FALSE(first->IsFocused());
  h.Type(L"ab");
  EXPECT_EQ(first->GetTitle(), L"Hello");
  EXPECT_EQ(second->GetTitle(), L"ab");
}

TEST_F(RichEditTest, TitleAndTextOperationsGoThroughTheTextServices) {
  auto* edit = h.Create<MRichEdit>(L"MRichEdit", 20, CRect(20, 20, 320, 120), L"first line");
  ASSERT_TRUE(edit->HasTextServices());
  EXPECT_EQ(edit->GetTextLength(), 10);
  edit->SetTitle(L"abc");
  EXPECT_EQ(edit->GetTextLength(), 3);
  edit->AppendText(L"def");
  EXPECT_EQ(edit->GetTitle(), L"abcdef") << "the title mirrors the text";
  // The end is exclusive: 1 to 4 covers characters 1, 2 and 3, as 0 to 2 below covers two.
  edit->SetSel(1, 4);
  EXPECT_EQ(edit->GetSelText(), L"bcd");
  EXPECT_EQ(edit->GetTextRange(0, 2), L"ab");
  edit->SetReadOnly(1);
  h.Click(CPoint(100, 60));
  h.Type(L"x");
  EXPECT_EQ(edit->GetTitle(), L"abcdef") << "read-only";
}

TEST_F(RichEditTest, SpinFieldStepsByButtonsAndClampsTypedNumbers) {
  auto* spin = h.Create<CSpinButton>(L"CSpinButton", 30, CRect(20, 20, 120, 50));
  ASSERT_NE(spin, nullptr);
  ASSERT_TRUE(spin->HasTextServices());
  spin->SetRange(0, 100);
  MControl* up = spin->GetControl(CSpinButton::kUpId);
  ASSERT_NE(up, nullptr);
  h.Click(up->GetRect().CenterPoint());
  EXPECT_EQ(spin->GetCurValue(), 1);
  EXPECT_EQ(spin->GetTitle(), L"1");
  EXPECT_EQ(h.NotesWithCode(NotifySpinChanged).size(), 1u);

  h.Click(CPoint(40, 35));
  // Selecting all makes the typing replace the 1 left by the button instead of adding to it.
  spin->SetSelAll();
  h.Type(L"7x5");
  EXPECT_EQ(spin->GetTitle(), L"75") << "only digits are typed";
  EXPECT_EQ(spin->GetCurValue(), 75);
  // Added to 75 this makes 759, above the range's 100, so the value becomes 100.
  h.Type(L"9");
  EXPECT_EQ(spin->GetCurValue(), 100) << "clamped, not wrapped";
}

}  // namespace
