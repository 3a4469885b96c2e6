// A small text log that keeps itself small: a line that would take the file
// past its limit first moves it to "<name>.1", replacing the older one, so
// at most two files are kept. Each line starts with the local time. Any
// thread may write; lines never interleave.
#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>

constexpr std::uintmax_t kLogLimitBytes = 1024 * 1024;

// "YYYY-MM-DD HH:MM:SS", local time.
std::string LocalTimeText();

class LogFile {
 public:
  using TimeText = std::function<std::string()>;

  // Closed: writes go nowhere until Open.
  explicit LogFile(std::uintmax_t limit = kLogLimitBytes, TimeText time = LocalTimeText);
  LogFile(const LogFile&) = delete;
  LogFile& operator=(const LogFile&) = delete;

  void Open(std::filesystem::path path);
  // Appends `text` as one line (line breaks in it become blanks). False when
  // the log is closed or the file could not be written.
  bool Write(std::string_view text);

 private:
  // The lock held.
  void RotateFor(std::uintmax_t line_size);

  std::mutex lock_;
  std::filesystem::path path_;
  std::uintmax_t limit_;
  TimeText time_;
};

// The program's own log, "periconf.log" in `folder` (a path ending in a
// separator). Before this, ProgramLog() is closed.
void OpenProgramLog(const std::wstring& folder);
LogFile& ProgramLog();
