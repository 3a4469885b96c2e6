#include "periconf/app/app_paths_win32.h"

#include <windows.h>
#include <shlobj.h>

#include "base/program_folder_win32.h"

#include "periconf/product/product.h"

std::wstring GetAppFolder() { return ProgramFolder(); }

std::wstring GetDataFolder() {
  wchar_t documents[MAX_PATH + 1] = {};
  // Without a Documents folder there is no data folder: never one made at
  // the root of whatever drive is current.
  if (SHGetFolderPathW(nullptr, CSIDL_PERSONAL, nullptr, SHGFP_TYPE_CURRENT, documents) != S_OK || !documents[0]) {
    return {};
  }
  return std::wstring(documents) + L"\\" + kProductTitle + L" Files\\";
}

std::wstring GetUpdateRoot() {
  wchar_t* local = nullptr;
  const HRESULT found = SHGetKnownFolderPath(FOLDERID_LocalAppData, 0, nullptr, &local);
  std::wstring root = found == S_OK && local && local[0] ? std::wstring(local) + L"\\Periconf\\" : std::wstring();
  CoTaskMemFree(local);
  return root;
}

bool CreateFolderTree(const std::wstring& path) {
  DWORD attributes = GetFileAttributesW(path.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) return true;

  // Outermost first; the part before the first backslash (a drive) is skipped.
  size_t first = path.find(L'\\');
  if (first != std::wstring::npos) {
    for (size_t next = path.find(L'\\', first + 1); next != std::wstring::npos;
         next = path.find(L'\\', next + 1)) {
      CreateDirectoryW(path.substr(0, next).c_str(), nullptr);
    }
  }
  SetLastError(ERROR_SUCCESS);
  return CreateDirectoryW(path.c_str(), nullptr) || GetLastError() == ERROR_ALREADY_EXISTS;
}
