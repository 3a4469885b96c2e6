/*
 * Parses key=value text and moves whole files in and out. Parsing never fails: lines without a
 * usable pair are skipped, and IntValue turns a bad number into the caller's fallback. The file
 * functions report failure through their return value.
 */
#include "tools/mouse-sim/key_value_text.h"

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <thread>

namespace mousesim {
namespace {

std::string Trim(const std::string& text) {
  const char* blanks = " \t\r\n";
  size_t first = text.find_first_not_of(blanks);
  if (first == std::string::npos) return "";
  size_t last = text.find_last_not_of(blanks);
  return text.substr(first, last - first + 1);
}

}  // namespace

KeyValues ParseKeyValues(const std::string& text) {
  KeyValues values;
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    std::string trimmed = Trim(line);
    if (trimmed.empty() || trimmed[0] == '#') continue;
    // The first equals sign splits the line, so a=b=c gives key a and value b=c.
    size_t equals = trimmed.find('=');
    if (equals == std::string::npos) continue;
    std::string key = Trim(trimmed.substr(0, equals));
    if (key.empty()) continue;
    values[key] = Trim(trimmed.substr(equals + 1));
  }
  return values;
}

int IntValue(const KeyValues& values, const std::string& key, int fallback) {
  auto found = values.find(key);
  if (found == values.end() || found->second.empty()) return fallback;
  const std::string& text = found->second;
  char* end = nullptr;
  // Base 0 reads the base from the prefix, so 0x10 gives 16.
  long value = std::strtol(text.c_str(), &end, 0);
  // Refuses text without digits and text with a rest, such as 12ms.
  if (end == text.c_str() || *end != '\0') return fallback;
  // Keeps the cast to int exact. strtol clamps an overflowing number to the limits of long, which
  // this also refuses.
  if (value < -1000000000L || value > 1000000000L) return fallback;
  return static_cast<int>(value);
}

bool ReadWholeFile(const std::filesystem::path& file, std::string& text) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

bool ReplaceFileAtomically(const std::filesystem::path& file, const std::string& text) {
  std::filesystem::path temporary = file;
  temporary += ".tmp";
  {
    // The enclosing block closes the stream before the rename, which Windows can refuse while the
    // file is open.
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out << text;
    out.flush();
    // Tested after the flush, since buffered write errors may show only then. The target is still
    // untouched.
    if (!out) return false;
  }
  // Windows refuses to replace a file that another process is reading.
  for (int attempt = 0; attempt < 10; ++attempt) {
    std::error_code error;
    std::filesystem::rename(temporary, file, error);
    if (!error) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  std::error_code ignored;
  // The target keeps its old content; a failed cleanup changes nothing about the result.
  std::filesystem::remove(temporary, ignored);
  return false;
}

}  // namespace mousesim
