/*
 * Moves profiles between the database and exchange files. Export gathers a profile's keys and then
 * the macros those keys name. Both imports read and check the file, leave out macros the database
 * already has, hand the rest to one database call and log the outcome; a file that fails the check
 * never reaches the database.
 */
#include "periconf/settings/profile_exchange.h"

#include "periconf/catalogue/key_catalogue.h"
#include "periconf/settings/exchange_trail.h"
#include "periconf/settings/keyboard_tasks.h"
#include "periconf/storage/config_database.h"

ProfileFile ProfileForExport(ConfigDatabase& db, int profile, const std::wstring& shown_name) {
  ProfileFile file;
  file.name = shown_name;
  db.ListMouseKeys(profile, &file.keys);
  // Walks the keys in order, so two keys with the same macro put it in the file twice.
  for (const KeyAssignmentRecord& key : file.keys) {
    if (key.macro_type != function_type::kMacro) continue;
    ImportedMacro used;
    // A macro deleted since it was assigned has nothing to travel with.
    if (!db.GetMacro(key.macro_value, &used.macro)) continue;
    db.ListMacroEvents(key.macro_value, &used.events);
    file.macros.push_back(std::move(used));
  }
  return file;
}

namespace {

// The file's macros that the database does not hold under the same name
// and number.
std::vector<ImportedMacro> MacrosToAdd(ConfigDatabase& db, std::vector<ImportedMacro> macros) {
  std::vector<MacroRecord> present;
  db.ListMacros(&present);
  std::vector<ImportedMacro> missing;
  for (ImportedMacro& imported : macros) {
    bool known = false;
    for (const MacroRecord& macro : present) {
      // Name and number must both match: if the file has macro 5 "Copy" and the database has 5
      // "Paste", the file's macro counts as missing and is added.
      known = known || (macro.macro_id == imported.macro.macro_id && macro.name == imported.macro.name);
    }
    if (!known) missing.push_back(std::move(imported));
  }
  return missing;
}

}  // namespace

ProfileImport ImportProfileFile(ConfigDatabase& db, const std::wstring& path, int current_profile) {
  ProfileImport result;
  ProfileFile file;
  result.error = ReadProfileFile(path, DeviceFamily::kMouse, &file);
  if (result.error == ProfileFileError::kNone) {
    // The keys go along with the file's own macro numbers; ImportProfileRows gets them in the same
    // call as the new macros.
    result.stored = db.ImportProfileRows(MacrosToAdd(db, std::move(file.macros)), file.keys, current_profile,
                                         &result.added_macros);
  }
  LogExchange("profile import", path, result.error != ProfileFileError::kNone ? OutcomeName(result.error)
                                      : result.stored                         ? "stored"
                                                                              : "not stored");
  return result;
}

KeyboardProfileImport ImportKeyboardProfileFile(ConfigDatabase& db, const std::wstring& path,
                                                const std::wstring& fallback_name) {
  KeyboardProfileImport result;
  ProfileFile file;
  result.error = ReadProfileFile(path, DeviceFamily::kKeyboard, &file);
  if (result.error != ProfileFileError::kNone) {
    LogExchange("keyboard profile import", path, OutcomeName(result.error));
    return result;
  }
  // An empty name could never be renamed back to one.
  result.name = file.name.empty() ? fallback_name : file.name;
  result.profile =
      db.ImportKeyboardProfile(MacrosToAdd(db, std::move(file.macros)), file.keys, result.name, &result.added_macros);
  // A profile number above 0 means the import was stored; otherwise keys_not_sent stays 0.
  if (result.profile > 0) result.keys_not_sent = KeysNotSent(file.keys);
  LogExchange("keyboard profile import", path, result.profile > 0 ? "stored" : "not stored");
  return result;
}

int ImportMessageText(ProfileFileError error, bool stored, int unfit_text) {
  constexpr int kUnreadableText = 843;
  constexpr int kNotStoredText = 847;
  // The default takes kUnreadable, kNotXml, kWrongRoot and kDocumentType, so an error value added
  // later also gets the unreadable text until it has its own case.
  switch (error) {
    case ProfileFileError::kNone:
      return stored ? 0 : kNotStoredText;
    case ProfileFileError::kTooMany:
    case ProfileFileError::kOutOfRange:
      return unfit_text;
    case ProfileFileError::kTooManyEvents:
      return kTooManyEventsText;
    default:
      return kUnreadableText;
  }
}
