// Judging an opened file against our schema.
#include "periconf/storage/database_repair.h"

#include <sqlite3.h>

#include <vector>

#include "periconf/storage/record_query.h"
#include "periconf/storage/sqlite_db.h"

namespace {

// Decides whether an opened file is sound, incomplete, damaged or merely unreadable at the moment.
// CheckDatabase first lets SQLite check the pages, then compares the tables and indexes with the
// schema, using ColumnsOf for the layouts. Read errors are collected along the way and judged
// before missing objects are, so a failed read is not mistaken for a missing table.
bool IsDamage(int result) { return result == SQLITE_CORRUPT || result == SQLITE_NOTADB; }

std::vector<std::string> OurColumns(const SchemaObject& table) {
  std::vector<std::string> names;
  for (const TableColumn& column : table.columns) names.push_back(column.name);
  return names;
}

}  // namespace

std::vector<std::string> ColumnsOf(SQLiteDB& db, const char* table, const char* schema, int* result) {
  std::vector<std::string> names;
  RecordQuery query(db, "SELECT name FROM pragma_table_info(?, ?)");
  query.BindUtf8(table).BindUtf8(schema);
  int step;
  while ((step = query.Step()) == SQLITE_ROW) names.push_back(query.Utf8(0));
  // Written only on failure, so one variable can be passed through many calls without a later
  // success hiding an earlier error.
  if (step != SQLITE_DONE) *result = step;
  return names;
}

DatabaseHealth CheckDatabase(SQLiteDB& db, DatabaseKind kind) {
  int result = SQLITE_OK;
  std::vector<std::string> tables;
  {
    RecordQuery check(db, "PRAGMA quick_check");
    int step = check.Step();
    if (step == SQLITE_ROW && check.Utf8(0) != "ok") return DatabaseHealth::kDamaged;
    if (step != SQLITE_ROW) return IsDamage(step) ? DatabaseHealth::kDamaged : DatabaseHealth::kUnreadable;

    // The escape makes the underscore literal, so SQLite's own tables such as sqlite_sequence are
    // left out of the list.
    check.Prepare("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite!_%' ESCAPE '!'");
    while ((step = check.Step()) == SQLITE_ROW) tables.push_back(check.Utf8(0));
    if (step != SQLITE_DONE) result = step;
  }

  bool missing = false;
  int ours = 0;
  for (const SchemaObject& object : SchemaOf(kind)) {
    if (!object.IsTable()) {
      RecordQuery index(db, "SELECT count(*) FROM sqlite_master WHERE type = 'index' AND name = ?");
      if (!index.BindUtf8(object.name).NextRow() || index.Int(0) == 0) missing = true;
      continue;
    }
    std::vector<std::string> columns = ColumnsOf(db, object.name, "main", &result);
    // May also mean a failed read; result then holds the error and is tested before missing
    // counts.
    if (columns.empty()) {
      missing = true;
    } else if (columns != OurColumns(object)) {
      return DatabaseHealth::kDamaged;  // a table of our name that is not ours
    } else {
      ++ours;
    }
  }
  if (result != SQLITE_OK) return IsDamage(result) ? DatabaseHealth::kDamaged : DatabaseHealth::kUnreadable;
  // Someone else's database: none of our tables, but tables of its own.
  if (ours == 0 && !tables.empty()) return DatabaseHealth::kDamaged;
  // A file without any tables also ends up here as kIncomplete.
  return missing ? DatabaseHealth::kIncomplete : DatabaseHealth::kSound;
}
