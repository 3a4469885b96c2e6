// The installed language files read through the profile functions the
// program itself uses for its texts.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "base/utf8_text.h"
#include "periconf/catalogue/xml_cursor.h"
#include "tests/app/installed_texts.h"

namespace {

std::wstring ProfileText(int language, int number) {
  const std::wstring path =
      WideFromUtf8(InstallPath("language/" + std::to_string(language) + ".lan"));
  wchar_t buffer[260] = {};
  GetPrivateProfileStringW(L"KB.DIALOG", std::to_wstring(number).c_str(), L"", buffer, 260,
                           path.c_str());
  return buffer;
}

TEST(LanguageFilesWin32Test, ProfileFunctionsReadBothFiles) {
  EXPECT_EQ(ProfileText(1033, 65), L"Profile");
  EXPECT_EQ(ProfileText(1033, 331), L"Macro");
  EXPECT_EQ(ProfileText(2052, 65), L"\u914d\u7f6e\u65b9\u6848");
  EXPECT_EQ(ProfileText(2052, 331), L"\u5b8f");
  // Every text the reader sees is what the platform returns.
  for (int language : InstalledLanguages()) {
    for (const auto& [number, text] : ReadInstalledLanguage(language).texts) {
      EXPECT_EQ(ProfileText(language, number), std::wstring(text.begin(), text.end()))
          << language << ".lan text " << number;
    }
  }
}

}  // namespace
