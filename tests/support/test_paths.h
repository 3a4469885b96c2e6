// Where tests find the source tree and the built programs, in the form the
// running platform's file functions accept (Z:\ drive under Wine).
#pragma once
#include <string>

namespace testpaths {

// A path below the source tree, e.g. SourcePath("tests/catalogue/fixtures/x.xml").
std::string SourcePath(const std::string& relative);
// The folder holding the built programs and DLLs (and the install data).
std::string BinPath(const std::string& relative = "");
// A fresh empty folder for one test's files.
std::string TempFolder(const std::string& name);

}  // namespace testpaths
