// Every skin image the program and the toolkit name in their code exists in
// the generated skin: a name that drifts from the skin leaves a control
// without its picture.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "tests/support/test_paths.h"

namespace {

namespace fs = std::filesystem;

// Wide literals naming an image below the skin folder, e.g. L"icon\\x.png".
std::set<std::string> NamedImages(const fs::path& folder) {
  static const std::regex literal(R"re(L"([A-Za-z0-9_\\/.]+\.(?:png|gif))")re");
  std::set<std::string> names;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    const std::string extension = entry.path().extension().string();
    if (extension != ".cpp" && extension != ".h") continue;
    std::ifstream file(entry.path());
    std::stringstream text;
    text << file.rdbuf();
    const std::string code = text.str();
    for (std::sregex_iterator it(code.begin(), code.end(), literal), end; it != end; ++it) {
      std::string name = (*it)[1];
      name = std::regex_replace(name, std::regex(R"(\\\\|//|\\)"), "/");
      names.insert(name);
    }
  }
  return names;
}

TEST(SkinImages, EveryImageTheCodeNamesExists) {
  const fs::path skin = fs::path(testpaths::BinPath("skins/theme1"));
  ASSERT_TRUE(fs::is_directory(skin)) << skin;
  std::set<std::string> named;
  for (const char* folder : {"periconf", "lumo"}) {
    const std::set<std::string> found = NamedImages(testpaths::SourcePath(folder));
    named.insert(found.begin(), found.end());
  }
  ASSERT_GT(named.size(), 20u) << "the scan must see the window's images";
  for (const std::string& name : named) {
    EXPECT_TRUE(fs::exists(skin / name)) << name;
  }
}

}  // namespace
