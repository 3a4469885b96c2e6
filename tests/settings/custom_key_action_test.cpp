// Message 1092 comes from any process: which numbers a real database file
// lets through, and what each type is allowed to do.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "periconf/catalogue/key_catalogue.h"
#include "periconf/settings/custom_key_action.h"
#include "tests/storage/storage_fixture.h"

namespace storagetest {
namespace {

// Checks how a number received from outside becomes an action or is refused. DecideCustomKeyAction
// accepts a number if its data row exists, a key of the current profile uses it with the same
// type, and the content passes the check for that type; otherwise the kind is kNone with an empty
// target and profile 0. The Action helper writes the data row and the key that points to it. The
// second test covers the address check by itself.
constexpr int kCurrent = 1;

class CustomKeyActionTest : public DatabaseTest {
 protected:
  // A t_key_otherdata row of `type`, given to a key of `profile` as
  // `key_type` (0: no key); its number.
  int Action(int type, const std::wstring& text, const std::wstring& param, int profile = kCurrent,
             int key_type = -1) {
    const int number = db.AddOtherData(text, param, type);
    if (key_type != 0) {
      KeyAssignmentRecord row;
      row.profile = profile;
      // A fresh key code per call, starting at 4, keeps one case's assignment from replacing
      // another's.
      row.key_code = ++next_key_;
      // The default -1 copies the type of the data row; another nonzero type builds a key that
      // disagrees with its data, which must be refused.
      row.macro_type = key_type < 0 ? type : key_type;
      row.macro_value = number;
      EXPECT_GT(db.SaveKeyAssignment(row), 0);
    }
    return number;
  }
  int next_key_ = 3;
};

TEST_F(CustomKeyActionTest, OnlyKeysOfTheCurrentProfileActAndOnlyInTheirNarrowForm) {
  // The cases rely on these two being profiles 1 and 2: switching to 2 works, while 9 does not
  // exist.
  db.AddProfile(L"One", L"");
  db.AddProfile(L"Two", L"");
  const std::wstring sep(1, kPathSeparator);
  const std::wstring file = folder + L"db" + sep + L"tool.cmd";
  WriteBytes(file, "echo");
  using Kind = CustomKeyActionKind;
  struct Case {
    const char* name;
    // Wider than a row number on purpose: (1 << 32) + 1 cut to 32 bits would be 1 and could hit a
    // real row.
    long long number;
    Kind kind;
    std::wstring target;
    int profile;
  };
  // The Action calls write their rows while this table is built, so the whole set is in the
  // database before the first decision. "2; drop" must be refused as a whole, not read as 2.
  const Case cases[] = {
      {"existing file", Action(function_type::kRunProgram, L"Tool", file), Kind::kOpenFile, file, 0},
      {"missing file", Action(function_type::kRunProgram, L"Tool", file + L".gone"), Kind::kNone, L"", 0},
      {"a folder", Action(function_type::kRunProgram, L"Tool", folder), Kind::kNone, L"", 0},
      {"relative path", Action(function_type::kRunProgram, L"Tool", L"tool.cmd"), Kind::kNone, L"", 0},
      {"bare host", Action(function_type::kWebPage, L"example.org", L""), Kind::kOpenWebPage,
       L"http://www.example.org", 0},
      {"https address", Action(function_type::kWebPage, L"https://example.org/a?b", L""), Kind::kOpenWebPage,
       L"https://example.org/a?b", 0},
      {"script address", Action(function_type::kWebPage, L"javascript:alert(1)", L""), Kind::kNone, L"", 0},
      {"file address", Action(function_type::kWebPage, L"file:///C:/Windows/system32/calc.exe", L""), Kind::kNone,
       L"", 0},
      {"empty address", Action(function_type::kWebPage, L"", L""), Kind::kNone, L"", 0},
      {"text", Action(function_type::kPasteText, L"Best regards", L""), Kind::kPasteText, L"Best regards", 0},
      {"empty text", Action(function_type::kPasteText, L"", L""), Kind::kNone, L"", 0},
      {"existing profile", Action(function_type::kSwitchProfile, L"", L"2"), Kind::kSwitchProfile, L"", 2},
      {"unknown profile", Action(function_type::kSwitchProfile, L"", L"9"), Kind::kNone, L"", 0},
      {"not a number", Action(function_type::kSwitchProfile, L"", L"2; drop"), Kind::kNone, L"", 0},
      {"other profile's key", Action(function_type::kPasteText, L"x", L"", 2), Kind::kNone, L"", 0},
      {"unassigned", Action(function_type::kPasteText, L"x", L"", kCurrent, 0), Kind::kNone, L"", 0},
      {"key of another type", Action(function_type::kRunProgram, L"Tool", file, kCurrent, function_type::kWebPage),
       Kind::kNone, L"", 0},
      {"unknown type", Action(4, L"x", file), Kind::kNone, L"", 0},
      {"no such row", 999, Kind::kNone, L"", 0},
      {"zero", 0, Kind::kNone, L"", 0},
      {"negative", -1, Kind::kNone, L"", 0},
      {"beyond a row number", (1LL << 32) + 1, Kind::kNone, L"", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const CustomKeyAction action = DecideCustomKeyAction(db, c.number, kCurrent);
    EXPECT_EQ(action.kind, c.kind);
    EXPECT_EQ(action.target, c.target);
    EXPECT_EQ(action.profile, c.profile);
  }
  // Without a shown profile nothing acts.
  EXPECT_EQ(DecideCustomKeyAction(db, cases[0].number, 0).kind, Kind::kNone);
}

TEST(WebPageAddressTest, OnlyWebAddressesAreOpened) {
  const std::pair<std::wstring, std::wstring> cases[] = {
      {L"www.example.org", L"http://www.example.org"},
      {L"example.org:8080/a", L"http://www.example.org:8080/a"},
      {L"HTTP://Example.org", L"HTTP://Example.org"},
      {L"mailto:someone@example.org", L""},
      {L"http:\\\\server\\share", L""},
      {L"\\\\server\\share", L""},
      {L"/etc/passwd", L""},
      {L"example.org\n--flag", L""},
  };
  for (const auto& [text, address] : cases) EXPECT_EQ(WebPageAddress(text), address) << text.c_str();
}

}  // namespace
}  // namespace storagetest
