// Stored-configuration timings on a real database file:
//   1. everything the full page refresh (worker task 5) reads for one
//      profile: macro page, profile list, button page, lighting page, DPI
//      page and music page;
//   2. creating a profile with its default settings rows;
//   3. the first start: the three default profiles.
// Usage: storage_bench [rounds]   (default 200)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "periconf/product/language_ids.h"
#include "periconf/storage/config_database.h"
#include "periconf/storage/db_file.h"
#include "periconf/storage/profiles.h"
#include "base/utf8_text.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr wchar_t kStem[] = L"Tolvarin R480 Gaming Mouse_V2";

// Windows paths are wide already; elsewhere the path's bytes are read as UTF-8. The result ends in
// a separator, so a name can be appended directly.
std::wstring WideFolder(const std::filesystem::path& path) {
#ifdef _WIN32
  return path.wstring() + kPathSeparator;
#else
  return WideFromUtf8(path.string()) + kPathSeparator;
#endif
}

// Deletes what an earlier run left, because the first-start figure is meaningful only if no
// database exists yet. A folder that is not there is no error for remove_all.
std::wstring FreshFolder(const char* name) {
  std::filesystem::path folder = std::filesystem::temp_directory_path() / "periconf-bench" / name;
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder / "db");
  return WideFolder(folder);
}

// Gives LoadProfileList a fixed word for any text number, which keeps language lookup out of the
// timings.
std::wstring ProfileWord(int) { return L"Profile"; }

// What a user who has used the program for a while has stored.
void AddUserData(ConfigDatabase& db) {
  // Ten macros with 40 events each make 400 event rows; each macro's events are handed over in one
  // call, under the id AddMacro returned.
  for (int m = 1; m <= 10; ++m) {
    int id = db.AddMacro(L"Macro " + std::to_wstring(m));
    std::vector<MacroEventRecord> events;
    for (int e = 0; e < 40; ++e) events.push_back({0, id, 2 + e % 2, e, L"Key A", 65, 20});
    db.AddMacroEvents(events);
  }
  // Expects the default profiles to be there as 1, 2 and 3, so this must run after the first
  // LoadProfileList.
  for (int profile = 1; profile <= 3; ++profile) {
    for (int key = 208; key <= 214; ++key) {
      // Keys 208 to 214 get the values 4 to 10 from 4 + key - 208.
      db.SaveMouseKey({0, profile, 0, key, 0, L"", 2, 0, 4 + key - 208, 0, L"Key"});
    }
    for (int mode = 1; mode <= 10; ++mode) {
      db.AddLight({0, profile, L"90" + std::to_wstring(mode), mode, 3, 2, 0, 0, 0, 0xFFFFFF, 0x27, 0, 0});
    }
    db.AddMusicLayer(profile, L"Music");
  }
  db.SetActiveLight(1, 4);
}

// The reads of one full page refresh for `profile`, in task 5's order.
void ReadAllPages(ConfigDatabase& db, int profile) {
  std::vector<MacroRecord> macros;
  db.ListMacros(&macros);
  MacroRecord macro;
  // front() needs at least one macro, so AddUserData has to run before this function. The results
  // of these reads are thrown away; what counts is their time.
  db.GetMacro(macros.front().macro_id, &macro);
  std::vector<MacroEventRecord> events;
  db.ListMacroEvents(macros.front().macro_id, &events);

  ProfileList list;
  int wakeup = 0;
  LoadProfileList(db, DeviceFamily::kMouse, language::kEnglish, ProfileWord, &list, &wakeup);
  std::vector<KeyAssignmentRecord> buttons;
  db.ListMouseKeys(profile, &buttons);

  std::wstring value;
  db.CountLights(profile);
  std::vector<LightRecord> lights;
  db.ListLights(profile, &lights);
  LightRecord light;
  // Two reads in one line: the active mode is looked up first, then that mode's row.
  db.GetLight(profile, db.GetActiveLightMode(profile), &light);
  // Six separate lookups, from lightmode5_area0_rgb to lightmode5_area5_rgb. With the DPI and
  // other settings below, one refresh makes 23 single-value lookups.
  for (int area = 0; area < 6; ++area) {
    db.GetConfigValue(profile, L"lightmode5_area" + std::to_wstring(area) + L"_rgb", &value);
  }

  db.GetConfigValue(profile, L"report_rate", &value);
  db.GetConfigValue(profile, L"antishake_time", &value);
  for (int stage = 0; stage < 7; ++stage) {
    db.GetConfigValue(profile, L"dpi_group" + std::to_wstring(stage) + L"_value", &value);
    db.GetConfigValue(profile, L"dpi_group" + std::to_wstring(stage) + L"_rgb", &value);
  }
  db.GetConfigValue(profile, L"dpi_index", &value);

  db.CountMusicLayers(profile);
  MusicLayerRecord layer;
  db.GetMusicLayer(profile, &layer);
}

struct Stats {
  double median;
  double worst;
};

// Sorts the times and takes the element at size / 2, which for 200 rounds is index 100, the upper
// of the two middle values. At least one round is required, since an empty list has no median or
// last element; both callers ensure it with std::max.
Stats Measure(int rounds, const std::function<void(int)>& run) {
  std::vector<double> ms;
  for (int i = 0; i < rounds; ++i) {
    auto start = Clock::now();
    run(i);
    ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
  }
  std::sort(ms.begin(), ms.end());
  return {ms[ms.size() / 2], ms.back()};
}

}  // namespace

int main(int argc, char** argv) {
  // An argument that is not a number becomes 0 in atoi and is raised to 1 round.
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 200;

  ConfigDatabase first(DatabaseKind::kConfiguration);
  std::wstring firstFolder = FreshFolder("first-start");
  // Started after FreshFolder, so clearing the old folder is not counted, while opening the
  // database is.
  auto start = Clock::now();
  first.OpenForProduct(firstFolder, kStem);
  ProfileList list;
  int wakeup = 0;
  LoadProfileList(first, DeviceFamily::kMouse, language::kEnglish, ProfileWord, &list, &wakeup);
  double firstStart = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  // Stops before any figure is printed, as the later steps work on profiles 1 to 3.
  if (list.entries.size() != 3) {
    std::fprintf(stderr, "storage_bench: the default profiles were not created\n");
    return 1;
  }
  AddUserData(first);

  // Cycles through profiles 1, 2, 3, 1 and so on.
  Stats pages = Measure(rounds, [&](int i) { ReadAllPages(first, 1 + i % 3); });
  // A tenth of the rounds, 20 by default and at least one. Each round leaves another profile in
  // the database, so this runs after the page reads, whose profile list would otherwise grow.
  Stats create = Measure(std::max(1, rounds / 10), [&](int) {
    int profile = first.AddProfile(L"Profile new", L"");
    first.WriteDefaultConfig(profile);
  });
  first.Close();

  std::printf("first start, open and three default profiles: %.2f ms\n", firstStart);
  std::printf("all pages of one profile (task 5 reads), %d rounds: median %.3f ms, worst %.3f ms\n", rounds,
              pages.median, pages.worst);
  std::printf("new profile with its default rows, %d rounds: median %.2f ms, worst %.2f ms\n",
              std::max(1, rounds / 10), create.median, create.worst);
  return 0;
}
