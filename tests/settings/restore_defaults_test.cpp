// Restoring the defaults: the database returns to its first-use rows (the
// user's macros stay) and the language follows the Windows interface.
#include <gtest/gtest.h>

#include "periconf/product/language_ids.h"
#include "periconf/settings/restore_defaults.h"
#include "tests/storage/storage_fixture.h"

namespace {

using storagetest::DatabaseTest;
using storagetest::RawDb;

std::wstring Word(int) { return L"Profile"; }

TEST(RestoredLanguage, ChineseStaysAnyOtherBecomesEnglish) {
  const int cases[][2] = {{2052, 2052}, {1033, 1033}, {1031, 1033}, {1028, 1033}, {0, 1033}};
  for (const auto& [windows, restored] : cases) EXPECT_EQ(RestoredLanguage(windows), restored) << windows;
}

class RestoreDefaultsTest : public DatabaseTest {};

TEST_F(RestoreDefaultsTest, GivesTheFirstUseRowsAndKeepsMacros) {
  ASSERT_TRUE(db.OpenForProduct(folder, storagetest::kStem));
  RestoreDefaultDatabase(db, Word);
  RawDb raw(path);
  const auto first_use = raw.Rows("SELECT profile, key, value FROM t_configdata ORDER BY profile, key");
  const auto first_profiles = raw.Rows("SELECT profile, name, status FROM t_profile_data ORDER BY profile");
  ASSERT_EQ(first_profiles.size(), 3u);

  // The user's changes: settings, a renamed and an active second profile, a macro.
  db.SetConfigValue(2, L"dpi_group0_value", L"3200");
  db.SetConfigValue(1, L"wakeupmethod", L"2");
  db.RenameProfile(2, L"Work");
  db.SetActiveProfile(2);
  const int macro = db.AddMacro(L"Macro 1");
  ASSERT_GT(macro, 0);

  RestoreDefaultDatabase(db, Word);
  EXPECT_EQ(raw.Rows("SELECT profile, key, value FROM t_configdata ORDER BY profile, key"), first_use);
  EXPECT_EQ(raw.Rows("SELECT profile, name, status FROM t_profile_data ORDER BY profile"), first_profiles);
  EXPECT_EQ(db.GetActiveProfile(), 1);
  EXPECT_EQ(raw.Value("SELECT name FROM t_macro_data WHERE macro_id = " + std::to_string(macro)), "Macro 1");
}

}  // namespace
