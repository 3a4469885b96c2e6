#include "periconf/storage/db_file.h"

#include <filesystem>

namespace fs = std::filesystem;

std::wstring DamagedFileName(const std::wstring& path) {
  for (int n = 1; n <= 999; ++n) {
    std::wstring candidate = path + L".damaged-" + std::to_wstring(n);
    if (!FileExists(candidate)) return candidate;
  }
  return std::wstring();
}

bool MoveDatabaseFile(const std::wstring& path, const std::wstring& aside) {
  // The journal goes first and comes back when the file cannot follow: one
  // left at the old name would be replayed into the next file made there,
  // and one parted from its file could no longer roll it back.
  const std::wstring journal = path + L"-journal";
  const std::wstring journalAside = aside + L"-journal";
  const bool hasJournal = FileExists(journal);
  std::error_code error;
  if (hasJournal) {
    fs::rename(NativePath(journal), NativePath(journalAside), error);
    if (error) return false;
  }
  fs::rename(NativePath(path), NativePath(aside), error);
  if (!error) return true;
  if (hasJournal) fs::rename(NativePath(journalAside), NativePath(journal), error);
  return false;
}
