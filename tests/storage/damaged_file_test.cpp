// Damaged, truncated and foreign files where the database should be: the
// program keeps running, the file is kept aside untouched, and what could
// still be read is carried into the fresh file.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "base/file_path.h"
#include "base/log_file.h"
#include "base/utf8_text.h"
#include "periconf/product/language_ids.h"
#include "periconf/storage/profiles.h"
#include "periconf/storage/schema.h"
#include "tests/storage/storage_fixture.h"

namespace storagetest {
namespace {

using Rows = std::vector<std::vector<std::string>>;

// Prepares a database or a junk file in a test's own folder, spoils it by editing its bytes or
// through raw SQL, and then opens it through ConfigDatabase. Populate writes the sample rows,
// Contents takes a snapshot of the tables before and after, and ExpectRowsFrom compares the two.
// Opening is what triggers the repair, so Reopen has to run before the aside copy or the fresh
// file is examined. The spoiled bytes stay in memory, which lets the aside copy be compared byte
// for byte.
constexpr int kMacros = 20;
constexpr int kEventsPerMacro = 100;
// SQLite's default page size. The cuts and overwrites are measured in it, so a database written
// with another page size would lose different rows than the tests expect.
constexpr size_t kPageSize = 4096;

const char* const kTables[] = {"t_configdata",  "t_profile_data", "t_mousekey_macro_data", "t_macro_data",
                               "t_macrorecord", "t_light_data",   "t_musiclayer_data"};

// Ignores the text number and answers with one word, which is enough for LoadProfileList to name
// the default profiles.
std::wstring EnglishWord(int) { return L"Profile"; }

// A well-used database: settings first, then many macro events, so the
// events fill the second half of the file.
void Populate(const std::wstring& folder) {
  ConfigDatabase db(DatabaseKind::kConfiguration);
  ASSERT_TRUE(db.OpenForProduct(folder, kStem));
  ProfileList list;
  int wakeup = 0;
  // On an empty database this creates three profiles and their settings. It has to come before the
  // rename below, which needs profile 2 to exist.
  LoadProfileList(db, DeviceFamily::kMouse, language::kEnglish, EnglishWord, &list, &wakeup);
  db.RenameProfile(2, L"配置方案 游戏");
  db.SaveMouseKey({0, 1, 0, 210, 0, L"", 5, 3, 0, 0, L"Middle"});
  db.AddLight({0, 1, L"901", 1, 3, 2, 0, 0, 0, 0xFFFFFF, 0x27, 0, 1});
  db.AddMusicLayer(1, L"Music");
  for (int m = 0; m < kMacros; ++m) {
    int id = db.AddMacro(L"Macro " + std::to_wstring(m + 1));
    std::vector<MacroEventRecord> events;
    // Consecutive events differ in several fields: the third alternates between 2 and 3, and the
    // last runs from 10 to 109. A row mixed up with its neighbour therefore fails the comparison.
    for (int e = 0; e < kEventsPerMacro; ++e) events.push_back({0, id, 2 + e % 2, e, L"Key Q", 81, 10 + e});
    db.AddMacroEvents(events);
  }
  db.DeleteMacro(kMacros);  // the numbers in use run past the rows left
}

// An unknown key yields a marker text instead of an empty string, so a setting that has no default
// fails the comparison with a readable message.
std::string DefaultValueOf(const std::string& key) {
  for (const DefaultSetting& row : DefaultSettings()) {
    if (key == row.key) return row.value;
  }
  return "(not a setting)";
}

// Sorting by the first column gives two snapshots the same row order, so they can be compared
// directly. ExpectRowsFrom also relies on that column being the row's key.
std::map<std::string, Rows> Contents(const std::wstring& path) {
  RawDb raw(path);
  std::map<std::string, Rows> contents;
  for (const char* table : kTables) contents[table] = raw.Rows(std::string("SELECT * FROM ") + table + " ORDER BY 1");
  return contents;
}

// Every row of `part` is a row of `whole`, unchanged.
void ExpectRowsFrom(const Rows& part, const Rows& whole, const char* table) {
  // Rows are matched by key and not by position, because rows missing from `part` would shift all
  // later positions. Missing rows are no failure here; a test that limits the loss has to check
  // the counts itself.
  std::map<std::string, std::vector<std::string>> byKey;
  for (const auto& row : whole) byKey[row[0]] = row;
  for (const auto& row : part) {
    auto found = byKey.find(row[0]);
    ASSERT_NE(found, byKey.end()) << table << " row " << row[0] << " was not there before";
    EXPECT_EQ(row, found->second) << table << " row " << row[0];
  }
}

class DamagedFileTest : public testing::Test {
 protected:
  void SetUp() override {
    const auto* info = testing::UnitTest::GetInstance()->current_test_info();
    // The test's name goes into the folder name, so tests do not find each other's files or aside
    // copies.
    folder = DataFolder(std::string("damaged-") + info->name());
    path = ConfigPath(folder);
    aside = path + L".damaged-1";
  }
  // Opens with a new object, as a new run of the program would, and checks
  // that the file then takes writes.
  bool Reopen() {
    ConfigDatabase db(DatabaseKind::kConfiguration);
    if (!db.OpenForProduct(folder, kStem)) return false;
    // The probe takes a profile number and gives up only its row. Tests that check the next number
    // must allow for one number per Reopen, while profile counts stay as they were.
    int probe = db.AddProfile(L"probe", L"");
    EXPECT_GT(probe, 0);
    EXPECT_TRUE(db.DeleteProfile(probe));
    return true;
  }
  // Opens a connection of its own for a single query and drops it at once, so no handle is left to
  // get in the way of a later open or file move.
  std::string RawDbValue(const std::string& sql) { return RawDb(path).Value(sql); }
  void ExpectFreshSoundFile() {
    EXPECT_EQ(RawDbValue("PRAGMA quick_check"), "ok");
    // Counts every schema entry, indexes included, so a missing index is noticed as well as a
    // missing table. SQLite creates sqlite_sequence by itself for AUTOINCREMENT tables, hence its
    // exclusion.
    EXPECT_EQ(RawDbValue("SELECT count(*) FROM sqlite_master WHERE name <> 'sqlite_sequence'"), "19");
  }

