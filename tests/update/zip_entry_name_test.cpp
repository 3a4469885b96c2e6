// Stored names of archive entries: which may become a file name.
#include "periconf/update/zip_entry_name.h"

#include <gtest/gtest.h>

TEST(IsSafeEntryName, PlainFileNamesAtTheRootPass) {
  // Near misses must pass: COM0, COM10 and LPT only resemble device names, and the dots in "x..y"
  // are no parent folder.
  for (const char* stored : {"Mouse-Software-1.0.1.exe", "FirmwareUpdateTool-106.exe", "a", "read_me.txt", "x..y",
                             "CONSOLE.exe", "COM0.txt", "COM10", "LPT", "nul-not.txt", "aux_1"}) {
    EXPECT_TRUE(IsSafeEntryName(stored)) << stored;
  }
}

TEST(IsSafeEntryName, FoldersDevicesAndNamesWindowsAltersAreRefused) {
  // Device names count in either case and with any extension, so "aux.tar.gz" is refused as AUX.
  // Windows drops a trailing dot or space, which would change the name.
  for (const char* stored : {"", ".", "..", "../a.exe", "sub/a.exe", "sub\\a.exe", "/a.exe", "C:a.exe", "a.exe:s",
                             "a.exe.", "a.exe ", "a b.exe", "a\x01.exe", "a*.exe", "a?.exe", "\xc3\xa9.exe", "CON",
                             "con", "Con.txt", "PRN.exe", "aux.tar.gz", "NUL", "COM1", "com9.exe", "LPT1.txt",
                             "lpt9"}) {
    EXPECT_FALSE(IsSafeEntryName(stored)) << stored;
  }
}
