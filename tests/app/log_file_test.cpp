// The program's log on real files: what a line holds, how the file turns
// over near its limit keeping two files, and lines from two threads.
#include "base/log_file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/test_paths.h"

namespace {

namespace fs = std::filesystem;

// Binary mode keeps a carriage return in the returned line, so a log that ended its lines with
// "\r\n" would fail the comparisons. A file that cannot be opened gives an empty list.
std::vector<std::string> Lines(const fs::path& path) {
  std::vector<std::string> lines;
  std::ifstream file(path, std::ios::binary);
  for (std::string line; std::getline(file, line);) lines.push_back(line);
  return lines;
}

// += appends to the path without a separator, so periconf.log becomes periconf.log.1 in the same
// folder.
fs::path Older(fs::path path) { return path += ".1"; }

TEST(LogFileTest, ALineIsTheTimeAndTheTextOnOneLine) {
  const fs::path path = fs::path(testpaths::TempFolder("log-line")) / "periconf.log";
  // The clock is handed in, so the time is fixed and whole lines can be compared.
  LogFile log(kLogLimitBytes, [] { return std::string("2026-01-02 03:04:05"); });
  EXPECT_FALSE(log.Write("before the log is opened"));
  log.Open(path);
  EXPECT_TRUE(log.Write("task 16 failed: command 0xF8"));
  // The carriage return and the line feed each become one space, hence the two spaces in the
  // expected line.
  EXPECT_TRUE(log.Write("a system text\r\nover two lines"));
  EXPECT_EQ(Lines(path), (std::vector<std::string>{"2026-01-02 03:04:05 task 16 failed: command 0xF8",
                                                   "2026-01-02 03:04:05 a system text  over two lines"}));
}

TEST(LogFileTest, PastItsLimitTheFileTurnsOverAndTwoAreKept) {
  const fs::path path = fs::path(testpaths::TempFolder("log-rotation")) / "periconf.log";
  // Each line is 10 bytes: "T line N\n" with a one-character time.
  LogFile log(30, [] { return std::string("T"); });
  log.Open(path);
  // Three lines make exactly 30 bytes. Reaching the limit does not turn the file over; only a line
  // that would pass it does.
  for (int i = 0; i < 3; ++i) log.Write("line " + std::to_string(i) + " ");
  EXPECT_EQ(Lines(path).size(), 3u);
  EXPECT_FALSE(fs::exists(Older(path)));

  // With this line the file would hold 40 bytes, so the full file moves to the .1 name first and
  // the line opens a new one.
  log.Write("line 3 ");
  EXPECT_EQ(Lines(path), std::vector<std::string>{"T line 3 "});
  EXPECT_EQ(Lines(Older(path)), (std::vector<std::string>{"T line 0 ", "T line 1 ", "T line 2 "}));

  for (int i = 4; i < 7; ++i) log.Write("line " + std::to_string(i) + " ");
  EXPECT_EQ(Lines(path), std::vector<std::string>{"T line 6 "});
  EXPECT_EQ(Lines(Older(path)), (std::vector<std::string>{"T line 3 ", "T line 4 ", "T line 5 "}));
  EXPECT_FALSE(fs::exists(Older(Older(path))));
}

TEST(LogFileTest, LinesOfTwoThreadsStayWhole) {
  const fs::path path = fs::path(testpaths::TempFolder("log-threads")) / "periconf.log";
  LogFile log(kLogLimitBytes, [] { return std::string("T"); });
  log.Open(path);
  constexpr int kLines = 500;
  const std::string worker(40, 'w');
  const std::string window(40, 'u');
  std::thread other([&] {
    for (int i = 0; i < kLines; ++i) log.Write(worker);
  });
  for (int i = 0; i < kLines; ++i) log.Write(window);
  other.join();
  const std::vector<std::string> lines = Lines(path);
  // Each line takes 43 bytes with its line feed, 43000 in all. The count holds only while
  // kLogLimitBytes is at least that, since a turn-over would move lines out of this file.
  ASSERT_EQ(lines.size(), 2u * kLines);
  for (const std::string& line : lines) EXPECT_TRUE(line == "T " + worker || line == "T " + window) << line;
}

}  // namespace
