// Where the private memory of the main window goes: the real window on its
// first page, the simulated mouse linked by receiver, left to settle; then
// the toolkit's own tally (decoded images, surfaces, font files) and
// SQLite's (the database), one figure line per part for scripts/bench, then
// "measure now" and a few seconds of life: the process's whole anonymous
// memory can only be read from outside (under Wine even a file this process
// opens is opened by the wineserver, so /proc/self is the server's). Asserts
// nothing about size.
#include <windows.h>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdio>

#include "lumo/core/render/memory_tally.h"
#include "tests/ui/main_window_fixture_win32.h"

namespace {

void PrintPart(const char* part, long long bytes) {
  std::printf("private memory: %s, MB\t%.1f\tMB\t-\t-\t-\t-\n", part, static_cast<double>(bytes) / (1024 * 1024));
}

class MemoryBreakdownBench : public MainWindowTest {};

TEST_F(MemoryBreakdownBench, WhereThePrivateMemoryGoes) {
  LinkByReceiver();
  ASSERT_TRUE(w.PumpUntilIdle());
  w.Pump(5000);

  const LumoMemoryTally tally = CurrentLumoMemoryTally();
  const long long database = sqlite3_memory_used();
  PrintPart("decoded images", tally.decoded_images);
  PrintPart("surfaces", tally.surfaces);
  PrintPart("font files", tally.font_files);
  PrintPart("database", database);
  std::printf("parts together, MB\t%.1f\n",
              static_cast<double>(tally.decoded_images + tally.surfaces + tally.font_files + database) / (1024 * 1024));
  std::printf("measure now\n");
  std::fflush(stdout);
  w.Pump(5000);
}

}  // namespace
