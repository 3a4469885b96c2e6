#include <windows.h>

#include "tools/mouse-sim/host_services.h"

namespace mousesim {
namespace {

// FILETIME counts 100 ns steps.
std::chrono::nanoseconds Ticks(const FILETIME& time) {
  const ULONGLONG steps = (static_cast<ULONGLONG>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
  return std::chrono::nanoseconds(static_cast<long long>(steps) * 100);
}

}  // namespace

FileStamp StampOf(const std::filesystem::path& file) {
  FileStamp stamp;
  FILETIME now;
  GetSystemTimeAsFileTime(&now);
  stamp.taken = Ticks(now);
  WIN32_FILE_ATTRIBUTE_DATA data;
  if (!GetFileAttributesExW(file.c_str(), GetFileExInfoStandard, &data)) return stamp;
  stamp.exists = true;
  stamp.size = (static_cast<std::uintmax_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
  stamp.modified = Ticks(data.ftLastWriteTime);
  return stamp;
}

void PauseFor(std::chrono::steady_clock::duration duration) {
  if (duration <= duration.zero()) return;
  // Rounded up: a pause must not end before the time it waits for.
  Sleep(static_cast<DWORD>(std::chrono::ceil<std::chrono::milliseconds>(duration).count()));
}

}  // namespace mousesim
