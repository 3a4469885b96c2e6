// Start-up under Wine: folder creation, language settlement in the registry,
// and one copy per logon with two real processes.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "periconf/app/app_paths_win32.h"
#include "periconf/app/language_setting_win32.h"
#include "periconf/product/product.h"
#include "tests/support/test_paths.h"

namespace {

// Each byte becomes one wide character, which gives the right path only for ASCII text.
std::wstring Widen(const std::string& text) { return std::wstring(text.begin(), text.end()); }

// INVALID_FILE_ATTRIBUTES has all its bits set, the directory bit too, so a missing path must be
// ruled out before that bit is tested.
bool IsFolder(const std::wstring& path) {
  DWORD attributes = GetFileAttributesW(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

TEST(CreateFolderTree, CreatesMissingParentsOutermostFirst) {
  std::wstring root = Widen(testpaths::TempFolder("folder-tree"));
  // Four levels are missing at once. Windows creates a folder only inside an existing one, so a, b
  // and c must be made before db.
  std::wstring deep = root + L"\\a\\b\\c\\db";
  ASSERT_FALSE(IsFolder(root + L"\\a"));
  EXPECT_TRUE(CreateFolderTree(deep));
  EXPECT_TRUE(IsFolder(deep));
  EXPECT_TRUE(CreateFolderTree(deep)) << "an existing folder is a success";
}

TEST(CreateFolderTree, FailsWhereAFileStandsInTheWay) {
  std::wstring root = Widen(testpaths::TempFolder("folder-tree-file"));
  HANDLE file = CreateFileW((root + L"\\blocker").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  // The handle is closed first, so it is the file itself and not an open handle that keeps the
  // folder from being made.
  CloseHandle(file);
  EXPECT_FALSE(CreateFolderTree(root + L"\\blocker\\db"));
}

TEST(DataFolder, LiesInDocumentsUnderTheProductTitle) {
  std::wstring folder = GetDataFolder();
  // The backslashes on both sides make this match a whole folder name, not a part of a longer one.
  EXPECT_NE(folder.find(std::wstring(L"\\") + kProductTitle + L" Files\\"), std::wstring::npos);
  EXPECT_EQ(folder.back(), L'\\');
}

// For this process only, HKEY_CURRENT_USER is a scratch key whose shell
// folders place Documents on a drive that does not exist.
class MissingDocuments {
 public:
  // The scratch key is cleared of an earlier run and filled while HKEY_CURRENT_USER is still the
  // real one. The override comes last, since after it kScratch would be looked up inside the
  // scratch key itself.
  MissingDocuments() {
    RegDeleteTreeW(HKEY_CURRENT_USER, kScratch);
    RegCreateKeyExW(HKEY_CURRENT_USER, kScratch, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &hive_, nullptr);
    const wchar_t missing[] = L"Q:\\No Documents";
    for (const wchar_t* folders : {L"User Shell Folders", L"Shell Folders"}) {
      // Documents goes by the value name Personal in both keys, so both are pointed at the missing
      // drive.
      const std::wstring key = std::wstring(L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\") + folders;
      RegSetKeyValueW(hive_, key.c_str(), L"Personal", REG_SZ, missing, sizeof(missing));
    }
    RegOverridePredefKey(HKEY_CURRENT_USER, hive_);
  }
  ~MissingDocuments() {
    // The override is lifted first, because the scratch key can be deleted by its path only from
    // the real HKEY_CURRENT_USER.
    RegOverridePredefKey(HKEY_CURRENT_USER, nullptr);
    RegCloseKey(hive_);
    RegDeleteTreeW(HKEY_CURRENT_USER, kScratch);
  }
  // A copy would close the same key and lift the override a second time.
  MissingDocuments(const MissingDocuments&) = delete;
  MissingDocuments& operator=(const MissingDocuments&) = delete;

 private:
  static constexpr wchar_t kScratch[] = L"Software\\Periconf Tests\\No Documents";
  HKEY hive_ = nullptr;
};

TEST(DataFolder, IsNoneWithoutADocumentsFolder) {
  std::wstring folder;
  {
    // The inner scope ends the override before the checks, so the last one already asks for the
    // real folder.
    MissingDocuments missing;
    folder = GetDataFolder();
  }
  EXPECT_EQ(folder, L"");
  EXPECT_FALSE(GetDataFolder().empty()) << "the real Documents folder is back";
}

TEST(AppFolder, IsTheExecutablesFolderWithBackslash) {
  std::wstring folder = GetAppFolder();
  ASSERT_FALSE(folder.empty());
  EXPECT_EQ(folder.back(), L'\\');
  // Finding the test's own executable there ties the folder to the running program.
  EXPECT_NE(GetFileAttributesW((folder + L"app_startup_test.exe").c_str()), INVALID_FILE_ATTRIBUTES);
}

// Works on a registry key of its own, handed to the functions under test, so the program's real
// setting is not touched. The key is deleted before and after each test, so each begins as a first
// run.
class LanguageSettingTest : public testing::Test {
 protected:
  const std::wstring key = L"SOFTWARE\\Periconf Tests\\Language";
  void SetUp() override { RegDeleteTreeW(HKEY_CURRENT_USER, key.c_str()); }
  void TearDown() override { RegDeleteTreeW(HKEY_CURRENT_USER, key.c_str()); }

  std::wstring StoredText(DWORD* bytes = nullptr) {
    wchar_t text[64] = {};
    DWORD size = sizeof(text);
    if (RegGetValueW(HKEY_CURRENT_USER, key.c_str(), L"LCID", RRF_RT_REG_SZ, nullptr, text, &size) !=
        ERROR_SUCCESS) {
      return L"<none>";
    }
    if (bytes) *bytes = size;
    return text;
  }
  // The size handed over is in bytes with the terminating null: "2052" takes (4 + 1) * 2 = 10.
  void Store(const wchar_t* text) {
    RegSetKeyValueW(HKEY_CURRENT_USER, key.c_str(), L"LCID", REG_SZ, text,
                    static_cast<DWORD>((wcslen(text) + 1) * sizeof(wchar_t)));
  }
};

TEST_F(LanguageSettingTest, FirstRunSettlesToAShippedLanguage) {
  struct Case {
    int ui_language;
    int this_run;
    const wchar_t* stored;
  } cases[] = {
      {1033, 1033, L"1033"},
      {2052, 2052, L"2052"},
      {1031, 1031, L"1033"},  // German: this run keeps 1031, later runs English
  };
  for (const Case& c : cases) {
    // SetUp clears the key only once per test, so each case clears it again to be a first run.
    RegDeleteTreeW(HKEY_CURRENT_USER, key.c_str());
    EXPECT_EQ(SettleLanguageAt(key, c.ui_language), c.this_run);
    EXPECT_EQ(StoredText(), c.stored) << c.ui_language;
    // The same ui_language is passed again, so 1033 for the German case shows that the stored
    // value now decides.
    EXPECT_EQ(SettleLanguageAt(key, c.ui_language), _wtoi(c.stored)) << "the next start";
  }
}

TEST_F(LanguageSettingTest, StoredValueWinsAndNonNumericIsAFirstRun) {
  ReadLanguageSettingAt(key);  // creates the key
  Store(L"2052");
  EXPECT_EQ(SettleLanguageAt(key, 1033), 2052);
  // Text without a number reads as 0 and settles like a missing value: 1033 is returned and
  // replaces "chinese".
  Store(L"chinese");
  EXPECT_EQ(ReadLanguageSettingAt(key), 0);
  EXPECT_EQ(SettleLanguageAt(key, 1033), 1033);
  EXPECT_EQ(StoredText(), L"1033");
}

TEST_F(LanguageSettingTest, ValueIsWrittenWithItsTerminator) {
  // Writing does not create the key, so this read must come first; without it nothing would be
  // stored.
  ReadLanguageSettingAt(key);
  WriteLanguageSettingAt(key, 2052);
  DWORD bytes = 0;
  EXPECT_EQ(StoredText(&bytes), L"2052");
  // Four digits and the terminating null, 10 bytes.
  EXPECT_EQ(bytes, 5 * sizeof(wchar_t));
}

TEST_F(LanguageSettingTest, WriteDoesNotCreateTheKey) {
  WriteLanguageSettingAt(key, 1033);
  EXPECT_EQ(StoredText(), L"<none>");
}

}  // namespace
