/*
 * Fetches a web address into a string or a file over WinINet. Both entry points go through
 * Request: Open must return kDownloadDone before ReadBody may run, since it sends the request,
 * checks the status and notes the announced length that ReadBody compares with. ReadBody hands the
 * pieces to a callback, which appends them to the text or writes them to the partial file. The
 * clock starts in Open, so connecting counts towards the total time.
 */
#include "periconf/update/http_download_win32.h"

#include <windows.h>
#include <wininet.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>

#include "base/scoped_handle_win32.h"
#include "base/utf8_text.h"

namespace {

constexpr DWORD kPiece = 10240;
constexpr char kAgent[] = "RUV2.0/PC 5.5.0000";
constexpr char kHeaders[] = "Accept: */*\r\n\r\n";

class InternetHandle {
 public:
  explicit InternetHandle(HINTERNET h = nullptr) : h_(h) {}
  ~InternetHandle() {
    if (h_) InternetCloseHandle(h_);
  }
  InternetHandle(const InternetHandle&) = delete;
  InternetHandle& operator=(const InternetHandle&) = delete;
  HINTERNET Get() const { return h_; }

 private:
  HINTERNET h_;
};

bool IsWebAddress(const std::wstring& address) {
  // A search allowed to match only at position 0 is a prefix test. It is case-sensitive, so a
  // scheme in capitals is refused.
  return address.rfind(L"http://", 0) == 0 || address.rfind(L"https://", 0) == 0;
}

// present tells a missing header from one that really holds 0; for the length this decides whether
// the body's size can be checked.
DWORD QueryNumber(HINTERNET request, DWORD what, bool* present) {
  DWORD value = 0;
  DWORD size = sizeof(value);
  *present = HttpQueryInfoW(request, what | HTTP_QUERY_FLAG_NUMBER, &value, &size, nullptr) != FALSE;
  return value;
}

// One GET, answered with status 200; reads the body piece by piece.
class Request {
 public:
  // Result of Open: kDownloadDone when the body may be read.
  int Open(const std::wstring& address, const DownloadLimits& limits) {
    limits_ = limits;
    started_ = GetTickCount64();
    DWORD flags = 0;
    InternetGetConnectedState(&flags, 0);
    const DWORD access = (flags & INTERNET_CONNECTION_PROXY) ? INTERNET_OPEN_TYPE_PRECONFIG
                                                              : INTERNET_OPEN_TYPE_PRECONFIG_WITH_NO_AUTOPROXY;
    session_ = std::make_unique<InternetHandle>(InternetOpenA(kAgent, access, nullptr, nullptr, 0));
    // The one case reported as no internet; each later failure in Open is kDownloadFailed.
    if (!session_->Get()) return kDownloadNoInternet;
    // Only web addresses: the catalogue and layouts must not read local files.
    if (!IsWebAddress(address)) return kDownloadFailed;
    URL_COMPONENTSW parts{};
    parts.dwStructSize = sizeof(parts);
    // With null pointers, a non-zero length asks InternetCrackUrlW to point into address itself.
    // The parts are not terminated there, so they are copied out below by length.
    parts.dwHostNameLength = parts.dwUrlPathLength = parts.dwExtraInfoLength = 1;
    if (!InternetCrackUrlW(address.c_str(), 0, 0, &parts)) return kDownloadFailed;
    const std::wstring host(parts.lpszHostName, parts.dwHostNameLength);
    // The query is split off as extra info and must be joined on again, or the server would get
    // the bare path.
    const std::wstring object = std::wstring(parts.lpszUrlPath, parts.dwUrlPathLength) +
                                std::wstring(parts.lpszExtraInfo, parts.dwExtraInfoLength);
    connection_ = std::make_unique<InternetHandle>(
        InternetConnectW(session_->Get(), host.c_str(), parts.nPort, nullptr, nullptr, INTERNET_SERVICE_HTTP, 0, 0));
    if (!connection_->Get()) return kDownloadFailed;
    // The port comes from the address, but encryption does not follow from it: without this flag
    // an https address would be spoken to in plain HTTP.
    const DWORD flags_for_scheme = parts.nScheme == INTERNET_SCHEME_HTTPS ? INTERNET_FLAG_SECURE : 0;
    request_ = std::make_unique<InternetHandle>(HttpOpenRequestW(
        connection_->Get(), L"GET", object.c_str(), nullptr, nullptr, nullptr,
        INTERNET_FLAG_RELOAD | INTERNET_FLAG_NO_CACHE_WRITE | INTERNET_FLAG_PRAGMA_NOCACHE | flags_for_scheme, 0));
    if (!request_->Get()) return kDownloadFailed;
    // Set on the request itself: that is where every implementation honours them.
    for (DWORD option : {INTERNET_OPTION_CONNECT_TIMEOUT, INTERNET_OPTION_SEND_TIMEOUT, INTERNET_OPTION_RECEIVE_TIMEOUT}) {
      DWORD ms = option == INTERNET_OPTION_CONNECT_TIMEOUT ? limits.connect_ms : limits.receive_ms;
      InternetSetOptionW(request_->Get(), option, &ms, sizeof(ms));
    }
    if (!HttpSendRequestA(request_->Get(), kHeaders, static_cast<DWORD>(lstrlenA(kHeaders)), nullptr, 0)) {
      return kDownloadFailed;
    }
    bool present = false;
    if (QueryNumber(request_->Get(), HTTP_QUERY_STATUS_CODE, &present) != 200 || !present) return kDownloadFailed;
    announced_ = QueryNumber(request_->Get(), HTTP_QUERY_CONTENT_LENGTH, &has_length_);
    return kDownloadDone;
  }

