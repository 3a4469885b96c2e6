// What the Windows update tests share: the local server, short time-outs
// (a stalled answer must end the test quickly, not a user's patience), the
// archives and programs built for them, the publisher the build pinned,
// and the log the marker programs leave when started.
#pragma once
#include <string>
#include <vector>

#include "periconf/update/authenticode_win32.h"
#include "periconf/update/http_download_win32.h"
#include "tests/support/test_paths.h"
#include "tests/update/local_http_server_win32.h"

inline DownloadLimits TestLimits() { return DownloadLimits{5000, 2000, 60000}; }

inline std::string FixturePath(const std::string& name) {
  return testpaths::BinPath("..\\test_fixtures\\update\\" + name);
}

inline std::wstring Wide(const std::string& text) { return std::wstring(text.begin(), text.end()); }

// The name of install/config.xml and the key of the build's test signer,
// as the built config.xml pins them.
PublisherPin TestPublisher();

// One start of a marker program: where it ran from and what lay beside it.
struct MarkerStart {
  std::wstring path;
  std::vector<std::wstring> beside;
};

// Points UPDATE_MARKER_LOG, for this process and the programs it starts, at
// a new empty log in `folder`.
std::wstring UseMarkerLog(const std::string& folder);
// The starts recorded in `log` so far.
std::vector<MarkerStart> MarkerStarts(const std::wstring& log);
// Waits for the first start (the bound only ends a broken run).
bool MarkerStarted(const std::wstring& log);
