/*
 * Finds the installed data files below the source tree's install folder and reads them for the
 * tests, turning failures into results that the tests can check.
 */
#include "tests/app/installed_texts.h"

#include <algorithm>
#include <filesystem>

#include "tests/support/test_paths.h"

std::string InstallPath(const std::string& relative) {
  return testpaths::SourcePath("install/" + relative);
}

std::vector<std::string> InstalledLayoutPaths() {
  namespace fs = std::filesystem;
  std::vector<std::string> paths;
  std::error_code error;
  // With the error code, a folder that cannot be opened gives an empty list instead of an
  // exception.
  for (const fs::directory_entry& entry : fs::directory_iterator(InstallPath("layouts"), error)) {
    if (entry.path().extension() == ".xml") paths.push_back(entry.path().string());
  }
  // Directory order is unspecified; sorting keeps test output stable.
  std::sort(paths.begin(), paths.end());
  return paths;
}

const std::vector<int>& InstalledLanguages() {
  static const std::vector<int> languages = {1033, 2052};
  return languages;
}

LanFile ReadInstalledLanguage(int language) {
  LanFile file;
  if (!ReadLanFile(InstallPath("language/" + std::to_string(language) + ".lan"), &file)) {
    file.problems.push_back("cannot read the file");
  }
  return file;
}
