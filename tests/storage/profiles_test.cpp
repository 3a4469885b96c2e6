// The profile list: defaults on first use, display names, add, delete,
// select and rename.
#include <gtest/gtest.h>

#include "periconf/product/language_ids.h"
#include "periconf/product/task_codes.h"
#include "periconf/storage/profiles.h"
#include "tests/storage/storage_fixture.h"

namespace storagetest {
namespace {

// Checks the profile list as the window would use it: loading, adding, deleting, selecting and
// renaming, each against both the list in memory and the stored rows. The list and the database
// are separate states, and the tests pin down when they differ. `selected` is a position in the
// list, while `currentProfile` is the profile's number in the database, so the two drift apart
// after a deletion. The active mark is a third value, kept in the database, which mouse and
// keyboard treat differently. Load must run before the entry functions, since they work on the
// list it fills.
std::vector<std::wstring> Texts(const ProfileList& list) {
  std::vector<std::wstring> texts;
  for (const ProfileEntry& entry : list.entries) texts.push_back(entry.text);
  return texts;
}

class ProfilesTest : public DatabaseTest {
 protected:
  void Load(DeviceFamily family, int language = language::kEnglish) {
    LoadProfileList(db, family, language, lookup, &list, &wakeup);
  }
  // Reads `word` at the moment of the call, so a test can switch the interface word before Load.
  // Other numbers give a text that names them, which makes a wrong lookup visible.
  TextLookup lookup = [this](int number) {
    return number == kProfileWordText ? word : L"text " + std::to_wstring(number);
  };
  std::wstring word = L"Profile";
  ProfileList list;
  // Starts at a value that no test expects, so a load that leaves it unset is noticed.
  int wakeup = -1;
};

TEST_F(ProfilesTest, FirstMouseStartCreatesThreeProfilesWithTheFirstActive) {
  Load(DeviceFamily::kMouse);
  EXPECT_EQ(Texts(list), (std::vector<std::wstring>{L"Profile 1", L"Profile 2", L"Profile 3"}));
  EXPECT_EQ(list.entries[2].profile, 3);
  // Position 0 and profile number 1 mean the same entry here.
  EXPECT_EQ(list.selected, 0);
  EXPECT_EQ(list.currentProfile, 1);
  EXPECT_EQ(list.currentFnLayer, 0);
  EXPECT_EQ(db.GetActiveProfile(), 1);
  EXPECT_EQ(wakeup, 1);
  // A mouse gets settings for all three profiles at the first start; the keyboard test below
  // expects them for profile 1 only.
  EXPECT_EQ(RawDb(path).Value("SELECT count(DISTINCT profile) FROM t_configdata"), "3");
}

TEST_F(ProfilesTest, FirstKeyboardStartWritesSettingsForTheFirstProfileOnly) {
  Load(DeviceFamily::kKeyboard);
  EXPECT_EQ(list.entries.size(), 3u);
  EXPECT_EQ(list.currentProfile, 1);
  EXPECT_EQ(wakeup, 0);
  EXPECT_EQ(RawDb(path).Rows("SELECT DISTINCT profile FROM t_configdata"),
            (std::vector<std::vector<std::string>>{{"1"}}));
}

TEST_F(ProfilesTest, LoadingAgainCreatesNothingAndFollowsTheStoredState) {
  Load(DeviceFamily::kMouse);
  db.SetActiveProfile(3);
  // Written to profile 1 although profile 3 is active: the wakeup value is expected to follow
  // profile 1.
  db.SetConfigValue(1, L"wakeupmethod", L"2");
  Load(DeviceFamily::kMouse);
  EXPECT_EQ(list.entries.size(), 3u);
  EXPECT_EQ(list.selected, 2);
  EXPECT_EQ(list.currentProfile, 3);
  EXPECT_EQ(wakeup, 2);

  // A stored value outside the accepted range is read as 0 instead of being passed on.
  db.SetConfigValue(1, L"wakeupmethod", L"7");
  db.DeleteProfile(3);  // no profile is active now
  Load(DeviceFamily::kMouse);
  EXPECT_EQ(wakeup, 0);
  // Without an active profile nothing is selected, so the position is -1 and the number 0. Code
  // that indexes the entries has to check for that first.
  EXPECT_EQ(list.selected, -1);
  EXPECT_EQ(list.currentProfile, 0);
}

struct DisplayCase {
  std::wstring stored;
  int language;
  std::wstring word;
  std::wstring shown;
};

// Only a leading default word is replaced, and the rest of the name is kept. Language 1031 leaves
// the stored name alone although its own word is \"Profil\", and \"Prof\" stays because it is
// shorter than the default word.
TEST(ProfileDisplayTextTest, DefaultNamesFollowTheLanguage) {
  const DisplayCase cases[] = {
      {L"Profile 4", language::kChinese, L"配置方案", L"配置方案 4"},
      {L"Profile 4", language::kEnglish, L"Profile", L"Profile 4"},
      {L"配置方案 2", language::kEnglish, L"Profile", L"Profile 2"},
      {L"配置方案 2", language::kChinese, L"配置方案", L"配置方案 2"},
      {L"Profiles", language::kChinese, L"配置方案", L"配置方案s"},  // the rule looks at the prefix only
      {L"My Profile", language::kChinese, L"配置方案", L"My Profile"},
      {L"Profile 4", 1031, L"Profil", L"Profile 4"},
      {L"Prof", language::kChinese, L"配置方案", L"Prof"},
  };
  for (const DisplayCase& c : cases) {
    EXPECT_EQ(ProfileDisplayText(c.stored, c.language, c.word), c.shown);
  }
}

TEST_F(ProfilesTest, ChineseInterfaceShowsEnglishDefaultNamesInChinese) {
  // One existing profile is enough to keep Load from creating the three defaults, so the list has
  // a single entry.
  db.AddProfile(L"Profile 4", L"");
  word = L"配置方案";
  Load(DeviceFamily::kMouse, language::kChinese);
  EXPECT_EQ(Texts(list), (std::vector<std::wstring>{L"配置方案 4"}));
  std::wstring stored;
  db.GetProfileName(1, &stored);
  // The translation is for display only; the stored name must stay as it was.
  EXPECT_EQ(stored, L"Profile 4");
}

TEST_F(ProfilesTest, AddingTakesTheFirstFreeNumberAndLeavesTheActiveMark) {
  Load(DeviceFamily::kKeyboard);
  list.selected = 1;
  ASSERT_TRUE(DeleteProfileEntry(db, &list));  // "Profile 2"
  ASSERT_EQ(Texts(list), (std::vector<std::wstring>{L"Profile 1", L"Profile 3"}));

  // Name and number are counted separately. The gap left by \"Profile 2\" is filled by name, while
  // the database hands out the new number 4.
  EXPECT_EQ(AddProfileEntry(db, lookup, &list), 4);
  EXPECT_EQ(Texts(list), (std::vector<std::wstring>{L"Profile 1", L"Profile 3", L"Profile 2"}));
  EXPECT_EQ(list.selected, 2);
  EXPECT_EQ(list.currentProfile, 4);
  EXPECT_EQ(db.GetActiveProfile(), 1);
  // Adding writes the profile row but no settings, and the active mark stays on profile 1.
  EXPECT_EQ(RawDb(path).Value("SELECT count(*) FROM t_configdata WHERE profile = 4"), "0");
  // The names 1, 2 and 3 are taken by now, so the free name is \"Profile 4\" while the profile
  // number is 5.
  EXPECT_EQ(AddProfileEntry(db, lookup, &list), 5);
  EXPECT_EQ(list.entries.back().text, L"Profile 4");
}

TEST(FreeProfileNameTest, FallsBackToTheLastNumber) {
  ProfileList list;
  for (int n = 1; n <= 1000; ++n) list.entries.push_back({L"P " + std::to_wstring(n), n});
  // With all 1000 names taken the search stops at the last one, so the result may repeat an
  // existing name.
  EXPECT_EQ(FreeProfileName(list, L"P"), L"P 1000");
  // Entry 499 held \"P 500\"; renaming it opens the one gap the search must find.
  list.entries[499].text = L"renamed";
  EXPECT_EQ(FreeProfileName(list, L"P"), L"P 500");
}

TEST_F(ProfilesTest, TheOnlyProfileCannotBeDeleted) {
  db.AddProfile(L"only", L"");
  Load(DeviceFamily::kKeyboard);
  list.selected = 0;
  EXPECT_FALSE(DeleteProfileEntry(db, &list));
  EXPECT_EQ(list.entries.size(), 1u);
  std::vector<ProfileRecord> profiles;
  EXPECT_EQ(db.ListProfiles(&profiles), 1);
}

// `deleted` and `selectedAfter` are positions in the list, `currentAfter` is a profile number.
struct DeleteCase {
  int deleted;
  int selectedAfter;
  int currentAfter;
};

TEST_F(ProfilesTest, DeletingSelectsTheEntryBeforeOrTheNewFirst) {
  // From profiles 1, 2, 3: deleting position 0 leaves 2 and 3 and selects the new first, number 2.
  // Deleting position 2 selects position 1, number 2. Deleting position 1 selects position 0,
  // number 1.
  const DeleteCase cases[] = {{0, 0, 2}, {2, 1, 2}, {1, 0, 1}};
  for (const DeleteCase& c : cases) {
    // Each case needs the numbers to start at 1 again, otherwise the expected profile numbers
    // would not fit from the second round on.
    db.ClearAll();
    Load(DeviceFamily::kKeyboard);
    list.selected = c.deleted;
    ASSERT_TRUE(DeleteProfileEntry(db, &list));
    EXPECT_EQ(list.entries.size(), 2u);
    EXPECT_EQ(list.selected, c.selectedAfter) << "deleting entry " << c.deleted;
    EXPECT_EQ(list.currentProfile, c.currentAfter) << "deleting entry " << c.deleted;
  }
  // Its other rows stay: only the profile row goes.
  EXPECT_EQ(RawDb(path).Value("SELECT count(*) FROM t_configdata WHERE profile = 1"), "55");
}

TEST_F(ProfilesTest, SelectingMakesTheMouseProfileActiveAndAsksForTheSwitch) {
  Load(DeviceFamily::kMouse);
  EXPECT_EQ(SelectProfile(db, DeviceFamily::kMouse, 1, &list), task::kSwitchProfile);
  EXPECT_EQ(list.selected, 1);
  EXPECT_EQ(list.currentProfile, 2);
  EXPECT_EQ(db.GetActiveProfile(), 2);
  // Position 3 is past the last entry, so the call returns 0, asks for no task and leaves the
  // current profile alone.
  EXPECT_EQ(SelectProfile(db, DeviceFamily::kMouse, 3, &list), 0);
  EXPECT_EQ(list.currentProfile, 2);
}

TEST_F(ProfilesTest, SelectingAKeyboardProfileKeepsTheActiveMark) {
  Load(DeviceFamily::kKeyboard);
  EXPECT_EQ(SelectProfile(db, DeviceFamily::kKeyboard, 2, &list), task::kKeyboardKeys);
  EXPECT_EQ(list.currentProfile, 3);
  // Selecting moves the list to profile 3, but for a keyboard the stored mark stays on 1.
  EXPECT_EQ(db.GetActiveProfile(), 1);
}

TEST_F(ProfilesTest, EmptyNameIsRefusedAndTheStoredNameComesBack) {
  Load(DeviceFamily::kKeyboard);
  EXPECT_TRUE(RenameProfileEntry(db, 1, L"游戏", &list));
  EXPECT_EQ(list.entries[1].text, L"游戏");
  list.entries[1].text = L"";  // what the in-place edit left
  EXPECT_FALSE(RenameProfileEntry(db, 1, L"", &list));
  // The refused edit has already changed the text in the list, so the name is put back from the
  // database.
  EXPECT_EQ(list.entries[1].text, L"游戏");
  std::wstring stored;
  db.GetProfileName(2, &stored);
  EXPECT_EQ(stored, L"游戏");
  EXPECT_FALSE(RenameProfileEntry(db, 7, L"x", &list));
}

}  // namespace
}  // namespace storagetest
