// Stored names of archive entries: which may be written, and where.
#include "periconf/update/zip_entry_name.h"

#include <gtest/gtest.h>

TEST(SafeEntryPath, NamesInsideTheFolderSplitIntoParts) {
  struct Case {
    const char* stored;
    std::vector<std::string> parts;
    bool folder;
  };
  const Case cases[] = {
      {"setup.exe", {"setup.exe"}, false},
      {"sub/dir/a.txt", {"sub", "dir", "a.txt"}, false},
      {"sub\\a.txt", {"sub", "a.txt"}, false},
      {"./a//b.txt", {"a", "b.txt"}, false},
      {"sub/", {"sub"}, true},
      {"a..b/..c", {"a..b", "..c"}, false},
  };
  for (const Case& c : cases) {
    EntryPath path;
    ASSERT_TRUE(SafeEntryPath(c.stored, &path)) << c.stored;
    EXPECT_EQ(path.parts, c.parts) << c.stored;
    EXPECT_EQ(path.folder, c.folder) << c.stored;
  }
}

TEST(SafeEntryPath, NamesLeadingOutsideAreRefused) {
  for (const char* stored : {"", "../a.exe", "sub/../../a.exe", "a/..", "..\\a.exe", "/etc/a", "\\a.exe",
                             "C:a.exe", "C:\\a.exe", "a.exe:stream", "./", "a\x01.exe"}) {
    EntryPath path;
    EXPECT_FALSE(SafeEntryPath(stored, &path)) << stored;
  }
}
