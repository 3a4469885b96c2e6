#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "base/utf8_text.h"
#include "periconf/catalogue/device_layout.h"
#include "periconf/catalogue/xml_cursor.h"
#include "tests/app/installed_texts.h"
#include "tests/support/test_paths.h"

namespace {

// Text numbers the windows look up, as ranges.
const int kFixedTexts[][2] = {
    {2, 3},     {5, 5},     {10, 11},   {20, 20},   {22, 23},   {25, 33},   {50, 53},
    {56, 56},   {60, 61},   {65, 65},   {82, 83},   {85, 85},   {87, 89},   {150, 153},
    {156, 157}, {165, 168}, {170, 172}, {175, 175}, {183, 185}, {201, 202}, {204, 209},
    {218, 218}, {220, 220}, {222, 223}, {227, 228}, {230, 236}, {252, 252}, {270, 279},
    {300, 312}, {316, 323}, {325, 327}, {329, 329}, {331, 331}, {335, 337}, {342, 344},
    {363, 374}, {540, 542}, {800, 800}, {802, 802}, {806, 811}, {820, 824}, {830, 831},
    {835, 835}, {840, 847}, {850, 855}, {920, 921}, {926, 926}, {928, 929},
    // Labels the key functions compute: function types 1 and 8-10, and the
    // fifteen shortcuts (700 + number).
    {202, 202}, {210, 212}, {701, 715},
    // The keyboard keys' notices: a macro longer than a slot, keys an import
    // cannot send, a refused keyboard profile file; the keyboard page's
    // picker heading and hint; the keyboard lighting page's hint.
    {380, 384}, {388, 388},
    // Start-up without a Documents folder.
    {940, 940},
    // A second start whose running copy does not answer.
    {395, 396},
    // Names screen readers read for controls without a visible text of their own.
    {960, 978},
};

std::set<int> RequiredNumbers() {
  std::set<int> numbers;
  for (const auto& range : kFixedTexts) {
    for (int n = range[0]; n <= range[1]; ++n) numbers.insert(n);
  }
  return numbers;
}

// Numbers the installed layouts name for buttons, their functions and the
// lighting modes.
std::set<int> LayoutNumbers() {
  std::set<int> numbers;
  for (const std::string& path : InstalledLayoutPaths()) {
    DeviceLayout layout;
    if (!ReadDeviceLayout(WideFromUtf8(path), 601, &layout)) ADD_FAILURE() << "cannot read " << path;
    for (const LayoutKey& key : layout.keys.value_or(std::vector<LayoutKey>())) {
      numbers.insert(key.name_id);
      numbers.insert(key.func_desc_id);
    }
    if (layout.light) {
      for (const LayoutLightMode& mode : layout.light->modes) numbers.insert(mode.name_id);
    }
  }
  return numbers;
}

// With the completeness check below, the files and the list of numbers the
// program uses must agree exactly: a slip in either shows.
TEST(LanguageFilesTest, EveryNumberInTheFilesIsOneTheProgramUses) {
  std::set<int> used = RequiredNumbers();
  const std::set<int> layouts = LayoutNumbers();
  EXPECT_FALSE(layouts.empty());
  used.insert(layouts.begin(), layouts.end());
  for (int language : InstalledLanguages()) {
    SCOPED_TRACE(std::to_string(language) + ".lan");
    for (const auto& entry : ReadInstalledLanguage(language).texts) {
      EXPECT_TRUE(used.count(entry.first)) << "text " << entry.first << " is used nowhere";
    }
  }
}

TEST(LanguageFilesTest, EveryFileIsCleanAndComplete) {
  for (int language : InstalledLanguages()) {
    SCOPED_TRACE(std::to_string(language) + ".lan");
    const LanFile file = ReadInstalledLanguage(language);
    for (const std::string& problem : file.problems) ADD_FAILURE() << problem;
    for (int number : RequiredNumbers()) {
      auto text = file.texts.find(number);
      EXPECT_TRUE(text != file.texts.end() && !text->second.empty()) << "text " << number;
    }
  }
}

TEST(LanguageFilesTest, BothLanguagesHoldTheSameNumbers) {
  std::vector<std::set<int>> numbers;
  for (int language : InstalledLanguages()) {
    std::set<int> keys;
    for (const auto& entry : ReadInstalledLanguage(language).texts) keys.insert(entry.first);
    numbers.push_back(keys);
  }
  ASSERT_EQ(numbers.size(), 2u);
  EXPECT_EQ(numbers[0], numbers[1]);
}

// Default profile and macro names are recognised across a language switch
// by exactly these words.
TEST(LanguageFilesTest, DefaultNameWordsMatchTheRenamingRule) {
  const LanFile english = ReadInstalledLanguage(1033);
  const LanFile chinese = ReadInstalledLanguage(2052);
  EXPECT_EQ(english.texts.count(65) ? english.texts.at(65) : u"", u"Profile");
  EXPECT_EQ(english.texts.count(331) ? english.texts.at(331) : u"", u"Macro");
  EXPECT_EQ(chinese.texts.count(65) ? chinese.texts.at(65) : u"", u"\u914d\u7f6e\u65b9\u6848");
  EXPECT_EQ(chinese.texts.count(331) ? chinese.texts.at(331) : u"", u"\u5b8f");
}

// The checks above are only as good as the reader: feed it faulty files.
std::string WriteUtf16File(const std::string& name, const std::u16string& text, bool bom) {
  const std::string path = testpaths::TempFolder("lan_file_test") + "/" + name;
  std::ofstream out(path, std::ios::binary);
  if (bom) out << '\xff' << '\xfe';
  for (char16_t c : text) out << static_cast<char>(c & 0xff) << static_cast<char>(c >> 8);
  return path;
}

TEST(LanFileTest, ReportsFormFaults) {
  struct Case {
    const char* what;
    std::u16string text;
    bool bom;
    size_t texts;  // numbers read
  };
  const Case cases[] = {
      {"clean", u"; c\r\n[KB.DIALOG]\r\n65=Profile\r\n331=\u5b8f\r\n", true, 2},
      {"no byte order mark", u"[KB.DIALOG]\r\n65=Profile\r\n", false, 0},
      {"bare LF", u"[KB.DIALOG]\n65=Profile\r\n", true, 0},
      {"leading zero", u"[KB.DIALOG]\r\n065=Profile\r\n", true, 0},
      {"repeated number", u"[KB.DIALOG]\r\n65=A\r\n65=B\r\n", true, 1},
      {"outside the section", u"65=Profile\r\n", true, 1},
      {"other section", u"[Other]\r\n65=Profile\r\n", true, 1},
      {"padded text", u"[KB.DIALOG]\r\n65= Profile\r\n", true, 1},
      {"no final CRLF", u"[KB.DIALOG]\r\n65=Profile", true, 1},
      {"too long", u"[KB.DIALOG]\r\n65=" + std::u16string(260, u'x') + u"\r\n", true, 1},
  };
  for (const Case& c : cases) {
    LanFile file;
    ASSERT_TRUE(ReadLanFile(WriteUtf16File("case.lan", c.text, c.bom), &file)) << c.what;
    EXPECT_EQ(file.problems.empty(), std::string(c.what) == "clean") << c.what;
    EXPECT_EQ(file.texts.size(), c.texts) << c.what;
  }
  LanFile missing;
  EXPECT_FALSE(ReadLanFile(testpaths::TempFolder("lan_file_test") + "/none.lan", &missing));
}

}  // namespace
