// Record routines: what a profile file adds, stored whole or not at all.
#include <map>

#include "periconf/storage/config_database.h"
#include "periconf/storage/record_writes.h"
#include "periconf/storage/sqlite_transaction.h"

namespace {

constexpr int kMacroFunctionType = 3;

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
  const int profile = InsertProfileRow(db_, name, L"");
  if (profile <= 0 || !SaveKeys(db_, keys, profile, renumbered, SaveKeyboardKeyRow)) return 0;
  if (!transaction.Commit()) return 0;
  *added = std::move(numbers);
  return profile;
}
