// The program's message box: its buttons by style and its answer.
#include "periconf/ui/dialogs/ui_message_box.h"

#include <gtest/gtest.h>

#include "tests/support/modal_script_win32.h"
#include "tests/ui_dialogs/stand_in_window.h"

namespace {

// Shows the message box once for each pair of style and action and checks the answer it returns.
// Only the first button gives 1; the second button and closing the window both give 2, even when
// the box has a single button.
enum class Act { kFirst, kSecond, kClose };

TEST(MessageBoxTest, AnswersOneForTheFirstButtonAndTwoOtherwise) {
  StandInWindow();
  const struct {
    int style;
    Act act;
    int answer;
  } cases[] = {
      {CUIMessageBox::kOneButton, Act::kFirst, 1},
      {CUIMessageBox::kOneButton, Act::kClose, 2},
      {CUIMessageBox::kTwoButtons, Act::kFirst, 1},
      {CUIMessageBox::kTwoButtons, Act::kSecond, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("style " + std::to_string(c.style) + ", act " + std::to_string(static_cast<int>(c.act)));
    // 0 is no valid answer, so a box that returns nothing is noticed.
    int answer = 0;
    ModalScript script;
    script.Then([&] {
      MDialog* box = FindDialog(L"MessageBox");
      ASSERT_NE(box, nullptr);
      // The second button must be absent in the one-button style, not merely hidden.
      EXPECT_EQ(box->GetControl(CUIMessageBox::kSecondButton) != nullptr, c.style == CUIMessageBox::kTwoButtons);
      if (c.act == Act::kFirst) ClickControl(*box, CUIMessageBox::kFirstButton);
      if (c.act == Act::kSecond) ClickControl(*box, CUIMessageBox::kSecondButton);
      if (c.act == Act::kClose) box->PostMessageW(WM_CLOSE);
    });
    script.Run([&] { answer = ShowMessageBox(L"Restore defaults?", StandInWindow(), L"Restore", c.style); });
    EXPECT_EQ(answer, c.answer);
    EXPECT_EQ(FindDialog(L"MessageBox"), nullptr) << "the box is gone";
  }
}

}  // namespace
