// The dialogs the pages open, as a screen reader and a keyboard user meet
// them: every interactive control named from the language files in English
// and in Chinese, with its role and state; Esc closes each one as its
// cancel would.
#include <gtest/gtest.h>
#include <oleacc.h>

#include <string>

#include "lumo/core/mdialog.h"
#include "periconf/app/language_setting_win32.h"
#include "periconf/product/language_ids.h"
#include "periconf/ui/dialogs/ui_message_box.h"
#include "periconf/ui/dialogs/wait_dialog_slot.h"
#include "periconf/ui/lang_text_win32.h"
#include "tests/support/accessible_reader_win32.h"
#include "tests/support/main_dialogs_win32.h"
#include "tests/support/modal_script_win32.h"
#include "tests/support/real_input_win32.h"
#include "tests/ui_dialogs/stand_in_window.h"

namespace {

class ScreenReaderDialogsTest : public ::testing::Test {
 protected:
  void SetUp() override { StandInWindow(); }
  // The language is a global, and the loop below ends in Chinese. Resetting it here also covers a
  // test that stops early, because gtest still runs TearDown after a failed assertion.
  void TearDown() override { CurrentLanguageId = language::kEnglish; }
};

TEST_F(ScreenReaderDialogsTest, EveryDialogNamesItsControlsInBothLanguages) {
  for (const int language : {language::kEnglish, language::kChinese}) {
    // Set before the dialog is opened, so that its controls are made with this language already in
    // force.
    CurrentLanguageId = language;
    for (const DialogOpening& dialog : MainDialogs()) {
      // The same checks run for each dialog and language, so a failure is only traceable with this
      // pair in its message.
      SCOPED_TRACE(std::string(dialog.name) + " in " + std::to_string(language));
      ModalScript script;
      script.WaitFor(dialog.title).Then([&] {
        MDialog* shown = FindDialog(dialog.title);
        ASSERT_NE(shown, nullptr);
        // One entry for each fault. ADD_FAILURE does not leave the step, so the faults are all
        // reported and the close at its end is still reached.
        for (const std::string& fault : ReaderFaults(shown->GetSafeHwnd(), shown->GetPaintManager())) {
          ADD_FAILURE() << fault;
        }
        // Guards against an empty pass: a dialog that showed a reader no controls would have no
        // names to find fault with. Each interactive role adds 1.
        int interactive = 0;
        for (const AccessibleChild& child : ReadAccessibleChildren(shown->GetSafeHwnd())) {
          interactive += IsInteractiveRole(child.role);
        }
        EXPECT_GT(interactive, 0);
        // Posted, not sent, so the step can return before the dialog handles its own closing.
        shown->PostMessageW(WM_CLOSE);
      });
      script.Run([&] { dialog.open(StandInWindow()); });
      // If the title never appeared, none of the checks in the step would have run, and the test
      // would otherwise pass without having looked at anything.
      EXPECT_TRUE(script.Finished());
    }
  }
}

// The wait dialog only shows that the program is busy: a reader finds its
// picture nothing to read.
TEST_F(ScreenReaderDialogsTest, TheWaitDialogsPictureIsHiddenFromReaders) {
  // Declared outside the script because the step ends the same slot that Run shows.
  WaitDialogSlot wait;
  ModalScript script;
  script.WaitFor(L"WaitDlg").Then([&] {
    MDialog* shown = FindDialog(L"WaitDlg");
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(ReadAccessibleChildren(shown->GetSafeHwnd()).empty());
    wait.End();
  });
  // EndCount is read right at the call, with no End in between, so the slot does not take the task
  // for one that has already ended.
  script.Run([&] { wait.Show(StandInWindow(), wait.EndCount()); });
  EXPECT_TRUE(script.Finished());
}

TEST_F(ScreenReaderDialogsTest, EscapeClosesEveryDialog) {
  for (const DialogOpening& dialog : MainDialogs()) {
    SCOPED_TRACE(dialog.name);
    ModalScript script;
    script.WaitFor(dialog.title).Then([&] {
      MDialog* shown = FindDialog(dialog.title);
      ASSERT_NE(shown, nullptr);
      // Real key input goes to the window in front, not to a chosen handle, so the dialog has to
      // be brought there first.
      SetForegroundWindow(shown->GetSafeHwnd());
      realinput::Key(VK_ESCAPE);
    });
    script.Run([&] { dialog.open(StandInWindow()); });
    EXPECT_TRUE(script.Finished());
    // Finished only tells that the key was pressed; this shows that the dialog is really gone.
    EXPECT_EQ(FindDialog(dialog.title), nullptr);
  }
}

TEST_F(ScreenReaderDialogsTest, EscapeAnswersAMessageBoxAsItsCloseButton) {
  // Starts at 0, so the 2 expected below has to come from the message box.
  int answer = 0;
  ModalScript script;
  script.WaitFor(L"MessageBox").Then([] {
    SetForegroundWindow(FindDialog(L"MessageBox")->GetSafeHwnd());
    realinput::Key(VK_ESCAPE);
  });
  script.Run([&] { answer = ShowMessageBox(L"Restore defaults?", StandInWindow(), L"Restore", CUIMessageBox::kTwoButtons); });
  EXPECT_EQ(answer, 2);
}

}  // namespace
