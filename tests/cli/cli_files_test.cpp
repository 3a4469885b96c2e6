// Exchange files through the command: a profile written by the Windows
// program's exchange code comes back byte for byte, and a file that cannot
// be used changes nothing, neither in the database nor in the mouse.
#include <gtest/gtest.h>

#include <string>

#include "base/utf8_text.h"
#include "periconf/catalogue/key_catalogue.h"
#include "periconf/settings/profile_exchange.h"
#include "tests/cli/cli_rig.h"
#include "tests/storage/storage_fixture.h"

namespace {

using storagetest::DataFolder;
using storagetest::KeyRow;
using storagetest::kStem;

// Command bytes handed to AppliedFrames at the end of the file, where no applied frame may carry
// them.
constexpr int kMacroBlockFirst = 0xF0;
constexpr int kButtonFunction = 0xF6;

// A profile as the Windows program exports it: a macro on the forward
// button, a media key on the middle one.
std::string WindowsExport(const std::string& folder) {
  // A database in a folder of its own, so the rig's database learns of the macro and the keys
  // through the imported file alone.
  ConfigDatabase windows(DatabaseKind::kConfiguration);
  // EXPECT and not ASSERT, because ASSERT returns without a value and this function returns a
  // string.
  EXPECT_TRUE(windows.OpenForProduct(DataFolder(folder), kStem));
  // The number returned for the stored macro is what ties the button to it: it is saved as the
  // value of the macro key on the next line.
  const int copy = storagetest::AddCopyMacro(windows);
  windows.SaveMouseKey(KeyRow(1, 212, function_type::kMacro, copy, L"Copy"));
  windows.SaveMouseKey(KeyRow(1, 210, function_type::kMedia, 238, L"Play/Pause"));
  return ProfileFileText(ProfileForExport(windows, 1, L"Profile 1"));
}

TEST(CliFilesTest, AProfileOfTheWindowsProgramComesBackByteForByte) {
  for (const bool cable : {true, false}) {
    SCOPED_TRACE(cable ? "cable" : "receiver");
    // The folder name includes the connection, so the two rounds share neither database nor
    // simulated memory.
    CliRig rig(cable ? "cli-roundtrip-cable" : "cli-roundtrip-receiver", mousesim::Plugged(cable, !cable));
    const std::string exported = WindowsExport(cable ? "cli-windows-cable" : "cli-windows-receiver");
    storagetest::WriteBytes(WideFromUtf8(rig.folder + "/windows.xml"), exported);

    const CliRun imported = rig.Run({"profile", "import", rig.folder + "/windows.xml"});
    ASSERT_EQ(imported.exit_code, 0) << imported.err;
    EXPECT_EQ(imported.err, "") << "no progress when standard error is no terminal";
    const mousesim::KeyValues memory = rig.Memory();
    // A macro button has function 0 and its events in a block, while the media button has the
    // media value itself, 238, as its function.
    EXPECT_EQ(memory.at("profile1.button212.function"), "0");
    EXPECT_FALSE(memory.at("profile1.button212.block").empty());
    EXPECT_EQ(memory.at("profile1.button210.function"), "238");

    ASSERT_EQ(rig.Run({"profile", "export", rig.folder + "/back.xml"}).exit_code, 0);
    // Import stores the profile in the rig's database and export builds the text anew from there,
    // so equal bytes mean that nothing was lost, added or reordered on the way.
    EXPECT_EQ(storagetest::ReadBytes(WideFromUtf8(rig.folder + "/back.xml")), exported);

    const CliRun macros = rig.Run({"--json", "macro", "list"});
    // The profile file carries the macro with it; no separate macro import was run.
    EXPECT_EQ(macros.out, "{\"macros\":[{\"name\":\"Copy\",\"events\":2,\"times\":2}]}\n");
  }
}

TEST(CliFilesTest, AMacroGoesOutAndComesBackAndItsDeletionReachesTheMouse) {
  CliRig rig("cli-macro-files", mousesim::Plugged(false, true));
  storagetest::WriteBytes(WideFromUtf8(rig.folder + "/windows.xml"), WindowsExport("cli-macro-windows"));
  ASSERT_EQ(rig.Run({"profile", "import", rig.folder + "/windows.xml"}).exit_code, 0);
  ASSERT_EQ(rig.Run({"macro", "export", "Copy", rig.folder + "/copy.xml"}).exit_code, 0);
  ASSERT_EQ(rig.Run({"macro", "import", rig.folder + "/copy.xml"}).exit_code, 0);
  // The profile import already brought one "Copy". Importing the exported macro adds a second one
  // beside it, because a macro's name need not be unique.
  EXPECT_EQ(rig.Run({"macro", "list"}).out, "Copy (2 events)\nCopy (2 events)\n");

  ASSERT_EQ(rig.Run({"button", "back", "macro:Copy"}).exit_code, 0);
  EXPECT_FALSE(rig.Memory().at("profile1.button211.block").empty());
  ASSERT_EQ(rig.Run({"macro", "delete", "Copy"}).exit_code, 0);
  // Deleting by name removes one of the two macros, not both.
  EXPECT_EQ(rig.Run({"macro", "list"}).out, "Copy (2 events)\n");
  const mousesim::KeyValues memory = rig.Memory();
  // A button that played the deleted macro gets its own number back as its function and its block
  // is emptied, so the mouse does not go on playing a macro that is gone from the database.
  EXPECT_EQ(memory.at("profile1.button211.function"), "211");
  EXPECT_EQ(memory.at("profile1.button211.block"), "");
  EXPECT_EQ(memory.at("profile1.button212.function"), "212") << "the import gave it the same macro";
}

// The text is a std::string and not a C string because one case holds a zero byte.
struct HostileFile {
  const char* name;
  std::string text;
};

TEST(CliFilesTest, AFileThatCannotBeUsedChangesNothing) {
  // An item with a plain function and value, put inside a wrong root and behind a document type,
  // so that what surrounds it is the reason for the refusal.
  const std::string key = "<keyitems><item key_code=\"209\" macro_type=\"5\" macro_value=\"208\"/></keyitems>";
  // Some cases sit just past a limit: shortcut 16 follows the last one, 15, and the large file
  // holds 2 << 20 spaces, 2 MiB. The binary text passes its length, 3 bytes plus 9 for
  // "<profile>", since it begins with a zero byte and would otherwise be empty.
  const HostileFile files[] = {
      {"empty", ""},
      {"not xml", "profile, really"},
      {"wrong root", "<macro>" + key + "</macro>"},
      {"document type", "<!DOCTYPE profile SYSTEM \"http://127.0.0.1/p.dtd\"><profile>" + key + "</profile>"},
      {"no such button", "<profile><keyitems><item key_code=\"300\" macro_type=\"5\" macro_value=\"208\"/>"
                         "</keyitems></profile>"},
      {"shortcut 16", "<profile><keyitems><item key_code=\"209\" macro_type=\"7\" macro_value=\"16\"/>"
                      "</keyitems></profile>"},
      {"too large", "<profile>" + std::string(2 << 20, ' ') + "</profile>"},
      {"binary", std::string("\x00\xFF\xFE<profile>", 12)},
  };
  CliRig rig("cli-hostile", mousesim::Plugged(true, false));
  // A first run before the snapshot, so that what the program writes when it starts with an empty
  // folder is not taken for a change made by an import.
  ASSERT_EQ(rig.Run({"profile", "list"}).exit_code, 0);
  const std::string stored = rig.DatabaseBytes();
  const std::string path = rig.folder + "/hostile.xml";
  for (const HostileFile& file : files) {
    SCOPED_TRACE(file.name);
    storagetest::WriteBytes(WideFromUtf8(path), file.text);
    // The same file is offered to both imports, and both have to refuse it with exit code 4.
    for (const char* area : {"profile", "macro"}) {
      const CliRun run = rig.Run({area, "import", path});
      EXPECT_EQ(run.exit_code, 4) << area;
      EXPECT_NE(run.err.find("nothing was stored"), std::string::npos) << run.err;
    }
  }
  EXPECT_EQ(rig.Run({"profile", "import", rig.folder + "/not there.xml"}).exit_code, 4);
  // Compared once after all the imports, so a change made by one of them shows here but not which
  // one made it.
  EXPECT_EQ(rig.DatabaseBytes(), stored);
  EXPECT_EQ(rig.AppliedFrames(kButtonFunction), 0);
  EXPECT_EQ(rig.AppliedFrames(kMacroBlockFirst), 0);
}

}  // namespace
