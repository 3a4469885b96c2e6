#include "periconf/storage/db_file.h"

#include <filesystem>

#include "base/utf8_text.h"

namespace fs = std::filesystem;

fs::path NativePath(const std::wstring& path) {
#ifdef _WIN32
  return fs::path(path);
#else
  return fs::path(Utf8FromWide(path));
#endif
}

bool FileExists(const std::wstring& path) {
  std::error_code error;
  return fs::exists(NativePath(path), error);
}

std::wstring DamagedFileName(const std::wstring& path) {
  for (int n = 1; n <= 999; ++n) {
    std::wstring candidate = path + L".damaged-" + std::to_wstring(n);
    if (!FileExists(candidate)) return candidate;
  }
  return std::wstring();
}

bool MoveDatabaseFile(const std::wstring& path, const std::wstring& aside) {
  std::error_code error;
  fs::rename(NativePath(path), NativePath(aside), error);
  if (error) return false;
  const std::wstring journal = L"-journal";
  if (FileExists(path + journal)) fs::rename(NativePath(path + journal), NativePath(aside + journal), error);
  return true;
}
