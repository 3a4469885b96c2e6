// Record routines: what a profile file adds, stored whole or not at all.
#include <map>

#include "periconf/storage/config_database.h"
#include "periconf/storage/record_writes.h"
#include "periconf/storage/sqlite_transaction.h"

namespace {

constexpr int kMacroFunctionType = 3;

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
  for (const ImportedMacro& imported : macros) {
    const int number = InsertMacroRow(db_, imported.macro);
    if (number <= 0) return false;
    for (MacroEventRecord event : imported.events) {
      event.macro_id = number;
      if (InsertMacroEventRow(db_, event) <= 0) return false;
    }
    renumbered[imported.macro.macro_id] = number;
    numbers.push_back(number);
  }
  if (profile > 0) {
    for (KeyAssignmentRecord key : keys) {
      key.profile = profile;
      if (key.macro_type == kMacroFunctionType) {
        const auto found = renumbered.find(key.macro_value);
        if (found != renumbered.end()) key.macro_value = found->second;
      }
      int row = 0;
      if (!SaveMouseKeyRow(db_, key, &row)) return false;
    }
  }
  if (!transaction.Commit()) return false;
  *added = std::move(numbers);
  return true;
}
