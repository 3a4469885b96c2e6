// Text lookup against language files written the way the installer ships
// them: UTF-16 LE with a byte order mark.
#include "periconf/ui/lang_text_win32.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "tests/support/test_paths.h"

namespace {

// Copies each byte into one wide character, so only ASCII text comes through unchanged.
std::wstring Widen(const std::string& text) { return std::wstring(text.begin(), text.end()); }

// Calling it again for the same id replaces the whole file, since the stream truncates on opening;
// an existing folder is no obstacle because the result of creating it is ignored.
void WriteLanguageFile(const std::string& folder, int id, const std::wstring& body) {
  CreateDirectoryW(Widen(folder + "\\language").c_str(), nullptr);
  // In text mode each 0x0A byte would gain a 0x0D before it and shift the two-byte characters that
  // follow.
  std::ofstream out(folder + "\\language\\" + std::to_string(id) + ".lan", std::ios::binary);
  out.write("\xFF\xFE", 2);
  // wchar_t is two bytes on Windows, so the string's memory is already UTF-16 LE.
  out.write(reinterpret_cast<const char*>(body.data()), body.size() * sizeof(wchar_t));
}

class LangTextTest : public testing::Test {
 protected:
  void SetUp() override {
    folder = testpaths::TempFolder("lang-text");
    app_folder = Widen(folder) + L"\\";
    WriteLanguageFile(folder, 1033, L"; English\r\n[KB.DIALOG]\r\n65=Profile\r\n331=Macro\r\n" + long_line + L"\r\n");
    WriteLanguageFile(folder, 2052, L"[KB.DIALOG]\r\n65=\x914D\x7F6E\x65B9\x6848\r\n");
  }
  std::string folder;
  std::wstring app_folder;
  // Initialised before SetUp runs, which writes it into the English file.
  std::wstring long_line = L"900=" + std::wstring(300, L'x');
};

TEST_F(LangTextTest, FindsNumberedTextsOfTheCurrentLanguage) {
  EXPECT_EQ(GetLangTextIn(app_folder, 1033, 65), L"Profile");
  EXPECT_EQ(GetLangTextIn(app_folder, 1033, 331), L"Macro");
  EXPECT_EQ(GetLangTextIn(app_folder, 2052, 65), L"\x914D\x7F6E\x65B9\x6848");
}

TEST_F(LangTextTest, MissingKeySectionOrPaddedNumberGiveEmptyText) {
  // File 1033 does have 331, so falling back works for a whole missing file, not for single keys.
  EXPECT_EQ(GetLangTextIn(app_folder, 2052, 331), L"") << "no fallback for a missing key";
  EXPECT_EQ(GetLangTextIn(app_folder, 1033, 65, L"OTHER"), L"");
  WriteLanguageFile(folder, 1033, L"[KB.DIALOG]\r\n065=Profile\r\n");
  EXPECT_EQ(GetLangTextIn(app_folder, 1033, 65), L"") << "key 065 is not key 65";
}

TEST_F(LangTextTest, LanguageWithoutFileReadsEnglish) {
  // SetUp writes only 1033 and 2052, so this text can come only from 1033.
  EXPECT_EQ(GetLangTextIn(app_folder, 1031, 65), L"Profile");
}

TEST_F(LangTextTest, NoFileAtAllGivesEmptyText) {
  EXPECT_EQ(GetLangTextIn(Widen(testpaths::TempFolder("lang-text-none")) + L"\\", 1033, 65), L"");
}

TEST_F(LangTextTest, LongValueIsCutAt259Characters) {
  // Of the 300 characters stored, the last 41 are dropped.
  EXPECT_EQ(GetLangTextIn(app_folder, 1033, 900), std::wstring(259, L'x'));
}

}  // namespace
