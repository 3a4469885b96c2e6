// periconf macro: the macro page's list and its macro files.
#include "base/utf8_text.h"
#include "periconf/catalogue/key_catalogue.h"
#include "periconf/cli/cli_outcome.h"
#include "periconf/cli/commands.h"
#include "periconf/settings/macro_page.h"
#include "periconf/storage/config_database.h"

// Compares names in UTF-8, exactly and with case, because command words arrive in that form. The
// first match in the database's order wins, so a second macro of the same name is not reached from
// here. The result 0 means not found, and the callers test for it before they use the id.
int FindMacro(CliSession& session, const std::string& name) {
  std::vector<MacroRecord> macros;
  session.db().ListMacros(&macros);
  for (const MacroRecord& macro : macros) {
    if (Utf8FromWide(macro.name) == name) return macro.macro_id;
  }
  return 0;
}

namespace {

int ListMacros(const CommandLine& line, CliSession& session) {
  std::vector<MacroRecord> macros;
  session.db().ListMacros(&macros);
  std::vector<JsonObject> rows;
  std::string text;
  for (const MacroRecord& macro : macros) {
    std::vector<MacroEventRecord> events;
    // The events are read only to be counted, one query for each macro; their contents do not
    // reach the output.
    session.db().ListMacroEvents(macro.macro_id, &events);
    const int count = static_cast<int>(events.size());
    rows.push_back(JsonObject().Add("name", Utf8FromWide(macro.name)).Add("events", count).Add("times", macro.play_times));
    text += Utf8FromWide(macro.name) + " (" + std::to_string(count) + " events)\n";
  }
  Print(line, JsonObject().Add("macros", rows), text);
  return outcome::kDone;
}

// Each phrase is a predicate: ImportMacro puts the file's name in front and "; nothing was stored"
// behind it, so a new one must read well between the two. A status without its own case ends up as
// "is not a macro file".
std::string MacroRefusal(MacroFileStatus status) {
  switch (status) {
    case MacroFileStatus::kUnreadable:
      return "cannot be read (missing, not readable, or too large)";
    case MacroFileStatus::kTooManyEvents:
      return "holds more events than a button can carry";
    case MacroFileStatus::kBadValue:
      return "holds a setting or event the program never writes";
    case MacroFileStatus::kNotStored:
      return "could not be stored in the database";
    default:
      return "is not a macro file";
  }
}

int ImportMacro(const CommandLine& line, CliSession& session) {
  // The count includes the command and its action: macro, import and the file make three words.
  if (line.words.size() != 3) return WrongUse(line, "give the file to read");
  int macro = 0;
  const MacroFileStatus status = ImportMacroFile(session.db(), WideFromUtf8(line.words[2]), &macro);
  if (status != MacroFileStatus::kOk) {
    return Fail(outcome::kUnusableFile, line.words[2] + " " + MacroRefusal(status) + "; nothing was stored");
  }
  return outcome::kDone;
}

int ExportMacro(const CommandLine& line, CliSession& session) {
  if (line.words.size() != 4) return WrongUse(line, "give the macro's name and the file to write");
  const int macro = FindMacro(session, line.words[2]);
  // An id of 0 must stop here, since it stands for no match and not for a macro.
  if (macro == 0) return WrongUse(line, "no macro is called " + line.words[2] + "; `periconf macro list` shows them");
  if (!ExportMacroFile(session.db(), macro, WideFromUtf8(line.words[3]))) {
    return Fail(outcome::kUnusableFile, "cannot write " + line.words[3] + ": check the folder and its permissions");
  }
  return outcome::kDone;
}

int DeleteMacro(const CommandLine& line, CliSession& session) {
  if (line.words.size() != 3) return WrongUse(line, "give the macro's name");
  const int macro = FindMacro(session, line.words[2]);
  if (macro == 0) return WrongUse(line, "no macro is called " + line.words[2] + "; `periconf macro list` shows them");
  // The mouse is reached before anything is deleted, so a failed connection leaves the database as
  // it was. A nonzero result is already the outcome to return.
  if (const int linked = ConnectMouse(session)) return linked;
  std::vector<KeyAssignmentRecord> rows;
  // The assignments are read before the deletion, while they still show which buttons carry the
  // macro; the loop below works from this copy.
  session.db().ListMouseKeys(session.profile(), &rows);
  if (!session.db().DeleteMacro(macro)) return Fail(outcome::kUnusableFile, "the database did not delete it");
  // Its buttons go back to their factory functions, in the mouse too: a
  // button without a row is sent only on its own.
  int first = outcome::kDone;
  for (const KeyAssignmentRecord& row : rows) {
    // Both tests are needed: the value is taken as a macro id only when the row's type is kMacro,
    // and the same number under another type means something else.
    if (row.macro_type != function_type::kMacro || row.macro_value != macro) continue;
    // The posted task names no button, so the selection must be set before each post, and each
    // button is sent before the next one is selected.
    session.SetSelectedKey(row.key_code);
    session.Posting().post(task::kSendButton);
    const int sent = SendPosted(session);
    // A failed button does not stop the others, and the first failure is the one reported. If
    // three sends give done, failure A and failure B, the command returns A.
    if (first == outcome::kDone) first = sent;
  }
  return first;
}

}  // namespace

// Only list has its word count checked here; with an extra word it falls through to the usage
// message. The other actions check their own counts, so that they can say which word is wanted.
int RunMacro(const CommandLine& line, CliSession& session) {
  const std::string action = line.words.size() > 1 ? line.words[1] : "";
  if (action == "list" && line.words.size() == 2) return ListMacros(line, session);
  if (action == "import") return ImportMacro(line, session);
  if (action == "export") return ExportMacro(line, session);
  if (action == "delete") return DeleteMacro(line, session);
  return WrongUse(line, "say list, import, export or delete");
}
