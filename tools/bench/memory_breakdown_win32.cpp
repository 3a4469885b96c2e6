// Where the private memory of the main window goes: the real window on its
// first page, the simulated mouse linked by receiver, left to settle; then
// the toolkit's own tally (decoded images, surfaces, font files), SQLite's
// (the database) and the rest of the process's anonymous memory, read from
// the kernel's view of this very process. Prints one figure line per part
// for scripts/bench; asserts nothing about size.
#include <windows.h>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "lumo/core/render/memory_tally.h"
#include "tests/ui/main_window_fixture_win32.h"

namespace {

// The process's anonymous memory in bytes: under Wine the Windows process is
// a Linux one, and Z: shows its /proc; 0 elsewhere.
long long AnonymousBytes() {
  std::ifstream rollup(L"Z:\\proc\\self\\smaps_rollup");
  std::string line;
  while (std::getline(rollup, line)) {
    if (line.rfind("Anonymous:", 0) != 0) continue;
    std::istringstream fields(line.substr(10));
    long long kb = 0;
    fields >> kb;
    return kb * 1024;
  }
  return 0;
}

void PrintPart(const char* part, long long bytes) {
  std::printf("private memory: %s, MB\t%.1f\tMB\t-\t-\t-\t-\n", part, static_cast<double>(bytes) / (1024 * 1024));
}

class MemoryBreakdownBench : public MainWindowTest {};

TEST_F(MemoryBreakdownBench, WhereThePrivateMemoryGoes) {
  LinkByReceiver();
  ASSERT_TRUE(w.PumpUntilIdle());
  w.Pump(5000);

  const long long total = AnonymousBytes();
  ASSERT_GT(total, 0) << "no /proc under Z:";
  const LumoMemoryTally tally = CurrentLumoMemoryTally();
  const long long database = sqlite3_memory_used();
  PrintPart("decoded images", tally.decoded_images);
  PrintPart("surfaces", tally.surfaces);
  PrintPart("font files", tally.font_files);
  PrintPart("database", database);
  PrintPart("rest of the process", total - tally.decoded_images - tally.surfaces - tally.font_files - database);
  std::fflush(stdout);
}

}  // namespace
