// The main window's wait dialog: opened by the window thread, ended by
// another thread, never more than one, and never left open by a task that
// ended before its dialog opened.
#include "periconf/ui/dialogs/wait_dialog_slot.h"

#include <gtest/gtest.h>

#include <thread>

#include "periconf/ui/dialogs/wait_dlg.h"
#include "tests/support/modal_script_win32.h"
#include "tests/ui_dialogs/stand_in_window.h"

namespace {

class WaitDialogTest : public ::testing::Test {
 protected:
  void SetUp() override { StandInWindow(); }
  void TearDown() override {
    if (worker_.joinable()) worker_.join();
  }
  // Ends the dialog from a thread of its own, as the worker does.
  void EndFromWorker() {
    worker_ = std::thread([this] { slot_.End(); });
  }
  WaitDialogSlot slot_;
  std::thread worker_;
};

TEST_F(WaitDialogTest, AnotherThreadEndsIt) {
  ModalScript script;
  script.Then([&] {
    EXPECT_TRUE(slot_.IsOpen());
    EXPECT_EQ(CountWindows(L"WaitDlg"), 1);
    MDialog* dialog = FindDialog(L"WaitDlg");
    ASSERT_NE(dialog, nullptr);
    CRect rect;
    dialog->GetWindowRect(rect);
    EXPECT_EQ(rect, CRect(549, 309, 651, 411)) << "centred on the main window";
    EXPECT_EQ(dialog->GetExStyle() & (WS_EX_TOPMOST | WS_EX_TOOLWINDOW),
              static_cast<DWORD>(WS_EX_TOPMOST | WS_EX_TOOLWINDOW));
    EndFromWorker();
  });
  script.Run([&] { slot_.Show(StandInWindow(), slot_.EndCount()); });
  EXPECT_FALSE(slot_.IsOpen());
  EXPECT_EQ(CountWindows(L"WaitDlg"), 0);
}

TEST_F(WaitDialogTest, ASecondDialogReplacesTheFirst) {
  ModalScript script;
  script.Then([&] { slot_.Show(StandInWindow(), slot_.EndCount()); })
      .Then([&] {
        EXPECT_EQ(CountWindows(L"WaitDlg"), 1);
        EXPECT_TRUE(slot_.IsOpen());
        EndFromWorker();
      });
  script.Run([&] { slot_.Show(StandInWindow(), slot_.EndCount()); });
  EXPECT_EQ(CountWindows(L"WaitDlg"), 0);
  EXPECT_FALSE(slot_.IsOpen());
}

TEST_F(WaitDialogTest, ATaskThatEndedBeforeItsDialogLeavesNone) {
  const unsigned before_post = slot_.EndCount();
  slot_.End();
  ModalScript script;
  script.Run([&] { slot_.Show(StandInWindow(), before_post); });
  EXPECT_EQ(CountWindows(L"WaitDlg"), 0);
  EXPECT_FALSE(slot_.IsOpen());
}

}  // namespace
