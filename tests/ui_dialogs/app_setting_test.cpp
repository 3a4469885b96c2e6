// The close behaviour's registry value under the product key.
#include "periconf/ui/settings/app_setting_win32.h"

#include <windows.h>

#include <gtest/gtest.h>

#include "periconf/app/product_key_win32.h"

namespace {

// Writes strings to the close behaviour's registry value and reads them back as numbers, starting
// and ending without the product key so that nothing leaks between runs.
TEST(AppSettingTest, ReadsTheDecimalValueAndZeroForAnythingElse) {
  RegDeleteTreeW(HKEY_CURRENT_USER, ProductKey().c_str());
  WriteAppSetting(kExitModeSetting, L"2");
  EXPECT_EQ(ReadAppSetting(kExitModeSetting), 0) << "writing does not create the key";
  // Only the read above can have created the key, so the writes below now take effect: "2" reads
  // as 2, "exit" as 0.
  HKEY key = nullptr;
  EXPECT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, ProductKey().c_str(), 0, KEY_READ, &key), ERROR_SUCCESS)
      << "reading does";
  if (key) RegCloseKey(key);
  const struct {
    const wchar_t* stored;
    int read;
  } cases[] = {{L"1", 1}, {L"2", 2}, {L"0", 0}, {L"exit", 0}, {L"", 0}};
  for (const auto& c : cases) {
    WriteAppSetting(kExitModeSetting, c.stored);
    EXPECT_EQ(ReadAppSetting(kExitModeSetting), c.read) << "stored \"" << c.stored << "\"";
  }
  EXPECT_EQ(ReadAppSetting(L"no_such_setting"), 0);
  RegDeleteTreeW(HKEY_CURRENT_USER, ProductKey().c_str());
}

}  // namespace
