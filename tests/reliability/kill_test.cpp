// Ends a process that writes settings at random moments, many times: after
// each end the database opens sound, every write that had returned is
// there, and a write cut short is either whole or absent.
#include <gtest/gtest.h>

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
#include "tests/reliability/killable_process.h"
#include "tests/support/test_paths.h"

namespace {

constexpr wchar_t kStem[] = L"Tolvarin R480 Gaming Mouse_V2";
#ifdef _WIN32
constexpr int kKills = 30;  // each start of a process costs Wine about a second
#else
constexpr int kKills = 100;
#endif

// A setting as the test expects it: the value, or one of two when the write
// in flight at the kill may or may not have reached the file.
using Key = std::pair<int, std::string>;  // profile, key ("" for the active profile)

struct Expectation {
  std::map<Key, std::string> values;
  std::optional<std::pair<Key, std::string>> in_flight;
};

// Applies the notes of one run: finished writes are certain, a begun one is
// in flight.
void ApplyNotes(const std::string& path, Expectation* expected, int* finished) {
  std::ifstream notes(path);
  std::string line;
  std::optional<std::pair<Key, std::string>> begun;
  while (std::getline(notes, line)) {
    std::istringstream words(line);
    std::string mark, kind;
    words >> mark;
    if (mark == "D" && begun) {
      expected->values[begun->first] = begun->second;
      begun.reset();
      ++*finished;
    } else if (mark == "B" && (words >> kind)) {
      int profile = 0;
      words >> profile;
      if (kind == "A") {
        begun = std::make_pair(Key{0, ""}, std::to_string(profile));
      } else {
        std::string key, value;
        words >> key >> value;
        begun = std::make_pair(Key{profile, key}, value);
      }
    }
  }
  expected->in_flight = begun;
}

std::string Stored(ConfigDatabase& db, const Key& key) {
  if (key.second.empty()) return std::to_string(db.GetActiveProfile());
  std::wstring value;
  db.GetConfigValue(key.first, WideFromUtf8(key.second), &value);
  return Utf8FromWide(value);
}

TEST(KillTest, EveryReturnedWriteSurvivesTheKill) {
  const std::string folder = testpaths::TempFolder("kill-test");
  const std::wstring data = WideFromUtf8(folder) + kPathSeparator;
  std::filesystem::create_directories(std::filesystem::path(folder) / "db");
  Expectation expected;
  {
    ConfigDatabase db(DatabaseKind::kConfiguration);
    ASSERT_TRUE(db.OpenForProduct(data, kStem));
    for (int profile = 1; profile <= 3; ++profile) {
      db.AddProfile(L"Profile " + std::to_wstring(profile), L"");
      db.WriteDefaultConfig(profile);
    }
    db.SetActiveProfile(1);
  }
  std::mt19937 random(20261215);
  int finished = 0;
  for (int kill = 0; kill < kKills; ++kill) {
    SCOPED_TRACE("kill " + std::to_string(kill));
    const std::string notes = (std::filesystem::path(folder) / ("notes-" + std::to_string(kill) + ".txt")).string();
    KillableProcess writer(testpaths::BinPath("reliability_settings_writer"),
                           {Utf8FromWide(data), std::to_string(kill), notes});
    ASSERT_TRUE(writer.started());
    // Killed while writing, not while starting.
    for (int waited = 0; waited < 10000 && !std::filesystem::exists(notes); waited += 5) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10 + random() % 200));
    writer.Kill();
    ApplyNotes(notes, &expected, &finished);

    ConfigDatabase db(DatabaseKind::kConfiguration);
    ASSERT_TRUE(db.OpenForProduct(data, kStem));
    ASSERT_TRUE(DamagedFileName(WideFromUtf8(db.Path())) == WideFromUtf8(db.Path()) + L".damaged-1")
        << "the file was never set aside as damaged";
    for (const auto& [key, value] : expected.values) {
      const std::string stored = Stored(db, key);
      const bool cut_short = expected.in_flight && expected.in_flight->first == key &&
                             expected.in_flight->second == stored;
      EXPECT_TRUE(stored == value || cut_short) << key.first << " " << key.second << ": " << stored << " != " << value;
    }
    // What the file holds now is what the next run builds on.
    if (expected.in_flight) expected.values[expected.in_flight->first] = Stored(db, expected.in_flight->first);
  }
  std::printf("%d kills, %d returned writes checked\n", kKills, finished);
  EXPECT_GT(finished, kKills) << "the writer got to write between kills";
}

}  // namespace
