// HTTP downloads for the update checks (WinINet). Only an answer with
// status 200 counts; every request has time-outs, so a server that never
// answers cannot hold the worker.
#pragma once
#include <cstdint>
#include <string>

// Defaults for an archive download.
struct DownloadLimits {
  unsigned connect_ms = 10000;
  // Longest silence while sending or receiving.
  unsigned receive_ms = 30000;
  // Longest whole transfer, however the server trickles.
  unsigned total_ms = 10 * 60 * 1000;
};

// A version text is a few bytes: a server that takes long for it is not
// worth holding the worker (and the disabled window) for.
constexpr DownloadLimits kVersionTextLimits{5000, 5000, 10000};

enum DownloadResult : int {
  kDownloadDone = 1,
  kDownloadNoInternet = 0,  // WinINet could not start
  kDownloadFailed = -1,     // bad address, no answer, not 200, broken off
};

// The body, UTF-8, as text. A body longer than `max_bytes` fails; no more
// than one byte past it is read.
int DownloadText(const std::wstring& address, std::wstring* text, std::uint64_t max_bytes,
                 const DownloadLimits& limits = {});
// The body into `path`, written to "<path>.part" and renamed over `path`
// only when complete (as long as the server announced, if it did). A body
// announced or found longer than `max_bytes` fails as soon as that shows.
// A failure leaves no file at either name.
int DownloadFile(const std::wstring& address, const std::wstring& path, std::uint64_t max_bytes,
                 const DownloadLimits& limits = {});
