// Extraction of real zip archives (written by make_archive.py at build
// time): what lands in the folder, and what never lands anywhere.
#include "periconf/update/archive_extract.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "tests/support/test_paths.h"

namespace fs = std::filesystem;

namespace {

fs::path Fixture(const std::string& name) { return testpaths::BinPath("../test_fixtures/update/" + name); }

std::string Read(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Every file below `folder`, as paths relative to it.
std::vector<std::string> Files(const fs::path& folder) {
  std::vector<std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (entry.is_regular_file()) files.push_back(fs::relative(entry.path(), folder).generic_string());
  }
  std::sort(files.begin(), files.end());
  return files;
}

class ExtractArchiveTest : public ::testing::Test {
 protected:
  // The archives are extracted into "base"; its siblings must stay empty.
  fs::path root = testpaths::TempFolder("extract_archive");
  fs::path base = root / "base";
};

}  // namespace

TEST_F(ExtractArchiveTest, WritesEveryEntryWithItsFolders) {
  ASSERT_TRUE(ExtractArchive(Fixture("plain.zip"), base));
  EXPECT_EQ(Files(base), (std::vector<std::string>{"Mouse-Software-1.0.1.exe", "docs/read me.txt"}));
  EXPECT_EQ(Read(base / "docs" / "read me.txt"), "hello");
  EXPECT_TRUE(fs::is_directory(base / "empty"));
}

TEST_F(ExtractArchiveTest, EntriesLeadingOutsideAreNeverWritten) {
  ASSERT_TRUE(ExtractArchive(Fixture("slip.zip"), base));
  EXPECT_EQ(Files(root), (std::vector<std::string>{"base/inside.txt"}));
}

TEST_F(ExtractArchiveTest, AnEntryThatCannotBeReadWholeLeavesNothingAndTheOthersGo) {
  // A changed byte fails the checksum; data ending before the size its
  // headers state is never checked against its checksum at all.
  for (const char* archive : {"damaged.zip", "short.zip"}) {
    SCOPED_TRACE(archive);
    ASSERT_TRUE(ExtractArchive(Fixture(archive), base));
    EXPECT_EQ(Files(base), (std::vector<std::string>{"after.txt", "before.txt"}));
    fs::remove_all(base);
  }
}

TEST_F(ExtractArchiveTest, ATruncatedOrMissingArchiveCannotBeOpened) {
  EXPECT_FALSE(ExtractArchive(Fixture("truncated.zip"), base));
  EXPECT_FALSE(ExtractArchive(Fixture("missing.zip"), base));
  EXPECT_FALSE(fs::exists(base));
}
