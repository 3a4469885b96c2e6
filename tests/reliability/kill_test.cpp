// Ends a process that changes the database at random moments, many times.
// After each end, read by plain SQLite before the program's own opening
// could mend anything, the file keeps its rules: every profile has all its
// settings rows, exactly one profile is active, no button or key names a
// macro that is gone, no event outlives its macro. Then the database opens
// sound, every change that had returned is there, and one cut short is
// either whole or absent. Every tenth run starts from no file at all, as a
// first start does.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <utility>

#include "base/utf8_text.h"
#include "periconf/storage/config_database.h"
#include "periconf/storage/db_file.h"
#include "periconf/storage/schema.h"
#include "tests/reliability/killable_process.h"
#include "tests/support/test_paths.h"

namespace {

constexpr wchar_t kStem[] = L"Tolvarin R480 Gaming Mouse_V2";
#ifdef _WIN32
constexpr int kKills = 30;  // each start of a process costs Wine about a second
#else
constexpr int kKills = 120;
#endif
constexpr int kFirstStartEvery = 10;

// A setting as the test expects it ("" for the active profile).
using Key = std::pair<int, std::string>;  // profile, key

struct Expectation {
  std::map<Key, std::string> values;
  // The change begun and not seen to return: "C", "A", "R", "L" or another kind.
  std::string in_flight_kind;
  std::optional<std::pair<Key, std::string>> in_flight_value;  // for C and A
  bool loaded = false;  // the profile list was loaded in this run
};

std::string DefaultOf(const Key& key) {
  if (key.second.empty()) return "1";  // the first profile is active
  for (const DefaultSetting& row : DefaultSettings()) {
    if (key.second == row.key) return row.value;
  }
  return "";
}

// Applies the notes of one run: returned changes are certain, a begun one
// is in flight.
void ApplyNotes(const std::string& path, Expectation* expected, int* finished) {
  std::ifstream notes(path);
  std::string line;
  std::string begun;
  std::optional<std::pair<Key, std::string>> value;
  while (std::getline(notes, line)) {
    std::istringstream words(line);
    std::string mark;
    words >> mark;
    if (mark == "D" && !begun.empty()) {
      if (value) expected->values[value->first] = value->second;
      if (begun == "R") {
        for (auto& [key, stored] : expected->values) stored = DefaultOf(key);
      }
      if (begun == "L") expected->loaded = true;
      begun.clear();
      value.reset();
      ++*finished;
    } else if (mark == "B" && (words >> begun)) {
      int profile = 0;
      std::string key, text;
      if (begun == "A" && (words >> profile)) value = std::make_pair(Key{0, ""}, std::to_string(profile));
      if (begun == "C" && (words >> profile >> key >> text)) value = std::make_pair(Key{profile, key}, text);
    }
  }
  expected->in_flight_kind = begun;
  expected->in_flight_value = value;
}

// The file's rules, read without our code in between; what is broken, or
// empty.
std::string BrokenRule(const std::string& path, bool may_have_no_profiles) {
  sqlite3* raw = nullptr;
  if (sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
    sqlite3_close(raw);
    return "the file does not open";
  }
  auto count = [raw](const std::string& sql) {
    sqlite3_stmt* statement = nullptr;
    int value = -1;
    if (sqlite3_prepare_v2(raw, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW) {
      value = sqlite3_column_int(statement, 0);
    }
    sqlite3_finalize(statement);
    return value;
  };
  const std::string settings = std::to_string(DefaultSettings().size());
  const std::pair<const char*, std::string> kRules[] = {
      {"a profile lacks settings rows",
       "SELECT count(*) FROM t_profile_data p WHERE (SELECT count(DISTINCT key) FROM t_configdata c "
       "WHERE c.profile = p.profile) <> " + settings},
      {"a button names a macro that is gone",
       "SELECT count(*) FROM t_mousekey_macro_data k WHERE macro_type = 3 AND "
       "NOT EXISTS (SELECT 1 FROM t_macro_data m WHERE m.macro_id = k.macro_value)"},
      {"a key names a macro that is gone",
       "SELECT count(*) FROM t_key_macro_data k WHERE macro_type = 3 AND "
       "NOT EXISTS (SELECT 1 FROM t_macro_data m WHERE m.macro_id = k.macro_value)"},
      {"events outlive their macro",
       "SELECT count(*) FROM t_macrorecord r WHERE NOT EXISTS (SELECT 1 FROM t_macro_data m "
       "WHERE m.macro_id = r.macro_id)"},
  };
  std::string broken;
  for (const auto& [rule, sql] : kRules) {
    if (count(sql) != 0) broken += std::string(rule) + "; ";
  }
  const int profiles = count("SELECT count(*) FROM t_profile_data");
  const int active = count("SELECT count(*) FROM t_profile_data WHERE status = 1");
  if (profiles == 0 && !may_have_no_profiles) broken += "no profile at all; ";
  if (profiles > 0 && active != 1) broken += std::to_string(active) + " profiles active; ";
  sqlite3_close(raw);
  return broken;
}

std::string Stored(ConfigDatabase& db, const Key& key) {
  if (key.second.empty()) return std::to_string(db.GetActiveProfile());
  std::wstring value;
  db.GetConfigValue(key.first, WideFromUtf8(key.second), &value);
  return Utf8FromWide(value);
}

// Every returned change is there; the one in flight is whole or absent.
void ExpectValues(ConfigDatabase& db, const Expectation& expected) {
  bool all_old = true;
  bool all_default = true;
  for (const auto& [key, value] : expected.values) {
    const std::string stored = Stored(db, key);
    all_old = all_old && stored == value;
    all_default = all_default && stored == DefaultOf(key);
    const bool cut_short = expected.in_flight_value && expected.in_flight_value->first == key &&
                           expected.in_flight_value->second == stored;
    if (expected.in_flight_kind != "R") {
      EXPECT_TRUE(stored == value || cut_short) << key.first << " " << key.second << ": " << stored << " != " << value;
    }
  }
  if (expected.in_flight_kind == "R") EXPECT_TRUE(all_old || all_default) << "a factory reset left half done";
}

void RemoveDatabase(const std::wstring& path) {
  std::error_code ignored;
  std::filesystem::remove(NativePath(path), ignored);
  std::filesystem::remove(NativePath(path + L"-journal"), ignored);
}

TEST(KillTest, EveryReturnedChangeSurvivesAndTheFileKeepsItsRules) {
  const std::string folder = testpaths::TempFolder("kill-test");
  const std::wstring data = WideFromUtf8(folder) + kPathSeparator;
  std::filesystem::create_directories(std::filesystem::path(folder) / "db");
  const std::wstring path = data + L"db" + kPathSeparator + kStem + L"_data_v6.db";
  Expectation expected;
  std::mt19937 random(20261215);
  int finished = 0;
  int first_starts = 0;
  for (int kill = 0; kill < kKills; ++kill) {
    SCOPED_TRACE("kill " + std::to_string(kill));
    const bool first_start = kill % kFirstStartEvery == 0;
    if (first_start) {
      RemoveDatabase(path);
      expected = Expectation();
      ++first_starts;
    }
    const std::string notes = (std::filesystem::path(folder) / ("notes-" + std::to_string(kill) + ".txt")).string();
    KillableProcess writer(testpaths::BinPath("reliability_settings_writer"),
                           {Utf8FromWide(data), std::to_string(kill), notes});
    ASSERT_TRUE(writer.started());
    // Killed while writing, not while starting; a first start early, while
    // it makes the default profiles.
    for (int waited = 0; waited < 10000 && !std::filesystem::exists(notes); waited += 5) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(first_start ? random() % 10 : 10 + random() % 200));
    writer.Kill();
    expected.loaded = false;
    ApplyNotes(notes, &expected, &finished);

    const std::string broken = BrokenRule(Utf8FromWide(path), first_start && !expected.loaded);
    EXPECT_EQ(broken, "") << "after the kill, before any repair";

    ConfigDatabase db(DatabaseKind::kConfiguration);
    ASSERT_TRUE(db.OpenForProduct(data, kStem));
    ASSERT_TRUE(DamagedFileName(path) == path + L".damaged-1") << "the file was never set aside as damaged";
    ExpectValues(db, expected);
    // What the file holds now is what the next run builds on.
    for (auto& [key, value] : expected.values) value = Stored(db, key);
    if (expected.in_flight_value) {
      expected.values[expected.in_flight_value->first] = Stored(db, expected.in_flight_value->first);
    }
  }
  std::printf("%d kills (%d from no file), %d returned changes checked\n", kKills, first_starts, finished);
  EXPECT_GT(finished, kKills) << "the writer got to write between kills";
}

}  // namespace
