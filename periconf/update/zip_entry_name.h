// Where an archive entry may be written: its stored name, checked so that
// nothing lands outside the folder it is extracted into.
#pragma once
#include <string>
#include <string_view>
#include <vector>

struct EntryPath {
  std::vector<std::string> parts;  // folder names, then the file name (UTF-8)
  bool folder = false;             // the stored name ends with a separator
};

// The stored name split at "/" and "\": false for an empty name, a rooted
// or drive name ("/x", "C:x"), a part ".." or one with a colon (a drive or
// an alternate stream) or a control character. "." parts are dropped.
bool SafeEntryPath(std::string_view stored, EntryPath* path);
