// Stands in for a downloaded installer. When started it appends to the file
// that UPDATE_MARKER_LOG names one line with its own path, then one line
// per other name in its folder, then an empty line; so a test can tell
// that it ran, from where, and what lay beside it.
#include <windows.h>

#include <string>

namespace {

std::wstring OwnPath() {
  wchar_t path[MAX_PATH + 1] = {};
  const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
  return length == 0 || length >= MAX_PATH ? std::wstring() : std::wstring(path, length);
}

std::wstring Report(const std::wstring& self) {
  std::wstring report = self + L"\n";
  const std::wstring folder = self.substr(0, self.rfind(L'\\') + 1);
  WIN32_FIND_DATAW found{};
  HANDLE search = FindFirstFileW((folder + L"*").c_str(), &found);
  if (search != INVALID_HANDLE_VALUE) {
    do {
      const std::wstring name = found.cFileName;
      if (name != L"." && name != L".." && folder + name != self) report += name + L"\n";
    } while (FindNextFileW(search, &found));
    FindClose(search);
  }
  return report + L"\n";
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  wchar_t log[MAX_PATH + 1] = {};
  const std::wstring self = OwnPath();
  if (self.empty() || !GetEnvironmentVariableW(L"UPDATE_MARKER_LOG", log, MAX_PATH)) return 1;
  const std::wstring report = Report(self);
  const int bytes = WideCharToMultiByte(CP_UTF8, 0, report.c_str(), static_cast<int>(report.size()), nullptr, 0,
                                        nullptr, nullptr);
  std::string text(static_cast<std::size_t>(bytes), '\0');
  WideCharToMultiByte(CP_UTF8, 0, report.c_str(), static_cast<int>(report.size()), text.data(), bytes, nullptr,
                      nullptr);
  // Appends, shared: two markers may start close together.
  HANDLE file = INVALID_HANDLE_VALUE;
  for (int attempt = 0; attempt < 100 && file == INVALID_HANDLE_VALUE; ++attempt) {
    file = CreateFileW(log, FILE_APPEND_DATA, 0, nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) Sleep(20);
  }
  if (file == INVALID_HANDLE_VALUE) return 1;
  DWORD written = 0;
  WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
  CloseHandle(file);
  return 0;
}
