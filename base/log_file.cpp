/*
 * Appends time-stamped lines to a file. Write builds the whole line first, then under the lock
 * rotates if needed, and opens, appends to and flushes the file for that one line, so no handle
 * stays open between writes.
 */
#include "base/log_file.h"

#include <ctime>
#include <fstream>

#include "base/file_path.h"

namespace fs = std::filesystem;

std::string LocalTimeText() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
#ifdef _WIN32
  localtime_s(&local, &now);
#else
  localtime_r(&now, &local);
#endif
  char text[32] = {};
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
  return text;
}

LogFile::LogFile(std::uintmax_t limit, TimeText time) : limit_(limit), time_(std::move(time)) {}

void LogFile::Open(fs::path path) {
  std::lock_guard<std::mutex> hold(lock_);
  path_ = std::move(path);
}

bool LogFile::Write(std::string_view text) {
  std::string line = time_() + " ";
  for (char c : text) line += (c == '\n' || c == '\r') ? ' ' : c;
  line += '\n';
  // The clock and the text are dealt with before locking; the lock covers path_ and the file.
  std::lock_guard<std::mutex> hold(lock_);
  if (path_.empty()) return false;
  RotateFor(line.size());
  std::ofstream file(path_, std::ios::binary | std::ios::app);
  file << line;
  return static_cast<bool>(file.flush());
}

void LogFile::RotateFor(std::uintmax_t line_size) {
  std::error_code error;
  const std::uintmax_t size = fs::file_size(path_, error);
  // An empty file is not rotated, so a line longer than the limit still gets written. With the
  // limit 1048576, 1048500 bytes plus an 80-byte line make 1048580 and rotate.
  if (error || size == 0 || size + line_size <= limit_) return;
  fs::path older = path_;
  older += ".1";
  fs::remove(older, error);
  fs::rename(path_, older, error);
}

void OpenProgramLog(const std::wstring& folder) { ProgramLog().Open(NativePath(folder + L"periconf.log")); }

LogFile& ProgramLog() {
  static LogFile log;
  return log;
}
