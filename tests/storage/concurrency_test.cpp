// The window thread and the worker use one database object at once.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <set>
#include <thread>

#include "tests/storage/storage_fixture.h"

namespace storagetest {
namespace {

constexpr int kRounds = 60;
constexpr int kEventsPerMacro = 12;

using ConcurrencyTest = DatabaseTest;

// Each insert must report the number of its own row, and a batch must not
// take in (or be broken by) the other thread's statements.
TEST_F(ConcurrencyTest, WindowThreadAndWorkerInterleaveSafely) {
  db.WriteDefaultConfig(1);
  std::vector<int> profileIds(kRounds);
  std::vector<int> macroIds(kRounds);
  std::vector<int> eventCounts(kRounds);

  std::thread window([&] {
    for (int i = 0; i < kRounds; ++i) {
      profileIds[i] = db.AddProfile(L"window " + std::to_wstring(i), L"");
      db.SetConfigValue(1, L"dpi_index", std::to_wstring(i));
      std::wstring value;
      db.GetConfigValue(1, L"report_rate", &value);
      db.SetActiveProfile(profileIds[i]);
    }
  });
  std::thread worker([&] {
    for (int i = 0; i < kRounds; ++i) {
      macroIds[i] = db.AddMacro(L"worker " + std::to_wstring(i));
      std::vector<MacroEventRecord> events;
      for (int e = 0; e < kEventsPerMacro; ++e) events.push_back({0, macroIds[i], 2, e, L"K", e, 10});
      db.AddMacroEvents(events);
      std::vector<MacroEventRecord> read;
      eventCounts[i] = db.ListMacroEvents(macroIds[i], &read);
      std::vector<ProfileRecord> profiles;
      db.ListProfiles(&profiles);
    }
  });
  window.join();
  worker.join();

  EXPECT_EQ(std::set<int>(profileIds.begin(), profileIds.end()).size(), static_cast<size_t>(kRounds));
  EXPECT_EQ(std::set<int>(macroIds.begin(), macroIds.end()).size(), static_cast<size_t>(kRounds));
  for (int i = 0; i < kRounds; ++i) {
    std::wstring name;
    ASSERT_TRUE(db.GetProfileName(profileIds[i], &name));
    EXPECT_EQ(name, L"window " + std::to_wstring(i));
    MacroRecord macro;
    ASSERT_TRUE(db.GetMacro(macroIds[i], &macro));
    EXPECT_EQ(macro.name, L"worker " + std::to_wstring(i));
    EXPECT_EQ(eventCounts[i], kEventsPerMacro);
  }
  std::wstring value;
  db.GetConfigValue(1, L"dpi_index", &value);
  EXPECT_EQ(value, std::to_wstring(kRounds - 1));
  EXPECT_EQ(db.GetActiveProfile(), profileIds.back());
  EXPECT_EQ(RawDb(path).Value("SELECT count(*) FROM t_macrorecord"), std::to_string(kRounds * kEventsPerMacro));
}

// Closing from one thread while the other keeps calling never crashes; the
// calls after the close fail quietly. The close waits until the reader has
// read, and the reader goes on until it sees the close.
TEST_F(ConcurrencyTest, CloseWhileTheOtherThreadReads) {
  db.WriteDefaultConfig(1);
  std::atomic<int> readsBeforeClose{0};
  std::atomic<bool> closed{false};
  bool readAfterClose = true;
  std::thread worker([&] {
    std::wstring value;
    while (!closed) {
      if (db.GetConfigValue(1, L"dpi_index", &value)) ++readsBeforeClose;
    }
    readAfterClose = db.GetConfigValue(1, L"dpi_index", &value);
  });
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (readsBeforeClose == 0 && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
  db.Close();
  closed = true;
  worker.join();
  EXPECT_GT(readsBeforeClose, 0);
  EXPECT_FALSE(readAfterClose);
  EXPECT_FALSE(db.IsOpened());
}

}  // namespace
}  // namespace storagetest
