// What the Windows update tests share: the local server, short time-outs
// (a stalled answer must end the test quickly, not a user's patience) and
// the archives and programs built for them.
#pragma once
#include <string>

#include "periconf/update/http_download_win32.h"
#include "tests/support/test_paths.h"
#include "tests/update/local_http_server_win32.h"

// The certificate name of the signer the tests trust.
constexpr wchar_t kTestPublisher[] = L"Periconf Update Test Signer";

inline DownloadLimits TestLimits() { return DownloadLimits{5000, 2000, 60000}; }

inline std::string FixturePath(const std::string& name) {
  return testpaths::BinPath("..\\test_fixtures\\update\\" + name);
}

inline std::wstring Wide(const std::string& text) { return std::wstring(text.begin(), text.end()); }
