/*
 * Reads back the test signer's pin and manages the log through which started marker programs
 * report. UseMarkerLog puts the log's path into this process's environment, and a child receives
 * that environment when it is created, so the call must come before the start it should record.
 * MarkerStarts turns the log's text back into starts, and MarkerStarted polls it.
 */
#include "tests/update/update_fixture_win32.h"

#include <windows.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <thread>

#include "base/utf8_text.h"

PublisherPin TestPublisher() {
  std::ifstream in(testpaths::BinPath("..\\signing\\publisher.pin"));
  std::string key;
  in >> key;
  return {PERICONF_TEST_PUBLISHER, Wide(key)};
}

std::wstring UseMarkerLog(const std::string& folder) {
  const std::wstring log = Wide(folder) + L"\\marker.log";
  DeleteFileW(log.c_str());
  SetEnvironmentVariableW(L"UPDATE_MARKER_LOG", log.c_str());
  return log;
}

std::vector<MarkerStart> MarkerStarts(const std::wstring& log) {
  std::ifstream in(std::filesystem::path(log), std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  std::istringstream text(bytes);
  std::vector<MarkerStart> starts;
  std::string line;
  // True inside a block: its first line is the path, later ones are neighbours, an empty line ends
  // it.
  bool open = false;
  while (std::getline(text, line)) {
    if (line.empty()) {
      open = false;
    } else if (!open) {
      starts.push_back({WideFromUtf8(line), {}});
      open = true;
    } else {
      starts.back().beside.push_back(WideFromUtf8(line));
    }
  }
  return starts;
}

bool MarkerStarted(const std::wstring& log) {
  for (int i = 0; i < 600 && MarkerStarts(log).empty(); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return !MarkerStarts(log).empty();
}
