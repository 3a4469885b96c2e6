/*
 * Holds the table of commands and the steps the Run functions share. A command checks its words
 * and reports bad ones through WrongUse, calls ConnectMouse if it needs the mouse, lets page
 * handlers store settings and post tasks, and ends with SendPosted, whose result is the exit code.
 * Messages about failures go to standard error through Fail, while results go to standard output
 * through Print, so JSON output is not mixed with them.
 */
#include "periconf/cli/commands.h"

#include <unistd.h>

#include <cstdio>

#include "base/utf8_text.h"
#include "periconf/cli/cli_folders.h"
#include "periconf/cli/cli_outcome.h"
#include "periconf/product/language_ids.h"
#include "periconf/storage/profiles.h"

// The table is built on the first call and lives until the program ends, so the pointers
// FindCommand gives out stay valid. Each entry follows the field order of Command: name, usage,
// help, run. WrongUse prints the usage text as it stands here, so it must match what the Run
// function accepts.
const std::vector<Command>& Commands() {
  static const std::vector<Command> commands = {
      {"devices", "", "Lists the supported mice, their cable and receiver, and what is plugged in.", RunDevices},
      {"status", "", "Shows the link (cable or receiver), the battery, the active profile and the firmware.",
       RunStatus},
      {"profile", "list | switch N | export FILE | import FILE",
       "Lists the three on-board profiles, makes profile N active, or exchanges the active profile's buttons and "
       "macros with an XML file of the Windows program.",
       RunProfile},
      {"dpi", "show | set STAGE DPI [--colour RRGGBB] | select STAGE",
       "Shows the DPI stages 1-6, sets a stage's DPI (100 to 10000 in steps of 100) and indicator colour, or "
       "makes a stage active. Setting a stage makes it the active one, as on the DPI page.",
       RunDpi},
      {"rate", "125|250|500|1000", "Sets the report rate in Hz.", RunRate},
      {"debounce", "MS", "Sets the debounce time, 1 to 64 ms.", RunDebounce},
      {"light", "MODE [--brightness N] [--speed N] [--colour RRGGBB] [--direction left|right]",
       "Sets the lighting mode with its settings. Modes: static, breathing, neon, wave, zones, flash, reactive,\n"
       "marquee, lights-off. Brightness 0-3, speed 0-2. Screen sync and music follow the screen or the sound\n"
       "while the Windows program runs, and are not offered here.",
       RunLight},
      {"button", "BUTTON FUNCTION",
       "Assigns FUNCTION to BUTTON (left, right, middle, back, forward, dpi-up, dpi-down). Functions:\n"
       "  left-click right-click middle-click back forward dpi-up   mouse functions\n"
       "  dpi-down dpi-cycle dpi-stage-1 ... dpi-stage-6 sniper-dpi  DPI functions\n"
       "  media:NAME    play-pause stop previous-track next-track volume-up volume-down mute media-player\n"
       "  key:NAME      a keyboard key by its name (key:F13, key:A, key:Page-Up)\n"
       "  macro:NAME    a stored macro (periconf macro list)\n"
       "  shortcut:N    shortcut 1-15 (1 select all, 2 copy, 3 cut, 4 paste, 5 undo, 6 save, ...)\n"
       "  default       the button's factory function",
       RunButton},
      {"macro", "list | import FILE | export NAME FILE | delete NAME",
       "Lists the stored macros, or exchanges one with a macro file of the Windows program.", RunMacro},
      {"reset", "[--yes]", "Restores the factory settings of the mouse and of the stored profiles (asks first).",
       RunReset},
      {"wake", "move-to-wake|click-to-wake", "Sets how the mouse wakes up through the receiver.", RunWake},
  };
  return commands;
}

// Returns the code it was given, so a caller can report and leave in one statement.
int Fail(int code, const std::string& message) {
  std::fprintf(stderr, "periconf: %s\n", message.c_str());
  return code;
}

// Compares the whole name, case included; abbreviations do not match.
const Command* FindCommand(const std::string& name) {
  for (const Command& command : Commands()) {
    if (name == command.name) return &command;
  }
  return nullptr;
}

// The first word names the command, so its usage line can follow the message. With no words, or an
// unknown command, the message stands alone.
int WrongUse(const CommandLine& line, const std::string& message) {
  const Command* command = line.words.empty() ? nullptr : FindCommand(line.words[0]);
  const std::string usage = command ? std::string("\nusage: periconf ") + command->name + " " + command->usage : "";
  return Fail(outcome::kWrongUse, message + usage);
}

// Four failures share two exit codes: a missing library and a missing mouse give kNoDevice, a
// silent mouse and a refused one give kNoAnswer. Only the message tells them apart. A linked mouse
// prints nothing.
int ExplainLink(LinkOutcome outcome) {
  switch (outcome) {
    case LinkOutcome::kLinked:
      return outcome::kDone;
    case LinkOutcome::kNoLibrary:
      return Fail(outcome::kNoDevice,
                  "the HID library libhidapi-hidraw.so.0 cannot be loaded: install it (apt install "
                  "libhidapi-hidraw0)");
    case LinkOutcome::kNoDevice:
      return Fail(outcome::kNoDevice, "no mouse found: plug in its USB cable or its 2.4 GHz receiver");
    case LinkOutcome::kMouseSilent:
      return Fail(outcome::kNoAnswer,
                  "the receiver is plugged in but the mouse does not answer: switch the mouse on, bring it "
                  "closer or plug in its cable");
    case LinkOutcome::kDenied:
      return Fail(outcome::kNoAnswer,
                  "the mouse was found but access to it was denied. Install the udev rule (as root: install -m "
                  "644 " + Utf8FromWide(CliInstallFolder()) +
                      "70-periconf.rules /etc/udev/rules.d/ && udevadm control --reload && udevadm trigger), "
                      "then plug the mouse in again");
  }
  // Reached only by a value outside the enumeration, as each named outcome returns above.
  return outcome::kNoAnswer;
}

// Callers write "if (linked) return linked", which relies on kDone being zero and on the failure
// codes being nonzero.
int ConnectMouse(CliSession& session) { return ExplainLink(session.Connect()); }

// Call this after the page handlers, since they fill the list that RunPosted works through.
// Settings are stored before anything is sent, which is why the failure message says that the
// setting is kept.
int SendPosted(CliSession& session) {
  const TaskResult result = session.RunPosted();
  if (result.ok()) return outcome::kDone;
  char command[16] = "";
  // A command byte of 7 shows as " 0x07". Without a command the text stays empty and the message
  // still reads well.
  if (result.command != kNoCommand) std::snprintf(command, sizeof command, " 0x%02X", result.command);
  return Fail(outcome::kNoAnswer, std::string("the mouse did not take the command") + command + ": " +
                                      result.error + ". The setting is stored; run the command again once "
                                      "the mouse answers");
}

// The caller builds both forms and one is dropped. JSON gets its newline here. The text goes out
// through fputs, not as a printf format, because it can hold a percent sign, as the battery line
// of the status does.
void Print(const CommandLine& line, const JsonObject& json, const std::string& text) {
  const std::string out = line.json ? json.Text() + "\n" : text;
  std::fputs(out.c_str(), stdout);
}

// An empty result means the database gave no name for this profile.
std::string ProfileName(CliSession& session, int profile) {
  std::wstring name;
  if (!session.db().GetProfileName(profile, &name)) return {};
  return Utf8FromWide(ProfileDisplayText(name, language::kEnglish, session.texts().Text(kProfileWordText)));
}

bool ProgressIsShown() { return isatty(STDERR_FILENO) == 1; }
