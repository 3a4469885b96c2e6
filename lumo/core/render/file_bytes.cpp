/*
 * Reads a file in one call and returns all of its bytes or none.
 */
#include "lumo/core/render/file_bytes.h"

#include <windows.h>

#include "lumo/core/scoped_handles.h"

std::vector<char> ReadFileBytes(const std::wstring& path) {
  std::vector<char> bytes;
  ScopedHandle file(::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.IsValid()) return bytes;
  LARGE_INTEGER size{};
  // The upper limit also keeps the size within the DWORD that ReadFile takes.
  if (!::GetFileSizeEx(file.Get(), &size) || size.QuadPart <= 0 || size.QuadPart > (1 << 28)) {
    return bytes;
  }
  bytes.resize(static_cast<size_t>(size.QuadPart));
  DWORD read = 0;
  // A short read counts as a failure, so callers do not get part of a file.
  if (!::ReadFile(file.Get(), bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr) ||
      read != bytes.size()) {
    bytes.clear();
  }
  return bytes;
}
