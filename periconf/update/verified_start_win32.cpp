#include "periconf/update/verified_start_win32.h"

#include <windows.h>

#include "base/scoped_handle_win32.h"
#include "periconf/update/file_version_win32.h"
#include "periconf/update/version_check.h"

StartOutcome StartVerifiedProgram(const std::wstring& program, const ProgramCheck& check) {
  // Held, without write or delete sharing, until the process exists: what
  // was verified is what Windows maps.
  ScopedHandle file(
      CreateFileW(program.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.IsValid()) return StartOutcome::kMissing;
  if (!IsSignedBy(program, file.Get(), check.publisher)) return StartOutcome::kNotTrusted;
  if (!ProgramIsTheUpdate(check.installed, check.published, FileVersion(program))) {
    return StartOutcome::kNotTheUpdate;
  }
  // Quoted: unquoted, a path with spaces would start "C:\Program.exe" first.
  std::wstring command = L"\"" + program + L"\"";
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(program.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                      &process)) {
    return StartOutcome::kNotStarted;
  }
  ScopedHandle started(process.hProcess);
  ScopedHandle thread(process.hThread);
  return StartOutcome::kStarted;
}
