/*
 * Builds test paths from two environment variables and the system's temporary folder. With a
 * variable unset its base is empty, and the relative path comes back alone.
 */
#include "tests/support/test_paths.h"

#include <cstdlib>
#include <filesystem>

namespace testpaths {
namespace {

std::string FromEnvironment(const char* variable) {
  const char* value = std::getenv(variable);
  std::string path = value ? value : "";
#ifdef _WIN32
  // ctest hands over Unix paths; Wine maps the Unix root to drive Z:.
  if (!path.empty() && path[0] == '/') {
    // The slashes are turned below, after the drive is added: /src/app ends as Z:\src\app.
    path = "Z:" + path;
  }
  for (char& c : path) {
    if (c == '/') c = '\\';
  }
#endif
  return path;
}

std::string Join(std::string base, const std::string& relative) {
  if (relative.empty()) return base;
#ifdef _WIN32
  const char separator = '\\';
  std::string rest = relative;
  for (char& c : rest) {
    if (c == '/') c = '\\';
  }
#else
  const char separator = '/';
  const std::string& rest = relative;
#endif
  // A separator after an empty base would turn a relative path into one from the root.
  if (!base.empty() && base.back() != separator) base += separator;
  return base + rest;
}

}  // namespace

std::string SourcePath(const std::string& relative) {
  return Join(FromEnvironment("PERICONF_SOURCE_DIR"), relative);
}

std::string BinPath(const std::string& relative) {
  return Join(FromEnvironment("PERICONF_BIN_DIR"), relative);
}

std::string TempFolder(const std::string& name) {
  namespace fs = std::filesystem;
  fs::path folder = fs::temp_directory_path() / "periconf-tests" / name;
  std::error_code ignored;
  // Clears what an earlier run left under this name. Two calls with one name share the folder, so
  // the second deletes the first one's files.
  fs::remove_all(folder, ignored);
  fs::create_directories(folder, ignored);
  return folder.string();
}

}  // namespace testpaths
