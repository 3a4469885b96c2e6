// periconf profile: the button page's profile list and its exchange files,
// through the same routines as the window.
#include "base/utf8_text.h"
#include "periconf/cli/cli_outcome.h"
#include "periconf/cli/commands.h"
#include "periconf/product/language_ids.h"
#include "periconf/settings/profile_exchange.h"
#include "periconf/storage/profiles.h"

namespace {

// The wake-up value is only there because the call hands it back along with the list; it is
// dropped here.
ProfileList LoadProfiles(CliSession& session) {
  ProfileList list;
  int wake_up = 0;
  LoadProfileList(session.db(), DeviceFamily::kMouse, language::kEnglish, EnglishTexts(session.texts()), &list,
                  &wake_up);
  return list;
}

int ListProfiles(const CommandLine& line, CliSession& session) {
  const ProfileList list = LoadProfiles(session);
  std::vector<JsonObject> rows;
  std::string text;
  for (const ProfileEntry& entry : list.entries) {
    // The active row is found by profile number, not by its position in the list.
    const bool active = entry.profile == list.currentProfile;
    rows.push_back(JsonObject().Add("profile", entry.profile).Add("name", Utf8FromWide(entry.text)).Add("active", active));
    text += std::string(active ? "* " : "  ") + std::to_string(entry.profile) + " " + Utf8FromWide(entry.text) + "\n";
  }
  Print(line, JsonObject().Add("profiles", rows), text);
  return outcome::kDone;
}

int SwitchProfile(const CommandLine& line, CliSession& session) {
  ProfileList list = LoadProfiles(session);
  int index = -1;
  for (std::size_t i = 0; i < list.entries.size(); ++i) {
    // The number is compared as text, so "2" matches profile 2 but "02" does not. What is kept is
    // the position in the list, because SelectProfile takes an index. A missing or extra word
    // leaves it at -1 and gets the same message as an unknown profile.
    if (line.words.size() == 3 && line.words[2] == std::to_string(list.entries[i].profile)) index = static_cast<int>(i);
  }
  if (index < 0) return WrongUse(line, "no such profile; `periconf profile list` shows them");
  if (const int linked = ConnectMouse(session)) return linked;
  // The returned code is the task to post. The list is passed by pointer, so currentProfile is
  // read only after the call, and the session gets its profile before the post.
  const int code = SelectProfile(session.db(), DeviceFamily::kMouse, index, &list);
  session.SetProfile(list.currentProfile);
  session.Posting().post(code);
  return SendPosted(session);
}

int ExportProfile(const CommandLine& line, CliSession& session) {
  if (line.words.size() != 3) return WrongUse(line, "give the file to write");
  const ProfileList list = LoadProfiles(session);
  // Without this test a negative selection would index outside the entries on the next line.
  if (list.selected < 0) return Fail(outcome::kUnusableFile, "the database has no active profile");
  const ProfileEntry& entry = list.entries[list.selected];
  // The export works from the database alone and needs no connected mouse, unlike switch and
  // import.
  if (!WriteProfileFile(WideFromUtf8(line.words[2]), ProfileForExport(session.db(), entry.profile, entry.text))) {
    return Fail(outcome::kUnusableFile, "cannot write " + line.words[2] + ": check the folder and its permissions");
  }
  return outcome::kDone;
}

// These phrases follow the file's name and precede "; nothing was stored" in ImportProfile's
// message. Too many entries and values out of range share one text, and an error without a case is
// reported as not being a profile file.
std::string ImportRefusal(ProfileFileError error) {
  switch (error) {
    case ProfileFileError::kTooMany:
    case ProfileFileError::kOutOfRange:
      return "holds buttons or macros this mouse cannot take";
    case ProfileFileError::kTooManyEvents:
      return "holds a macro longer than a button can carry";
    case ProfileFileError::kUnreadable:
      return "cannot be read (missing, not readable, or larger than 1 MB)";
    default:
      return "is not a profile file";
  }
}

int ImportProfile(const CommandLine& line, CliSession& session) {
  if (line.words.size() != 3) return WrongUse(line, "give the file to read");
  // The connection is made before the file is imported, so an unreachable mouse leaves the stored
  // profile alone.
  if (const int linked = ConnectMouse(session)) return linked;
  // The file's contents go into the session's current profile; the command line cannot name
  // another target.
  const ProfileImport result = ImportProfileFile(session.db(), WideFromUtf8(line.words[2]), session.profile());
  if (result.error != ProfileFileError::kNone) {
    return Fail(outcome::kUnusableFile, line.words[2] + " " + ImportRefusal(result.error) + "; nothing was stored");
  }
  // This is a separate failure from the one above: the file was accepted, but the database did not
  // take it. Nothing is sent in either case, which keeps the mouse from getting buttons that are
  // not stored.
  if (!result.stored) return Fail(outcome::kUnusableFile, "the database did not store the profile; nothing changed");
  // The message comes before the post, because the sending it announces happens in SendPosted.
  if (ProgressIsShown()) session.ShowProgress("sending the buttons and their macros");
  session.Posting().post(task::kSendAllButtons);
  return SendPosted(session);
}

}  // namespace

// An absent action becomes an empty string, which matches no branch and ends in the usage message.
int RunProfile(const CommandLine& line, CliSession& session) {
  const std::string action = line.words.size() > 1 ? line.words[1] : "";
  if (action == "list" && line.words.size() == 2) return ListProfiles(line, session);
  if (action == "switch") return SwitchProfile(line, session);
  if (action == "export") return ExportProfile(line, session);
  if (action == "import") return ImportProfile(line, session);
  return WrongUse(line, "say list, switch, export or import");
}
