// periconf: the R480's settings from a Linux shell, over hidraw, on the
// same database and exchange files as the Windows program.
#include <cstdio>
#include <string>

#include "base/utf8_text.h"
#include "periconf/cli/cli_outcome.h"
#include "periconf/cli/commands.h"

namespace {

// With a command, prints its usage and help; with null, prints the list of commands and the exit
// codes.
void PrintHelp(const Command* only) {
  if (only) {
    std::printf("usage: periconf [--json] %s %s\n\n%s\n", only->name, only->usage, only->help);
    return;
  }
  std::printf("usage: periconf [--json] COMMAND [ARGUMENTS]\n\nCommands:\n");
  for (const Command& command : Commands()) std::printf("  %-9s %s\n", command.name, command.usage);
  std::printf(
      "\n`periconf COMMAND --help` explains a command. Exit codes: 0 done, 1 wrong use, 2 no device,\n"
      "3 the mouse did not answer or refused, 4 a file that cannot be used.\n"
      "PERICONF_HID_LIBRARY names another HID library than libhidapi-hidraw.so.0.\n");
}

}  // namespace

// Answers help and usage errors before a session exists, so these need neither installation files
// nor a database.
int main(int argc, char** argv) {
  const CommandLine line = ParseCommandLine(argc, argv);
  const Command* command = line.words.empty() ? nullptr : FindCommand(line.words[0]);
  // Help is answered before the line's error is looked at. With an unknown command it is not
  // answered, and the checks below report the problem.
  if (line.help && (line.words.empty() || command)) {
    PrintHelp(command);
    return outcome::kDone;
  }
  if (!line.error.empty()) return Fail(outcome::kWrongUse, line.error + "; `periconf --help` lists the commands");
  // words[0] exists here: a line without words has either been answered as help or carries an
  // error, and both have returned above.
  if (!command) return Fail(outcome::kWrongUse, "unknown command " + line.words[0] + "; `periconf --help` lists them");

  CliSession session;
  std::string missing;
  // Must precede OpenDatabase, which loads the profile list with the English texts read here.
  if (!session.ReadInstallation(&missing)) {
    return Fail(outcome::kUnusableFile, "cannot read " + missing + ": install periconf again (scripts/install-linux)");
  }
  if (!session.OpenDatabase()) {
    // An empty folder name tells a missing environment variable apart from a database or folder
    // that could not be opened.
    const std::string folder = Utf8FromWide(session.data_folder());
    return Fail(outcome::kUnusableFile, folder.empty() ? "neither XDG_DATA_HOME nor HOME names a folder for the settings"
                                                       : "cannot open the settings database in " + folder +
                                                             "db: check that folder and its permissions");
  }
  // The command's return value becomes the exit code of the process.
  return command->run(line, session);
}
