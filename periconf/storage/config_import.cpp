// Record routines: what a profile file adds, stored whole or not at all.
#include <map>

#include "periconf/storage/config_database.h"
#include "periconf/storage/record_writes.h"
#include "periconf/storage/sqlite_transaction.h"

namespace {

constexpr int kMacroFunctionType = 3;
// Custom key actions: run a program, open a web page, paste a text, switch
// the profile. Their value is a row of t_key_otherdata.
constexpr int kFirstCustomActionType = 8;
constexpr int kLastCustomActionType = 11;
constexpr int kWebPageType = 9;
constexpr int kPasteTextType = 10;

using KeyRowSaver = bool (*)(SQLiteDB& db, const KeyAssignmentRecord& record, int* row);

// Lock and transaction held by the caller. *renumbered maps each file
// number to its new number (the last of equal file numbers wins).
bool InsertMacros(SQLiteDB& db, const std::vector<ImportedMacro>& macros, std::map<int, int>* renumbered,
                  std::vector<int>* numbers) {
  for (const ImportedMacro& imported : macros) {
    const int number = InsertMacroRow(db, imported.macro);
    if (number <= 0) return false;
    for (MacroEventRecord event : imported.events) {
      event.macro_id = number;
      if (InsertMacroEventRow(db, event) <= 0) return false;
    }
    (*renumbered)[imported.macro.macro_id] = number;
    numbers->push_back(number);
  }
  return true;
}

// Lock and transaction held by the caller; a type 3 key naming an added
// macro takes its new number.
bool SaveKeys(SQLiteDB& db, const std::vector<KeyAssignmentRecord>& keys, int profile,
              const std::map<int, int>& renumbered, KeyRowSaver save) {
  for (KeyAssignmentRecord key : keys) {
    key.profile = profile;
    if (key.macro_type == kMacroFunctionType) {
      const auto found = renumbered.find(key.macro_value);
      if (found != renumbered.end()) key.macro_value = found->second;
    }
    int row = 0;
    if (!save(db, key, &row)) return false;
  }
  return true;
}

// Lock and transaction held by the caller. A custom key action's value is
// a row number of the exporting database, which here names some unrelated
// action of the owner's, or none: each stored action gets a row of its
// own. The file carries only the action's text, which is all a web page or
// a pasted text needs; a program or a profile to switch to stays empty,
// and such a key does nothing until it is set again.
bool AddCustomActionRows(SQLiteDB& db, std::vector<KeyAssignmentRecord>* keys) {
  for (KeyAssignmentRecord& key : *keys) {
    const bool custom = key.macro_type >= kFirstCustomActionType && key.macro_type <= kLastCustomActionType;
    if (!custom || (key.macro_value == 0 && key.macro_value2 == 0)) continue;
    const bool textIsParam = key.macro_type == kWebPageType || key.macro_type == kPasteTextType;
    key.macro_value = InsertOtherDataRow(db, key.macro_desc, textIsParam ? key.macro_desc : L"", key.macro_type);
    if (key.macro_value <= 0) return false;
  }
  return true;
}

}  // namespace

bool ConfigDatabase::ImportProfileRows(const std::vector<ImportedMacro>& macros,
                                       const std::vector<KeyAssignmentRecord>& keys, int profile,
                                       std::vector<int>* added) {
  added->clear();
  std::lock_guard<std::mutex> hold(lock_);
  SQLiteAutoTransaction transaction(&db_);
  if (!transaction.IsActive()) return false;
  std::vector<int> numbers;
  std::map<int, int> renumbered;
  if (!InsertMacros(db_, macros, &renumbered, &numbers)) return false;
  if (profile > 0 && !SaveKeys(db_, keys, profile, renumbered, SaveMouseKeyRow)) return false;
  if (!transaction.Commit()) return false;
  *added = std::move(numbers);
  return true;
}

int ConfigDatabase::ImportKeyboardProfile(const std::vector<ImportedMacro>& macros,
                                          const std::vector<KeyAssignmentRecord>& keys, const std::wstring& name,
                                          std::vector<int>* added) {
  added->clear();
  std::lock_guard<std::mutex> hold(lock_);
  SQLiteAutoTransaction transaction(&db_);
  if (!transaction.IsActive()) return 0;
  std::vector<int> numbers;
  std::map<int, int> renumbered;
  if (!InsertMacros(db_, macros, &renumbered, &numbers)) return 0;
  std::vector<KeyAssignmentRecord> stored = keys;
  if (!AddCustomActionRows(db_, &stored)) return 0;
  const int profile = InsertProfileRow(db_, name, L"");
  if (profile <= 0 || !SaveKeys(db_, stored, profile, renumbered, SaveKeyboardKeyRow)) return 0;
  if (!transaction.Commit()) return 0;
  *added = std::move(numbers);
  return profile;
}
