// Taking the program out of real zip archives (written by make_archive.py
// at build time): only that one entry is ever written, whole, and
// archives built to fill the disk are refused before they can.
#include "periconf/update/archive_extract.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "tests/support/test_paths.h"

namespace fs = std::filesystem;

namespace {

constexpr char kProgram[] = "Mouse-Software-1.0.1.exe";

fs::path Fixture(const std::string& name) { return testpaths::BinPath("../test_fixtures/update/" + name); }

std::string Read(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Every file and folder below `folder`, as paths relative to it.
std::vector<std::string> Contents(const fs::path& folder) {
  std::vector<std::string> found;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    found.push_back(fs::relative(entry.path(), folder).generic_string());
  }
  std::sort(found.begin(), found.end());
  return found;
}

class ExtractEntryTest : public ::testing::Test {
 protected:
  // The program is written into "run"; nothing else may appear anywhere.
  fs::path root = testpaths::TempFolder("extract_entry");
  fs::path run = (fs::create_directories(root / "run"), root / "run");
  fs::path program = run / kProgram;
};

}  // namespace

TEST_F(ExtractEntryTest, OnlyTheNamedEntryIsWritten) {
  // Beside the program: a DLL, text files, a folder.
  ASSERT_TRUE(ExtractEntry(Fixture("plain.zip"), kProgram, program));
  EXPECT_EQ(Contents(root), (std::vector<std::string>{"run", std::string("run/") + kProgram}));
  EXPECT_EQ(Read(program), "program");
}

TEST_F(ExtractEntryTest, RefusedArchivesLeaveNothing) {
  struct Case {
    const char* archive;
    const char* why;
  };
  const Case cases[] = {
      {"nested.zip", "the name only in a folder, or leading outside"},
      {"twice.zip", "two entries of the name"},
      {"crowd.zip", "65 entries"},
      {"damaged.zip", "checksum fails"},
      {"short.zip", "data ends before its stated size"},
      {"truncated.zip", "no central directory"},
      {"missing.zip", "no archive"},
      {"bomb.zip", "300 MiB stated"},
      {"bomb-ratio.zip", "100 MiB of zeros at 1000:1"},
      {"bomb-understated.zip", "100 MiB of zeros stated as 4 KiB"},
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(ExtractEntry(Fixture(c.archive), kProgram, program)) << c.archive << ": " << c.why;
    EXPECT_EQ(Contents(root), std::vector<std::string>{"run"}) << c.archive;
  }
}

TEST_F(ExtractEntryTest, EntryNamesWindowsWouldTakeOtherwiseAreNeverLookedFor) {
  for (const char* name : {"../Mouse-Software-1.0.1.exe", "sub/Mouse-Software-1.0.1.exe", "CON.exe", "a.exe."}) {
    EXPECT_FALSE(ExtractEntry(Fixture("nested.zip"), name, run / "x")) << name;
  }
  EXPECT_EQ(Contents(root), std::vector<std::string>{"run"});
}

TEST_F(ExtractEntryTest, LimitsHoldAtTheirEdges) {
  // plain.zip's program entry is 7 bytes; crowd.zip has 65 entries.
  ArchiveLimits limits;
  limits.max_entry_size = 6;
  EXPECT_FALSE(ExtractEntry(Fixture("plain.zip"), kProgram, program, limits));
  limits.max_entry_size = 7;
  EXPECT_TRUE(ExtractEntry(Fixture("plain.zip"), kProgram, program, limits));
  fs::remove(program);
  limits.max_entries = 65;
  EXPECT_TRUE(ExtractEntry(Fixture("crowd.zip"), kProgram, program, limits));
  fs::remove(program);
  // 100 MiB of zeros pass once the ratio is allowed.
  limits = ArchiveLimits();
  limits.max_ratio = 2000;
  ASSERT_TRUE(ExtractEntry(Fixture("bomb-ratio.zip"), kProgram, program, limits));
  EXPECT_EQ(fs::file_size(program), 100u << 20);
}
