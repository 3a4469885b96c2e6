// Imports and exports leave one line each in the program's log: the file's
// name and how it ended, never what the file holds.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "base/file_path.h"
#include "base/log_file.h"
#include "base/utf8_text.h"
#include "periconf/settings/macro_page.h"
#include "periconf/settings/profile_exchange.h"
#include "tests/storage/storage_fixture.h"

namespace storagetest {
namespace {

// Written into both broken files. If an import copied any of the file's text into its log line,
// the comparison of whole lines would fail.
constexpr char kPrivate[] = "private words of the user";

class ExchangeTrailTest : public DatabaseTest {
 protected:
  // The base fixture goes first, because the log is opened in the folder it provides.
  void SetUp() override {
    DatabaseTest::SetUp();
    OpenProgramLog(folder);
  }
  // The log is shared by the whole program, so it is turned away from this test's folder before
  // other tests run.
  void TearDown() override { ProgramLog().Open({}); }

  std::wstring File(const std::string& name, const std::string& text) {
    const std::wstring file = folder + WideFromUtf8(name);
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before an import opens it.
    std::ofstream(NativePath(file), std::ios::binary) << text;
    return file;
  }
  std::vector<std::string> LogLines() {
    std::vector<std::string> lines;
    std::ifstream file(NativePath(folder + L"periconf.log"), std::ios::binary);
    // Cuts the time stamp off. The search starts at index 11, past the first space, so with the
    // second space at index 19 the text is taken from index 20. A line without such a space is
    // kept whole, since npos + 1 wraps to 0.
    for (std::string line; std::getline(file, line);) lines.push_back(line.substr(line.find(' ', 11) + 1));
    return lines;
  }
};

TEST_F(ExchangeTrailTest, EachImportAndExportLeavesOneLine) {
  const int macro = db.AddMacro(L"Burst");
  ASSERT_GT(macro, 0);
  // The tag is never closed, so the same text is refused by the macro and the profile import, each
  // with its own wording.
  const std::string not_xml = std::string("<macro>") + kPrivate;

  int imported = 0;
  ImportMacroFile(db, File("broken macro.xml", not_xml), &imported);
  ImportMacroFile(db, folder + L"missing.xml", &imported);
  // The export supplies the valid file that the next import reads, so these two calls must keep
  // their order.
  ExportMacroFile(db, macro, folder + L"burst.xml");
  ImportMacroFile(db, folder + L"burst.xml", &imported);
  ImportProfileFile(db, File("broken profile.xml", not_xml), 1);
  WriteProfileFile(folder + L"profile.xml", ProfileForExport(db, 1, L"Profile 1"));
  ImportProfileFile(db, folder + L"profile.xml", 1);

  EXPECT_EQ(LogLines(), (std::vector<std::string>{
                            "macro import broken macro.xml: not a macro file",
                            "macro import missing.xml: unreadable",
                            "macro export burst.xml: written",
                            "macro import burst.xml: stored",
                            "profile import broken profile.xml: not XML",
                            "profile export profile.xml: written",
                            "profile import profile.xml: stored",
                        }));
}

}  // namespace
}  // namespace storagetest
