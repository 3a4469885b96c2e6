// periconf reset and periconf wake: the settings page's two device settings.
#include <cstdio>
#include <iostream>

#include "base/utf8_text.h"
#include "periconf/cli/cli_outcome.h"
#include "periconf/cli/commands.h"
#include "periconf/settings/restore_defaults.h"
#include "periconf/settings/wake_up.h"

namespace {

// The settings page's wake-up entries: text number and stored method.
constexpr int kWakeUpEntries[][2] = {{184, kWakeUpMethodFirst}, {185, kWakeUpMethodLast}};
constexpr int kRestoreQuestionText = 167;

// With --yes nothing is asked. The question goes to stderr, which keeps it out of the standard
// output. End of input counts as no, and so does every answer other than y, Y or yes, an empty
// line included.
bool Confirmed(const CommandLine& line, const CliSession& session) {
  if (line.yes) return true;
  const std::string question = Utf8FromWide(session.texts().Text(kRestoreQuestionText));
  std::fprintf(stderr, "%s [y/N] ", question.c_str());
  std::string answer;
  if (!std::getline(std::cin, answer)) return false;
  return answer == "y" || answer == "Y" || answer == "yes";
}

}  // namespace

int RunReset(const CommandLine& line, CliSession& session) {
  if (line.words.size() != 1) return WrongUse(line, "reset takes no words, only --yes");
  // Connecting comes before the question and the restore, so without a mouse the user is not asked
  // and the database keeps its settings.
  if (const int linked = ConnectMouse(session)) return linked;
  if (!Confirmed(line, session)) return Fail(outcome::kWrongUse, "nothing was reset (answer y, or add --yes)");
  if (!RestoreDefaultDatabase(session.db(), EnglishTexts(session.texts()))) {
    return Fail(outcome::kUnusableFile, "the database could not be reset; nothing changed");
  }
  // The session's earlier profile and button no longer apply once the database is restored. Both
  // are set before the post, so the factory reset runs with the new selection.
  session.SetProfile(1);
  session.SetSelectedKey(0);
  session.Posting().post(task::kFactoryReset);
  return SendPosted(session);
}

int RunWake(const CommandLine& line, CliSession& session) {
  int method = 0;
  std::string names;
  // One pass does two jobs: it looks for the given word and gathers the accepted names for the
  // usage message. A wrong word count or an unknown word leaves method at 0, so no entry may use 0
  // as its value.
  for (const auto& [text, value] : kWakeUpEntries) {
    const std::string name = CommandWord(session.texts().Text(text));
    if (line.words.size() == 2 && line.words[1] == name) method = value;
    names += (names.empty() ? "" : " or ") + name;
  }
  if (method == 0) return WrongUse(line, "the method is " + names);
  if (const int linked = ConnectMouse(session)) return linked;
  // Connection 0 is the cable. The test stands before the store, so a refused command does not
  // change the saved method.
  if (session.link().state().connection == 0) {
    return Fail(outcome::kNoAnswer, "the wake-up method goes through the receiver: unplug the cable and try again");
  }
  if (!StoreWakeUpMethod(session.db(), method)) return Fail(outcome::kUnusableFile, "the database did not store it");
  session.Posting().post(task::kSendWakeUp);
  return SendPosted(session);
}
