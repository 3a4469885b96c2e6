/*
 * Looks up published versions and installs an update. The two checks fetch the version text and
 * return it only when it is newer than what is there. InstallUpdate makes a private run folder,
 * downloads the archive into it, extracts the one program and hands that to StartVerifiedProgram.
 * Each step needs the one before, and the first failure decides the outcome.
 */
#include "periconf/update/update_tasks_win32.h"

#include <windows.h>

#include "base/utf8_text.h"
#include "periconf/update/update_run_folder_win32.h"
#include "periconf/update/version_check.h"

namespace {

std::wstring FetchVersion(const std::wstring& base, const DownloadLimits& limits) {
  std::wstring text;
  if (DownloadText(VersionAddress(base), &text, kMaxVersionDownload, limits) != kDownloadDone) return {};
  // A server may answer with an error page and status 200; text that is no version counts as no
  // answer.
  return IsVersionText(text) ? text : std::wstring();
}

InstallOutcome OutcomeOf(StartOutcome started) {
  switch (started) {
    case StartOutcome::kStarted: return InstallOutcome::kStarted;
    case StartOutcome::kMissing: return InstallOutcome::kNoProgram;
    case StartOutcome::kNotTrusted: return InstallOutcome::kNotTrusted;
    case StartOutcome::kNotTheUpdate: return InstallOutcome::kNotTheUpdate;
    // Leaves the switch for the return below, which also catches a value outside the enumeration.
    case StartOutcome::kNotStarted: break;
  }
  return InstallOutcome::kNotStarted;
}

}  // namespace

std::wstring CheckSoftwareUpdate(const std::wstring& base, const std::wstring& installed,
                                 const DownloadLimits& limits) {
  std::wstring published = FetchVersion(base, limits);
  // Empty stands for both "nothing newer" and "could not find out"; callers cannot tell them
  // apart.
  return SoftwareIsNewer(installed, published) ? published : std::wstring();
}

std::wstring CheckFirmwareUpdate(const std::wstring& base, unsigned short release, const DownloadLimits& limits) {
  std::wstring published = FetchVersion(base, limits);
  return FirmwareIsNewer(published, release) ? published : std::wstring();
}

InstallOutcome InstallUpdate(const InstallRequest& request) {
  // The version names files: anything but a version text could name a path.
  if (!IsVersionText(request.version)) return InstallOutcome::kNoArchive;
  // Lives until the function returns, after the start attempt; its destructor then clears the
  // folder on each way out.
  const UpdateRunFolder run(request.runs_root);
  if (!run.IsValid()) return InstallOutcome::kNoArchive;
  const std::wstring archive_name = ArchiveName(request.kind, request.version);
  const std::wstring archive = run.path() + archive_name;
  if (DownloadFile(ArchiveAddress(request.base, archive_name), archive, request.max_archive_bytes, request.limits) !=
      kDownloadDone) {
    return InstallOutcome::kNoArchive;
  }
  const std::wstring program_name = ProgramName(request.kind, request.version);
  const std::wstring program = run.path() + program_name;
  // Zip names are bytes, hence the conversion; the entry must match the expected name exactly.
  const bool extracted = ExtractEntry(archive, Utf8FromWide(program_name), program, request.archive);
  // The archive is no longer needed whether or not extraction worked.
  DeleteFileW(archive.c_str());
  if (!extracted) return InstallOutcome::kNoProgram;
  return OutcomeOf(StartVerifiedProgram(program, {request.publisher, request.version, request.installed}));
}
