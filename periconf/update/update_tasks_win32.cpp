#include "periconf/update/update_tasks_win32.h"

#include <windows.h>
#include <shellapi.h>

#include <filesystem>

#include "base/file_path.h"
#include "periconf/update/archive_extract.h"
#include "periconf/update/authenticode_win32.h"
#include "periconf/update/version_check.h"

namespace {

std::wstring FetchVersion(const std::wstring& base, const DownloadLimits& limits) {
  std::wstring text;
  if (DownloadText(VersionAddress(base), &text, kMaxVersionText, limits) != kDownloadDone) return {};
  return IsVersionText(text) ? text : std::wstring();
}

}  // namespace

std::wstring CheckSoftwareUpdate(const std::wstring& base, const std::wstring& installed,
                                 const DownloadLimits& limits) {
  std::wstring published = FetchVersion(base, limits);
  return SoftwareIsNewer(installed, published) ? published : std::wstring();
}

std::wstring CheckFirmwareUpdate(const std::wstring& base, unsigned short release, const DownloadLimits& limits) {
  std::wstring published = FetchVersion(base, limits);
  return FirmwareIsNewer(published, release) ? published : std::wstring();
}

std::wstring DownloadFolder(const std::wstring& data_folder) { return data_folder + L"temp\\"; }

InstallOutcome InstallUpdate(const InstallRequest& request) {
  // The version names files: anything but a version text could name a path.
  if (!IsVersionText(request.version)) return InstallOutcome::kNoArchive;
  const std::wstring folder = DownloadFolder(request.data_folder);
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  const std::wstring archive_name = ArchiveName(request.kind, request.version);
  const std::wstring archive = folder + archive_name;
  DownloadFile(ArchiveAddress(request.base, archive_name), archive, request.limits);
  if (!FileExists(archive)) return InstallOutcome::kNoArchive;
  // A program left by an earlier download must not pass for this one.
  const std::wstring program = folder + ProgramName(request.kind, request.version);
  DeleteFileW(program.c_str());
  if (ExtractArchive(archive, folder)) DeleteFileW(archive.c_str());
  if (!FileExists(program)) return InstallOutcome::kNoProgram;
  if (!IsSignedBy(program, request.publisher)) return InstallOutcome::kNotTrusted;
  const auto started = reinterpret_cast<INT_PTR>(
      ShellExecuteW(nullptr, L"open", program.c_str(), nullptr, nullptr, SW_SHOW));
  return started > 32 ? InstallOutcome::kStarted : InstallOutcome::kNotStarted;
}
