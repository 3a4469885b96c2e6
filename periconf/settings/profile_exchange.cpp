#include "periconf/settings/profile_exchange.h"

#include "periconf/catalogue/key_catalogue.h"
#include "periconf/storage/config_database.h"

ProfileFile ProfileForExport(ConfigDatabase& db, int profile, const std::wstring& shown_name) {
  ProfileFile file;
  file.name = shown_name;
  db.ListMouseKeys(profile, &file.keys);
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

ProfileImport ImportProfileFile(ConfigDatabase& db, const std::wstring& path, int current_profile) {
  ProfileImport result;
  ProfileFile file;
  result.error = ReadProfileFile(path, &file);
  if (result.error != ProfileFileError::kNone) return result;

  std::vector<MacroRecord> present;
  db.ListMacros(&present);
  std::vector<ImportedMacro> missing;
  for (ImportedMacro& imported : file.macros) {
    bool known = false;
    for (const MacroRecord& macro : present) {
      known = known || (macro.macro_id == imported.macro.macro_id && macro.name == imported.macro.name);
    }
    if (!known) missing.push_back(std::move(imported));
  }
  result.stored = db.ImportProfileRows(missing, file.keys, current_profile, &result.added_macros);
  return result;
}
