// The update checks and installs the worker runs: fetch the published
// version, compare it, download the archive, extract it, check the
// program's signature and start it. Worker thread; each call blocks for
// its downloads, within their limits.
#pragma once
#include <string>

#include "periconf/update/http_download_win32.h"
#include "periconf/update/update_names.h"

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
  std::wstring base;         // address the archive lies under
  std::wstring version;      // a published version text
  std::wstring data_folder;  // ends with a separator; the download goes to its "temp"
  std::wstring publisher;    // the only signer whose program is started
  DownloadLimits limits;
};

enum class InstallOutcome {
  kStarted,     // the extracted program runs: the caller ends itself
  kNoArchive,   // the archive could not be downloaded
  kNoProgram,   // the archive held no program of the expected name
  kNotTrusted,  // its signature did not verify or names someone else
  kNotStarted,  // Windows refused to start it
};

InstallOutcome InstallUpdate(const InstallRequest& request);

// The download folder of InstallUpdate, with a trailing separator.
std::wstring DownloadFolder(const std::wstring& data_folder);
