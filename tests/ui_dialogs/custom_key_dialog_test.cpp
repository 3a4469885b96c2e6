// The custom key dialog in a real window: the chosen value becomes the
// key's row; closing stores nothing.
#include <gtest/gtest.h>

#include <memory>

#include "lumo/controls/combo_box.h"
#include "periconf/settings/custom_key.h"
#include "periconf/storage/config_database.h"
#include "periconf/ui/dialogs/custom_key_dlg.h"
#include "periconf/ui/lang_text_win32.h"
#include "tests/storage/storage_fixture.h"
#include "tests/support/modal_script_win32.h"
#include "tests/ui_dialogs/stand_in_window.h"

namespace {

// Opens the custom key dialog on a database of its own and checks what it leaves there. A script
// answers the dialog while ShowCustomKeyDialog is running; OK must return true and write a row for
// key 20, closing must return false and write none.
constexpr int kKey = 20;
constexpr int kShortcutMode = 7;

class CustomKeyDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    StandInWindow();
    ASSERT_TRUE(db.OpenForProduct(storagetest::DataFolder("custom-key-dialog"), storagetest::kStem));
  }
  std::unique_ptr<CustomKeyChoice> Choice(int mode) {
    // The choice works directly on the fixture's database, so db must outlive it.
    return std::make_unique<CustomKeyChoice>(db, kKey, 1, mode, [](int n) { return GetLangText(n); }, 1033);
  }
  ConfigDatabase db{DatabaseKind::kConfiguration};
};

TEST_F(CustomKeyDialogTest, TheChosenShortcutBecomesTheKeysRow) {
  // Starts as the opposite of the expected answer, so a call that never sets it fails the test.
  bool ok = false;
  ModalScript script;
  script.WaitFor(L"CustomKeyDlg")
      .Then([] {
        auto* values = dynamic_cast<MComboBox*>(FindDialog(L"CustomKeyDlg")->GetControl(CustomKeyDlg::kValueBox));
        ASSERT_NE(values, nullptr);
        EXPECT_EQ(values->GetCount(), 15);
        ClickControl(*FindDialog(L"CustomKeyDlg"), CustomKeyDlg::kOk);
      });
  script.Run([&] { ok = ShowCustomKeyDialog(StandInWindow(), Choice(kShortcutMode)); });
  EXPECT_TRUE(ok);
  KeyAssignmentRecord row;
  ASSERT_TRUE(db.GetKeyAssignment(1, 0, kKey, &row));
  EXPECT_EQ(row.macro_type, 7);
  // The script presses OK without touching the list, so the row holds the preselected value 1
  // under type 7, the mode passed in.
  EXPECT_EQ(row.macro_value, 1);
}

TEST_F(CustomKeyDialogTest, ClosingStoresNothing) {
  bool ok = true;
  ModalScript script;
  script.WaitFor(L"CustomKeyDlg").Then([] { ClickControl(*FindDialog(L"CustomKeyDlg"), CustomKeyDlg::kClose); });
  script.Run([&] { ok = ShowCustomKeyDialog(StandInWindow(), Choice(kShortcutMode)); });
  EXPECT_FALSE(ok);
  KeyAssignmentRecord row;
  EXPECT_FALSE(db.GetKeyAssignment(1, 0, kKey, &row));
}

}  // namespace