  // Calls `take`(bytes, count) for each piece; false on a failed read, a
  // transfer over its time, a false `take`, a body shorter than announced,
  // or one over `max_bytes`, announced or not: reading stops one byte past.
  template <typename Take>
  bool ReadBody(std::uint64_t max_bytes, Take take) {
    if (has_length_ && announced_ > max_bytes) return false;
    char piece[kPiece];
    std::uint64_t total = 0;
    for (;;) {
      // Checked between pieces only; a read that gets no data is ended by the receive time-out
      // instead.
      if (GetTickCount64() - started_ > limits_.total_ms) return false;
      // Asks for one byte beyond what is left, so an overlong body shows itself. With max_bytes
      // 100 the first read wants 101; after exactly 100 bytes the next wants 1, and getting 0
      // proves the body ended in time.
      const DWORD wanted = static_cast<DWORD>(std::min<std::uint64_t>(kPiece, max_bytes - total + 1));
      DWORD got = 0;
      if (!InternetReadFile(request_->Get(), piece, wanted, &got)) return false;
      if (got == 0) break;
      total += got;
      // The limit is tested before take, so the piece that crosses it is never passed on.
      if (total > max_bytes || !take(piece, got)) return false;
    }
    // A dropped connection can look like a normal end, and only the announced length tells them
    // apart. Without one, the end of the data is accepted.
    return !has_length_ || total == announced_;
  }

 private:
  DownloadLimits limits_;
  ULONGLONG started_ = 0;
  // Members are destroyed in reverse order, so the request closes before its connection and the
  // connection before its session. Keep this order.
  std::unique_ptr<InternetHandle> session_;
  std::unique_ptr<InternetHandle> connection_;
  std::unique_ptr<InternetHandle> request_;
  bool has_length_ = false;
  std::uint64_t announced_ = 0;
};

}  // namespace

int DownloadText(const std::wstring& address, std::wstring* text, std::uint64_t max_bytes,
                 const DownloadLimits& limits) {
  text->clear();
  Request request;
  const int opened = request.Open(address, limits);
  if (opened != kDownloadDone) return opened;
  // Collected as bytes and converted once at the end, because a UTF-8 character may be split
  // between two pieces.
  std::string body;
  const bool ok = request.ReadBody(max_bytes, [&](const char* bytes, DWORD count) {
    body.append(bytes, count);
    return true;
  });
  if (!ok) return kDownloadFailed;
  *text = WideFromUtf8(body);
  return kDownloadDone;
}

int DownloadFile(const std::wstring& address, const std::wstring& path, std::uint64_t max_bytes,
                 const DownloadLimits& limits) {
  const std::wstring partial = path + L".part";
  // The old files go before the request is made, so a failure in Open cannot leave an earlier
  // download to be taken for this one.
  DeleteFileW(path.c_str());
  DeleteFileW(partial.c_str());
  Request request;
  const int opened = request.Open(address, limits);
  if (opened != kDownloadDone) return opened;
  bool ok = false;
  {
    // The inner block closes the handle before the rename; the file is opened without sharing, so
    // moving or deleting it while open would fail.
    ScopedHandle file(CreateFileW(partial.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                                  nullptr));
    if (!file.IsValid()) return kDownloadFailed;
    ok = request.ReadBody(max_bytes, [&](const char* bytes, DWORD count) {
      DWORD written = 0;
      return WriteFile(file.Get(), bytes, count, &written, nullptr) && written == count;
    });
  }
  if (ok && MoveFileExW(partial.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING)) return kDownloadDone;
  // Reached after a failed body and after a failed rename alike.
  DeleteFileW(partial.c_str());
  return kDownloadFailed;
}