  std::wstring folder;
  std::wstring path;
  std::wstring aside;
};

TEST_F(DamagedFileTest, ForeignFileIsKeptAsideAndAFreshDatabaseStarts) {
  std::string foreign;
  while (foreign.size() < 3 * kPageSize) foreign += "[Settings]\r\nDpi=1600\r\nThis is not a database.\r\n";
  WriteBytes(path, foreign);

  EXPECT_TRUE(Reopen());
  // Compared inside EXPECT_TRUE so that a failure does not print the whole file into the test
  // output.
  EXPECT_TRUE(ReadBytes(aside) == foreign);
  ExpectFreshSoundFile();
  // Opening creates the tables but no default profiles; those come from LoadProfileList, which is
  // not called here.
  EXPECT_EQ(RawDbValue("SELECT count(*) FROM t_profile_data"), "0");
}

TEST_F(DamagedFileTest, TheRepairLeavesOneLineInTheLog) {
  WriteBytes(path, std::string(3 * kPageSize, 'x'));
  OpenProgramLog(folder);
  EXPECT_TRUE(Reopen());
  // The log object outlives this test, so it is pointed away from the folder before the file is
  // read.
  ProgramLog().Open({});

  std::ifstream log(NativePath(folder + L"periconf.log"), std::ios::binary);
  std::vector<std::string> lines;
  for (std::string line; std::getline(log, line);) lines.push_back(line);
  // std::getline adds no empty entry for a final line break, so a size of 1 means exactly one
  // logged line.
  ASSERT_EQ(lines.size(), 1u);
  const std::string aside_name = Utf8FromWide(NativePath(aside).filename().wstring());
  EXPECT_NE(lines[0].find("database damaged: set aside as " + aside_name + ", readable rows salvaged into a new file"),
            std::string::npos)
      << lines[0];
}

TEST_F(DamagedFileTest, HeaderOverwrittenKeepsTheFileAside) {
  Populate(folder);
  std::string bytes = ReadBytes(path);
  // The first 100 bytes are the SQLite file header. Without it the file is not recognised as a
  // database, although all pages behind it are intact, so only the aside copy and a sound new file
  // are checked.
  for (size_t i = 0; i < 100; ++i) bytes[i] = static_cast<char>(0xFF);
  WriteBytes(path, bytes);

  EXPECT_TRUE(Reopen());
  EXPECT_TRUE(ReadBytes(aside) == bytes);
  ExpectFreshSoundFile();
}

TEST_F(DamagedFileTest, FileCutShortGivesUpOnlyTheMissingPart) {
  Populate(folder);
  auto before = Contents(path);
  std::string bytes = ReadBytes(path);
  // Removes 9426 bytes: the last two pages and 1234 bytes of the one before. The file then also
  // ends in the middle of a page, which a cut of whole pages would not cover.
  bytes.resize(bytes.size() - 2 * kPageSize - 1234);
  WriteBytes(path, bytes);

  EXPECT_TRUE(Reopen());
  EXPECT_TRUE(ReadBytes(aside) == bytes);
  ExpectFreshSoundFile();
  auto after = Contents(path);
  for (const char* table : kTables) ExpectRowsFrom(after[table], before[table], table);
  // Settings and profiles were written before the events and lie in front of the cut, so they must
  // return complete and not merely unchanged.
  EXPECT_EQ(after["t_profile_data"], before["t_profile_data"]);
  EXPECT_EQ(after["t_configdata"], before["t_configdata"]);
  // The events filled the last pages: most are still there, not all.
  size_t events = after["t_macrorecord"].size();
  EXPECT_GT(events, before["t_macrorecord"].size() / 2);
  EXPECT_LT(events, before["t_macrorecord"].size());
}

TEST_F(DamagedFileTest, FileCutInHalfKeepsWhatTheFirstHalfHolds) {
  Populate(folder);
  auto before = Contents(path);
  std::string bytes = ReadBytes(path);
  bytes.resize(bytes.size() / 2 + 1234);
  WriteBytes(path, bytes);

  EXPECT_TRUE(Reopen());
  EXPECT_TRUE(ReadBytes(aside) == bytes);
  ExpectFreshSoundFile();
  auto after = Contents(path);
  // Settings rows the cut took come back with their defaults, after the
  // rows that were read.
  Rows& settings = after["t_configdata"];
  // Both snapshots are sorted by row number, so the first number above the old maximum starts the
  // block of restored rows. Everything from there to the end was added by the repair.
  const auto restored = std::find_if(settings.begin(), settings.end(), [&](const std::vector<std::string>& row) {
    return std::stoi(row[0]) > std::stoi(before["t_configdata"].back()[0]);
  });
  for (auto row = restored; row != settings.end(); ++row) {
    EXPECT_EQ((*row)[3], DefaultValueOf((*row)[2])) << "restored setting " << (*row)[2];
  }
  // The restored rows have new numbers that the old snapshot does not hold, so they are removed
  // before the check that every remaining row existed before.
  settings.erase(restored, settings.end());
  for (const char* table : kTables) ExpectRowsFrom(after[table], before[table], table);
  // Each profile that survived must have its full set of 55 settings, whether read or restored:
  // three profiles give 165 rows, two give 110.
  EXPECT_EQ(RawDbValue("SELECT count(*) FROM t_configdata"), std::to_string(55 * std::stoi(RawDbValue(
                                                                 "SELECT count(*) FROM t_profile_data"))));
}

TEST_F(DamagedFileTest, OneBrokenPageLosesOnlyItsOwnRows) {
  Populate(folder);
  auto before = Contents(path);
  std::string bytes = ReadBytes(path);
  size_t pages = bytes.size() / kPageSize;
  // Three quarters into the file lies among the macro events. With 40 pages this picks page index
  // 30, which starts at byte 122880.
  size_t broken = pages * 3 / 4;
  // The pattern starts with 0xA5, 0xA2 and so on. SQLite keeps a tree page's type in its first
  // byte, and 0xA5 is no valid type, so the page cannot pass for a readable one.
  for (size_t i = 0; i < kPageSize; ++i) bytes[broken * kPageSize + i] = static_cast<char>(0xA5 ^ (i * 7));
  WriteBytes(path, bytes);

  EXPECT_TRUE(Reopen());
  EXPECT_TRUE(ReadBytes(aside) == bytes);
  ExpectFreshSoundFile();
  auto after = Contents(path);
  for (const char* table : kTables) {
    ExpectRowsFrom(after[table], before[table], table);
    if (std::string(table) != "t_macrorecord") {
      EXPECT_EQ(after[table], before[table]) << table;
    }
  }
  // One page holds well under a hundred events.
  EXPECT_GE(after["t_macrorecord"].size() + 100, before["t_macrorecord"].size());
}

TEST_F(DamagedFileTest, NumbersInUseBeforeAreNotHandedOutAgain) {
  Populate(folder);
  std::string bytes = ReadBytes(path);
  bytes.resize(bytes.size() - 3 * kPageSize);
  WriteBytes(path, bytes);
  ASSERT_TRUE(Reopen());

  ConfigDatabase db(DatabaseKind::kConfiguration);
  ASSERT_TRUE(db.OpenForProduct(folder, kStem));
  // Macro 20 was deleted, so the highest row left is at most 19, yet the next number must be 21.
  // Continuing from the rows alone would hand out a used number again.
  EXPECT_EQ(db.AddMacro(L"new"), kMacros + 1);
  EXPECT_EQ(db.AddProfile(L"new", L""), 5);  // 4 went to the probe of Reopen
}

TEST_F(DamagedFileTest, ForeignDatabaseIsKeptAside) {
  // SQLite treats an empty file as a valid empty database, so the raw connection can create its
  // table in it.
  WriteBytes(path, "");
  {
    // The inner block closes this connection before the bytes are read, so the copy in memory is
    // the finished file.
    RawDb other(path);
    ASSERT_EQ(other.Exec("CREATE TABLE invoices (id INTEGER PRIMARY KEY, total REAL);"
                         "INSERT INTO invoices VALUES (1, 9.5);"),
              0);
  }
  std::string bytes = ReadBytes(path);
  EXPECT_TRUE(Reopen());
  EXPECT_TRUE(ReadBytes(aside) == bytes);
  ExpectFreshSoundFile();
  // This file is a readable database, but not ours. Its table must stay in the aside copy and not
  // be carried into the new file.
  EXPECT_EQ(RawDbValue("SELECT count(*) FROM sqlite_master WHERE name = 'invoices'"), "0");
}

TEST_F(DamagedFileTest, TableOfOurNameWithOtherColumnsIsRebuiltAroundIt) {
  Populate(folder);
  auto before = Contents(path);
  RawDb(path).Exec("DROP TABLE t_light_data; CREATE TABLE t_light_data (light_id INTEGER PRIMARY KEY, colour TEXT);"
                   "INSERT INTO t_light_data VALUES (7, 'red');");

  EXPECT_TRUE(Reopen());
  EXPECT_TRUE(FileExists(aside));
  ExpectFreshSoundFile();
  auto after = Contents(path);
  for (const char* table : {"t_configdata", "t_profile_data", "t_macro_data", "t_macrorecord"}) {
    EXPECT_EQ(after[table], before[table]) << table;
  }
  // Only the columns both layouts share travel.
  EXPECT_EQ(RawDbValue("SELECT light_id || ':' || ifnull(name, 'null') FROM t_light_data"), "7:null");
}

TEST_F(DamagedFileTest, RowNumbersPast32BitsAreCarriedOver) {
  Populate(folder);
  // The replaced light table is what forces the rebuild; the far row is only a passenger. Squeezed
  // into 32 bits, 5000000000 would become 705032704 and the lookup below would find nothing.
  RawDb(path).Exec("INSERT INTO t_macro_data(macro_id, name) VALUES (5000000000, 'far');"
                   "DROP TABLE t_light_data; CREATE TABLE t_light_data (light_id INTEGER PRIMARY KEY, colour TEXT);");

  EXPECT_TRUE(Reopen());
  EXPECT_TRUE(FileExists(aside));
  EXPECT_EQ(RawDbValue("SELECT name FROM t_macro_data WHERE macro_id = 5000000000"), "far");
  EXPECT_EQ(RawDbValue("SELECT count(*) FROM t_macro_data"), std::to_string(kMacros));  // 19 left, and the far one
}

// A journal beside a damaged file belongs to it: the two move aside
// together or not at all.
TEST_F(DamagedFileTest, JournalThatCannotMoveKeepsBothInPlace) {
  const std::string foreign(3 * kPageSize, 'z');
  // A leading zero byte: SQLite leaves such a journal alone.
  const std::string journal = std::string(512, '\0') + "pages of an unfinished write";
  WriteBytes(path, foreign);
  WriteBytes(path + L"-journal", journal);
  const std::wstring blocker = aside + L"-journal";
  // A directory with something in it takes the name the journal would move to, so that move has to
  // fail.
  std::filesystem::create_directories(NativePath(blocker + kPathSeparator + L"taken"));

  {
    ConfigDatabase db(DatabaseKind::kConfiguration);
    EXPECT_FALSE(db.OpenForProduct(folder, kStem));
  }
  EXPECT_TRUE(ReadBytes(path) == foreign);
  EXPECT_TRUE(ReadBytes(path + L"-journal") == journal);
  // The database file must not be left under the aside name once its journal could not follow.
  EXPECT_FALSE(FileExists(aside));

  std::filesystem::remove_all(NativePath(blocker));
  // With the blocker gone, the same open succeeds, and the pair gets the name that failed before,
  // not the next number.
  EXPECT_TRUE(Reopen());
  EXPECT_TRUE(ReadBytes(aside) == foreign);
  EXPECT_TRUE(ReadBytes(aside + L"-journal") == journal);
  EXPECT_FALSE(FileExists(path + L"-journal"));
  ExpectFreshSoundFile();
}

TEST_F(DamagedFileTest, EmptyFileOrMissingTablesAreCompletedInPlace) {
  WriteBytes(path, "");
  EXPECT_TRUE(Reopen());
  EXPECT_FALSE(FileExists(aside));
  ExpectFreshSoundFile();

  Populate(folder);
  auto before = Contents(path);
  // A missing table or index is no damage: both are created again in the same file, and the count
  // of 19 in ExpectFreshSoundFile proves it.
  RawDb(path).Exec("DROP TABLE t_musiclayer_data; DROP INDEX keyindex;");
  EXPECT_TRUE(Reopen());
  EXPECT_FALSE(FileExists(aside));
  ExpectFreshSoundFile();
  auto after = Contents(path);
  // The dropped table comes back without its old row, so it is left out on both sides before the
  // rest is compared.
  after.erase("t_musiclayer_data");
  before.erase("t_musiclayer_data");
  EXPECT_EQ(after, before);
}

TEST_F(DamagedFileTest, EachDamageGetsItsOwnAsideName) {
  WriteBytes(path, std::string(2 * kPageSize, 'x'));
  EXPECT_TRUE(Reopen());
  WriteBytes(path, std::string(2 * kPageSize, 'y'));
  EXPECT_TRUE(Reopen());
  EXPECT_TRUE(ReadBytes(aside) == std::string(2 * kPageSize, 'x'));
  // The second repair must take the next free number; reusing the first would overwrite the
  // earlier copy.
  EXPECT_TRUE(ReadBytes(path + L".damaged-2") == std::string(2 * kPageSize, 'y'));
}

TEST_F(DamagedFileTest, LockedFileIsLeftAloneUntilItCanBeRead) {
  Populate(folder);
  auto before = Contents(path);
  {
    RawDb holder(path);
    // The exclusive lock makes the open fail on a healthy file. A failed read must not be taken
    // for damage here, or good data would be moved aside.
    ASSERT_EQ(holder.Exec("BEGIN EXCLUSIVE"), 0);
    ConfigDatabase db(DatabaseKind::kConfiguration);
    EXPECT_FALSE(db.OpenForProduct(folder, kStem));
    EXPECT_FALSE(db.IsOpened());
    holder.Exec("ROLLBACK");
  }
  EXPECT_FALSE(FileExists(aside));
  EXPECT_TRUE(Reopen());
  EXPECT_EQ(Contents(path), before);
}

TEST_F(DamagedFileTest, DamagedLightFrameFileIsOnlyRead) {
  std::wstring file = folder + L"db" + kPathSeparator + L"lightlayer_v1.data";
  const std::string garbage(3 * kPageSize, '\x5A');
  WriteBytes(file, garbage);
  ConfigDatabase frames(DatabaseKind::kLightFrames);
  frames.OpenLightLayer(folder);
  // Starts with three entries so that the check below proves the list is emptied even when nothing
  // can be read.
  std::vector<LightFrameRecord> list(3);
  EXPECT_EQ(frames.ListLightFrames(1, &list), 0);
  EXPECT_TRUE(list.empty());
  frames.Close();
  EXPECT_TRUE(ReadBytes(file) == garbage);
  // Unlike the configuration file, this one is neither moved nor rewritten when it cannot be read.
  EXPECT_FALSE(FileExists(file + L".damaged-1"));
}

}  // namespace
}  // namespace storagetest
