/*
 * Turns wide paths into filesystem paths and tests for existence without throwing: a failed query
 * reads as absent.
 */
#include "base/file_path.h"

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
