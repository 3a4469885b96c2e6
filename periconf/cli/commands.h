// The commands of `periconf`, each with its usage and help, and the helpers
// they share: what a link outcome tells the user, running the posted tasks,
// printing text or JSON.
#pragma once
#include <string>
#include <vector>

#include "periconf/cli/cli_args.h"
#include "periconf/cli/cli_session.h"
#include "periconf/cli/json_object.h"

using CommandRun = int (*)(const CommandLine& line, CliSession& session);

struct Command {
  const char* name;
  const char* usage;  // the words after the command name
  const char* help;
  CommandRun run;
};

const std::vector<Command>& Commands();
// The command called `name`; null when there is none.
const Command* FindCommand(const std::string& name);

// "periconf: <message>" on standard error; gives `code`.
int Fail(int code, const std::string& message);
int WrongUse(const CommandLine& line, const std::string& message);
// Discovery; kDone when a mouse answers, else the exit code after saying
// what to do.
int ConnectMouse(CliSession& session);
// Tells the user what discovery found when no mouse answers; the exit code.
int ExplainLink(LinkOutcome outcome);
// Runs the posted tasks; kDone, or kNoAnswer after saying what failed.
int SendPosted(CliSession& session);
// Prints `json` with --json, else `text` (which ends with its own newline).
void Print(const CommandLine& line, const JsonObject& json, const std::string& text);
// "Profile 1" as the profile list shows it (UTF-8).
std::string ProfileName(CliSession& session, int profile);
// The first stored macro called `name`, or 0.
int FindMacro(CliSession& session, const std::string& name);
// Whether standard error is a terminal, where progress shows.
bool ProgressIsShown();

int RunDevices(const CommandLine& line, CliSession& session);
int RunStatus(const CommandLine& line, CliSession& session);
int RunProfile(const CommandLine& line, CliSession& session);
int RunDpi(const CommandLine& line, CliSession& session);
int RunRate(const CommandLine& line, CliSession& session);
int RunDebounce(const CommandLine& line, CliSession& session);
int RunLight(const CommandLine& line, CliSession& session);
int RunButton(const CommandLine& line, CliSession& session);
int RunMacro(const CommandLine& line, CliSession& session);
int RunReset(const CommandLine& line, CliSession& session);
int RunWake(const CommandLine& line, CliSession& session);
