// The close-behaviour dialog shows the stored choice and stores a choice
// only when it is applied.
#include "periconf/ui/dialogs/close_window_tip_dlg.h"

#include <gtest/gtest.h>

#include "lumo/controls/check_button.h"
#include "periconf/app/product_key_win32.h"
#include "periconf/ui/settings/app_setting_win32.h"
#include "tests/support/modal_script_win32.h"
#include "tests/ui_dialogs/stand_in_window.h"

namespace {

class CloseWindowTipTest : public ::testing::Test {
 protected:
  void SetUp() override {
    StandInWindow();
    RegDeleteTreeW(HKEY_CURRENT_USER, ProductKey().c_str());
    ReadAppSetting(kExitModeSetting);  // creates the key, as the program's first read does
  }
  void TearDown() override { RegDeleteTreeW(HKEY_CURRENT_USER, ProductKey().c_str()); }

  // Check of both choices, hide then exit.
  static std::pair<int, int> Checks(MDialog& dialog) {
    // -1 stands for a control that is missing or no radio button, so it can match neither 0 nor 1.
    auto check = [&](unsigned id) {
      auto* radio = dynamic_cast<CRadioButton*>(dialog.GetControl(id));
      return radio ? radio->GetCheck() : -1;
    };
    return {check(CloseWindowTipDlg::kHideChoice), check(CloseWindowTipDlg::kExitChoice)};
  }
};

TEST_F(CloseWindowTipTest, ShowsTheStoredChoiceAndStoresTheAppliedOne) {
  WriteAppSetting(kExitModeSetting, L"2");
  CloseWindowTipDlg dialog;
  UINT result = 0;
  ModalScript script;
  script.Then([&] { EXPECT_EQ(Checks(dialog), std::make_pair(0, 1)) << "the stored exit"; })
      .Then([&] { ClickControl(dialog, CloseWindowTipDlg::kHideChoice); })
      .Then([&] {
        EXPECT_EQ(Checks(dialog), std::make_pair(1, 0));
        EXPECT_EQ(ReadAppSetting(kExitModeSetting), 2) << "nothing stored before apply";
        ClickControl(dialog, CloseWindowTipDlg::kApply);
      });
  // Create and ShowModal both belong inside Run, since ShowModal returns only after the scripted
  // steps have closed the dialog.
  script.Run([&] {
    ASSERT_TRUE(dialog.Create(StandInWindow()));
    result = dialog.ShowModal(SW_SHOW);
  });
  EXPECT_EQ(result, static_cast<UINT>(IDOK));
  EXPECT_EQ(ReadAppSetting(kExitModeSetting), 1);
  EXPECT_FALSE(dialog.IsValid());
  EXPECT_TRUE(IsWindowEnabled(StandInWindow())) << "the main window is usable again";
}

TEST_F(CloseWindowTipTest, ClosingWithoutApplyingStoresNothing) {
  CloseWindowTipDlg dialog;
  ModalScript script;
  script.Then([&] { EXPECT_EQ(Checks(dialog), std::make_pair(1, 0)) << "no stored behaviour shows hiding"; })
      .Then([&] { ClickControl(dialog, CloseWindowTipDlg::kExitChoice); })
      .Then([&] { dialog.PostMessageW(WM_CLOSE); });
  script.Run([&] {
    ASSERT_TRUE(dialog.Create(StandInWindow()));
    dialog.ShowModal(SW_SHOW);
  });
  EXPECT_EQ(ReadAppSetting(kExitModeSetting), 0);
  HKEY key = nullptr;
  ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, ProductKey().c_str(), 0, KEY_READ, &key), ERROR_SUCCESS);
  // ReadAppSetting gives 0 for a missing value and for a stored "0" alike, so the registry is
  // asked directly whether the value exists.
  EXPECT_NE(RegQueryValueExW(key, kExitModeSetting, nullptr, nullptr, nullptr, nullptr), ERROR_SUCCESS);
  RegCloseKey(key);
}

}  // namespace
