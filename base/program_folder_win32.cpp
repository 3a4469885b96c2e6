/*
 * Asks Windows for the program's path with a growing buffer and cuts the folder from it.
 */
#include "base/program_folder_win32.h"

#include <windows.h>

std::wstring ProgramPath() {
  // Paths may exceed MAX_PATH; grow until the name fits.
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, &path[0], static_cast<DWORD>(path.size()));
    if (length == 0) return std::wstring();
    // A length equal to the buffer size means a truncated name, so the buffer doubles and the call
    // repeats.
    if (length < path.size()) {
      path.resize(length);
      return path;
    }
    path.resize(path.size() * 2);
  }
}

std::wstring ProgramFolder() {
  const std::wstring path = ProgramPath();
  // Without a separator npos + 1 wraps to 0, so an empty path gives an empty folder.
  return path.substr(0, path.find_last_of(L"\\/") + 1);
}
