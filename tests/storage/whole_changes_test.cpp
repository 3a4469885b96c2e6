// Changes made of several statements happen whole or not at all, and a
// change that cannot be made says so: a statement made to fail part way
// (a trigger of the file's own raises an error) or a row that does not
// exist leaves every table exactly as it was, and the routine reports
// failure.
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "periconf/product/language_ids.h"
#include "periconf/storage/profiles.h"
#include "tests/storage/storage_fixture.h"

namespace storagetest {
namespace {

using Rows = std::vector<std::vector<std::string>>;

std::wstring EnglishWord(int) { return L"Profile"; }

// Every row of every table of ours, sqlite_sequence included.
std::map<std::string, Rows> Everything(const std::wstring& path) {
  // Reads through a connection of its own, so it sees what has been committed to the file and not
  // what the tested connection still holds in an open transaction.
  RawDb raw(path);
  std::map<std::string, Rows> contents;
  for (const auto& table : raw.Rows("SELECT name FROM sqlite_master WHERE type = 'table'")) {
    // The fixed order makes two snapshots comparable with ==. Sorting by columns 1 and 2 needs a
    // table of at least two columns, which sqlite_sequence (name, seq) also has.
    contents[table[0]] = raw.Rows("SELECT * FROM " + table[0] + " ORDER BY 1, 2");
  }
  return contents;
}

// A database in use: three profiles with settings, a macro on a mouse
// button and on a keyboard key, lighting modes and a music layer.
void Populate(ConfigDatabase& db) {
  // On an empty database this load creates the three default profiles and their settings, which
  // the rows below and the cases of kRefusedChanges rely on.
  ProfileList list;
  int wakeup = 0;
  LoadProfileList(db, DeviceFamily::kMouse, language::kEnglish, EnglishWord, &list, &wakeup);
  const int macro = db.AddMacro(L"Copy");
  // The cases name the macro by the literal number 1, so the number is pinned here.
  ASSERT_EQ(macro, 1);
  ASSERT_TRUE(db.AddMacroEvents({{0, macro, 2, 0, L"C", 67, 10}, {0, macro, 3, 1, L"C", 67, 0}}));
  // Key codes 208 here and 41 below are the ones the first two cases reassign, so those cases
  // replace an existing row and do not merely add one.
  ASSERT_GT(db.SaveMouseKey({0, 1, 0, 208, 0, L"", 3, macro, 0, 0, L"Copy"}), 0);
  ASSERT_GT(db.SaveKeyAssignment({0, 1, 0, 41, 0, L"", 3, macro, 0, 0, L"Copy"}), 0);
  LightRecord light{0, 0, L"901", 1, 3, 2, 0, 0, 0, 0xFFFFFF, 0x27, 0, 0};
  ASSERT_TRUE(db.AddDefaultLights(1, {light}, 1));
  ASSERT_GT(db.AddMusicLayer(1, L"Music"), 0);
}

// A trigger that makes one kind of statement fail, as a full disk or a
// kill between two statements would cut a change short.
std::string FailOn(const std::string& event, const std::string& table, const std::string& when = "1") {
  // RAISE(ABORT) undoes only the statement that hit it and leaves an open transaction, with its
  // earlier statements, in place. The tested routine therefore has to roll back by itself. The
  // trigger fires per row, so a DELETE or UPDATE fails only if the table holds a matching row; the
  // default condition "1" matches each of them.
  return "CREATE TRIGGER fail_here BEFORE " + event + " ON " + table + " WHEN " + when +
         " BEGIN SELECT RAISE(ABORT, 'cut short'); END";
}

// One change that must be refused. With a trigger the change is valid but is interrupted; without
// one it asks for something Populate did not create.
struct RefusedChange {
  const char* name;
  std::string trigger;  // empty: the row asked for does not exist
  std::function<bool(ConfigDatabase&)> change;  // true when it reported success
};

// googletest finds this by its name and uses it to show the parameter in messages; without it the
// struct would be printed as raw bytes.
void PrintTo(const RefusedChange& c, std::ostream* os) { *os << c.name; }

// The numbers fit what Populate leaves: profiles 1 to 3 and macro 1, so profile, macro or layer 9
// does not exist. Where a condition on NEW is given, it lets some rows through and stops a later
// one, so that there is something to undo.
const RefusedChange kRefusedChanges[] = {
    {"mouse button reassigned", FailOn("INSERT", "t_mousekey_macro_data"),
     [](ConfigDatabase& db) { return db.SaveMouseKey({0, 1, 0, 208, 0, L"", 5, 2, 0, 0, L"Right"}) > 0; }},
    {"keyboard key reassigned", FailOn("INSERT", "t_key_macro_data"),
     [](ConfigDatabase& db) { return db.SaveKeyAssignment({0, 1, 0, 41, 0, L"", 2, 30, 0, 0, L"3"}) > 0; }},
    {"macro deleted, keyboard keys fail", FailOn("DELETE", "t_key_macro_data"),
     [](ConfigDatabase& db) { return db.DeleteMacro(1); }},
    {"macro deleted, buttons fail", FailOn("DELETE", "t_mousekey_macro_data"),
     [](ConfigDatabase& db) { return db.DeleteMacro(1); }},
    {"factory reset, refilling fails", FailOn("INSERT", "t_configdata", "NEW.profile = 2"),
     [](ConfigDatabase& db) { return db.ResetToDefaults({L"Profile 1", L"Profile 2", L"Profile 3"}, 3); }},
    {"clearing fails half way", FailOn("DELETE", "t_light_data"), [](ConfigDatabase& db) { return db.ClearAll(); }},
    {"events added, the second fails", FailOn("INSERT", "t_macrorecord", "NEW.record_index = 3"),
     [](ConfigDatabase& db) {
       // The first event passes the trigger and the second is stopped, so the first has to
       // disappear again with it.
       return db.AddMacroEvents({{0, 1, 2, 2, L"V", 86, 10}, {0, 1, 3, 3, L"V", 86, 0}});
     }},
    {"default settings, one row fails", FailOn("INSERT", "t_configdata", "NEW.key = 'dpi_index'"),
     [](ConfigDatabase& db) { return db.WriteDefaultConfig(4); }},
    {"default lights, activation fails", FailOn("UPDATE", "t_light_data"),
     [](ConfigDatabase& db) {
       // The trigger is on UPDATE only, so the new light row can be inserted before activation
       // fails, and that insert must be taken back.
       return db.AddDefaultLights(2, {{0, 0, L"901", 1, 3, 2, 0, 0, 0, 0, 0, 0, 0}}, 1);
     }},
    {"key colours, the second fails", FailOn("INSERT", "t_key_light_data", "NEW.key_code = 5"),
     [](ConfigDatabase& db) { return db.AddKeyLights({{0, 1, 1, 4, 255}, {0, 1, 1, 5, 255}}) > 0; }},
    {"setting of no row", "", [](ConfigDatabase& db) { return db.SetConfigValue(1, L"no_such_key", L"1"); }},
    {"setting of no profile", "", [](ConfigDatabase& db) { return db.SetConfigValue(9, L"dpi_index", L"1"); }},
    {"active profile that does not exist", "", [](ConfigDatabase& db) { return db.SetActiveProfile(9); }},
    {"profile renamed that does not exist", "", [](ConfigDatabase& db) { return db.RenameProfile(9, L"x"); }},
    {"profile deleted that does not exist", "", [](ConfigDatabase& db) { return db.DeleteProfile(9); }},
    {"macro renamed that does not exist", "", [](ConfigDatabase& db) { return db.RenameMacro(9, L"x"); }},
    {"macro settings of no macro", "",
     [](ConfigDatabase& db) { return db.UpdateMacroSettings({9, 2, 1, 0, 0, 0, L"x"}); }},
    {"macro deleted that does not exist", "", [](ConfigDatabase& db) { return db.DeleteMacro(9); }},
    {"light mode of no row", "",
     [](ConfigDatabase& db) { return db.UpdateLight(1, 7, {0, 1, L"x", 7, 1, 1, 1, 0, 0, 0, 0, 0, 0}); }},
    {"active light mode that does not exist", "", [](ConfigDatabase& db) { return db.SetActiveLight(1, 7); }},
    {"music layer that does not exist", "",
     [](ConfigDatabase& db) { return db.UpdateMusicLayer({9, 1, L"x", 0, 1, 1, 0, 0, 0}); }},
};

// DatabaseTest already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class RefusedChangeTest : public DatabaseTest, public testing::WithParamInterface<RefusedChange> {};

TEST_P(RefusedChangeTest, ReportsFailureAndChangesNothing) {
  // A failed ASSERT inside Populate only leaves Populate, so the wrapper is needed to stop the
  // test as well.
  ASSERT_NO_FATAL_FAILURE(Populate(db));
  // The trigger goes in after Populate, whose own inserts it could otherwise stop, and before the
  // snapshot. The temporary connection closes at the end of the statement, before the change runs.
  if (!GetParam().trigger.empty()) ASSERT_EQ(RawDb(path).Exec(GetParam().trigger), 0);
  const auto before = Everything(path);
  EXPECT_FALSE(GetParam().change(db));
  EXPECT_EQ(Everything(path), before);
}

INSTANTIATE_TEST_SUITE_P(Changes, RefusedChangeTest, testing::ValuesIn(kRefusedChanges),
                         [](const testing::TestParamInfo<RefusedChange>& info) {
                           std::string name = info.param.name;
                           for (char& c : name) {
                             // googletest allows only letters, digits and underscores in these
                             // names, and they must be unique: "macro deleted, buttons fail"
                             // becomes "macro_deleted__buttons_fail".
                             if (c == ' ' || c == ',') c = '_';
                           }
                           return name;
                         });

using WholeChangeTest = DatabaseTest;

TEST_F(WholeChangeTest, DefaultProfilesAreCreatedWholeOrNotAtAll) {
  // Only settings of profile 3 are stopped, so whatever was written for profiles 1 and 2 must be
  // rolled back too for the counts below to be 0.
  ASSERT_EQ(RawDb(path).Exec(FailOn("INSERT", "t_configdata", "NEW.profile = 3")), 0);
  ProfileList list;
  int wakeup = 0;
  LoadProfileList(db, DeviceFamily::kMouse, language::kEnglish, EnglishWord, &list, &wakeup);
  EXPECT_TRUE(list.entries.empty());
  EXPECT_EQ(RawDb(path).Value("SELECT count(*) FROM t_profile_data"), "0");
  EXPECT_EQ(RawDb(path).Value("SELECT count(*) FROM t_configdata"), "0");

  // The next load, once the fault is gone, makes them all.
  ASSERT_EQ(RawDb(path).Exec("DROP TRIGGER fail_here"), 0);
  LoadProfileList(db, DeviceFamily::kMouse, language::kEnglish, EnglishWord, &list, &wakeup);
  EXPECT_EQ(list.entries.size(), 3u);
  // Three profiles with 55 settings each make 165 rows; leftovers of the failed load would raise
  // the count.
  EXPECT_EQ(RawDb(path).Value("SELECT count(*) FROM t_configdata"), "165");
}

TEST_F(WholeChangeTest, DefaultProfilesAreNeverAddedTwice) {
  ASSERT_TRUE(db.AddDefaultProfiles({L"Profile 1", L"Profile 2", L"Profile 3"}, 3));
  // The second call must be refused as a whole: 3 profiles remain, not 6.
  EXPECT_FALSE(db.AddDefaultProfiles({L"Profile 1", L"Profile 2", L"Profile 3"}, 3));
  EXPECT_EQ(RawDb(path).Value("SELECT count(*) FROM t_profile_data"), "3");
}

TEST_F(WholeChangeTest, DeletingAMacroFreesEveryButtonAndKeyThatNamedIt) {
  ASSERT_NO_FATAL_FAILURE(Populate(db));
  // Adds a second mouse button to the button and the key from Populate, so a delete that frees
  // only one row per table would be noticed.
  ASSERT_GT(db.SaveMouseKey({0, 2, 0, 209, 0, L"", 3, 1, 0, 0, L"Copy"}), 0);
  ASSERT_TRUE(db.DeleteMacro(1));
  RawDb raw(path);
  for (const char* table : {"t_mousekey_macro_data", "t_key_macro_data"}) {
    // The only macro is gone, so no row of type 3, the type that carries a macro number, may
    // remain.
    EXPECT_EQ(raw.Value(std::string("SELECT count(*) FROM ") + table + " WHERE macro_type = 3"), "0") << table;
  }
}

TEST_F(WholeChangeTest, OpeningGivesEveryProfileTheSettingsRowsItLacks) {
  ASSERT_NO_FATAL_FAILURE(Populate(db));
  ASSERT_TRUE(db.SetConfigValue(1, L"dpi_index", L"5"));
  const int bare = db.AddProfile(L"Profile 4", L"");
  // The missing rows are filled in by opening, so the database is closed, damaged through a raw
  // connection and opened again. The inner scope ends that connection before the reopening.
  db.Close();
  {
    RawDb raw(path);
    ASSERT_EQ(raw.Exec("DELETE FROM t_configdata WHERE profile = 1 AND key IN ('report_rate', 'dpi_group7_rgb')"), 0);
    // Text comparison removes the keys that sort after "e": "report_rate" goes, while "dpi_index"
    // stays. Profile 2 thus lacks many rows and profile 1 just two.
    ASSERT_EQ(raw.Exec("DELETE FROM t_configdata WHERE profile = 2 AND key > 'e'"), 0);
  }

  ASSERT_TRUE(db.OpenForProduct(folder, kStem));
  RawDb raw(path);
  for (int profile : {1, 2, 3, bare}) {
    EXPECT_EQ(raw.Value("SELECT count(DISTINCT key) FROM t_configdata WHERE profile = " + std::to_string(profile)),
              "55")
        << profile;
  }
  // Four profiles times 55 keys. The distinct counts above would not notice a key added twice, but
  // this total would exceed 220.
  EXPECT_EQ(raw.Value("SELECT count(*) FROM t_configdata"), "220");
  std::wstring value;
  EXPECT_TRUE(db.GetConfigValue(1, L"dpi_index", &value));
  EXPECT_EQ(value, L"5") << "a row that was there keeps its value";
  EXPECT_TRUE(db.GetConfigValue(1, L"dpi_group7_rgb", &value));
  // This row was deleted above, so its value can only come from the filling in on opening.
  EXPECT_EQ(value, L"16711935");
  EXPECT_TRUE(db.GetConfigValue(bare, L"report_rate", &value));
  EXPECT_EQ(value, L"0");
}

}  // namespace
}  // namespace storagetest
