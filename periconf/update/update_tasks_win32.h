// The update checks and installs the worker runs: fetch the published
// version, compare it, download the archive, take its program out, check
// the program and start it. Worker thread; each call blocks for its
// downloads, within their limits.
#pragma once
#include <cstdint>
#include <string>

#include "periconf/update/archive_extract.h"
#include "periconf/update/http_download_win32.h"
#include "periconf/update/update_names.h"
#include "periconf/update/verified_start_win32.h"

// A version file is a few bytes; a longer body is read no further.
constexpr std::uint64_t kMaxVersionDownload = 256;
// No installer or firmware updater comes near this.
constexpr std::uint64_t kMaxArchiveDownload = 256ull << 20;

// The published software version when it is a version text newer than
// `installed`; empty otherwise (no answer, not 200, not a version, not newer).
std::wstring CheckSoftwareUpdate(const std::wstring& base, const std::wstring& installed,
                                 const DownloadLimits& limits = kVersionTextLimits);
// The published firmware version when it is newer than the mouse's
// release number; empty otherwise.
std::wstring CheckFirmwareUpdate(const std::wstring& base, unsigned short release,
                                 const DownloadLimits& limits = kVersionTextLimits);

struct InstallRequest {
  UpdateKind kind = UpdateKind::kSoftware;
  std::wstring base;       // address the archive lies under
  std::wstring version;    // a published version text
  std::wstring installed;  // the version it replaces: the program's, or the mouse's firmware
  // Ends with a separator; each install makes a folder of its own below it.
  std::wstring runs_root;
  PublisherPin publisher;  // the only signer whose program is started
  DownloadLimits limits;
  std::uint64_t max_archive_bytes = kMaxArchiveDownload;
  ArchiveLimits archive;
};

enum class InstallOutcome {
  kStarted,       // the program runs: the caller ends itself
  kNoArchive,     // no folder for the run, or the archive could not be downloaded
  kNoProgram,     // the archive held no program of the expected name, or was refused
  kNotTrusted,    // its signature did not verify or is not the publisher's
  kNotTheUpdate,  // its own version is not the published one or not newer
  kNotStarted,    // Windows refused to start it
};

// Downloads into a new folder below `runs_root`, writes nothing there but
// the archive and its one program, and removes the folder before it
// returns (a started program keeps its own file; RemoveEndedRuns takes it
// once that program has ended).
InstallOutcome InstallUpdate(const InstallRequest& request);
