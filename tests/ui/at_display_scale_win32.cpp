// Runs a test program of this folder at another display scale:
//   at_display_scale DPI PROGRAM [ARGUMENTS…]
// Wine takes the scale from the prefix's LogPixels when a process starts,
// so the value is set before the program starts and removed after it ends,
// whatever its outcome. The program learns the scale it should see from
// PERICONF_EXPECT_DPI.
#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <string>

#include "base/scoped_handle_win32.h"

namespace {

const wchar_t kDesktopKey[] = L"Control Panel\\Desktop";
const wchar_t kLogPixels[] = L"LogPixels";

// 0 removes the value: the prefix's own scale again.
bool SetLogPixels(DWORD dpi) {
  const LSTATUS status = dpi ? RegSetKeyValueW(HKEY_CURRENT_USER, kDesktopKey, kLogPixels, REG_DWORD, &dpi, sizeof(dpi))
                             : RegDeleteKeyValueW(HKEY_CURRENT_USER, kDesktopKey, kLogPixels);
  return status == ERROR_SUCCESS || (!dpi && status == ERROR_FILE_NOT_FOUND);
}

std::wstring OwnFolder() {
  wchar_t path[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, path, MAX_PATH);
  std::wstring folder(path);
  return folder.substr(0, folder.find_last_of(L'\\') + 1);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  const int dpi = argc >= 3 ? _wtoi(argv[1]) : 0;
  if (dpi < 96 || dpi > 480) {
    std::fprintf(stderr, "usage: at_display_scale DPI PROGRAM [ARGUMENTS...]\n");
    return 2;
  }
  std::wstring command = L"\"" + OwnFolder() + argv[2] + L"\"";
  for (int i = 3; i < argc; ++i) command += std::wstring(L" \"") + argv[i] + L"\"";
  if (!SetLogPixels(static_cast<DWORD>(dpi))) {
    std::fprintf(stderr, "could not set LogPixels\n");
    return 2;
  }
  SetEnvironmentVariableW(L"PERICONF_EXPECT_DPI", argv[1]);
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  PROCESS_INFORMATION process{};
  DWORD code = 2;
  if (CreateProcessW(nullptr, &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process)) {
    const ScopedHandle thread(process.hThread);
    const ScopedHandle child(process.hProcess);
    WaitForSingleObject(child.Get(), INFINITE);
    GetExitCodeProcess(child.Get(), &code);
  } else {
    std::fwprintf(stderr, L"could not start %ls\n", command.c_str());
  }
  SetLogPixels(0);
  return static_cast<int>(code);
}
