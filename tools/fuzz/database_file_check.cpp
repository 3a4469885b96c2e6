/*
 * Writes the input to two files: the database that ConfigDatabase opens and a copy that it never
 * sees. SoundRows judges the copy and collects its rows before the opening, which may change or
 * set aside the other file. CheckDatabaseFile then compares what is on disk with the input's
 * bytes, and CheckOpened judges the database that was opened and looks for the collected rows.
 */
#include "tools/fuzz/database_file_check.h"

#include <sqlite3.h>

#include <set>

#include "base/utf8_text.h"
#include "periconf/storage/config_database.h"
#include "periconf/storage/database_repair.h"
#include "periconf/storage/db_file.h"
#include "periconf/storage/record_query.h"
#include "periconf/storage/sqlite_db.h"
#include "tools/fuzz/fuzz_scratch.h"

namespace {

constexpr char kStem[] = "fuzz";

// Every row of our tables as text, one entry per row; false when a table
// could not be read to its end.
bool ReadRows(SQLiteDB& db, std::set<std::string>* rows) {
  for (const SchemaObject& object : SchemaOf(DatabaseKind::kConfiguration)) {
    if (!object.IsTable()) continue;
    std::string columns;
    for (const TableColumn& column : object.columns) {
      // For columns a and b this builds quote(a) || ',' || quote(b). A bare NULL would turn the
      // whole joined text into NULL; quote makes it the word NULL. Equal rows of a table fold into
      // one entry of the set.
      columns += (columns.empty() ? "quote(" : " || ',' || quote(") + std::string(column.name) + ")";
    }
    RecordQuery query(db, ("SELECT " + columns + " FROM " + object.name).c_str());
    int step;
    while ((step = query.Step()) == SQLITE_ROW) rows->insert(std::string(object.name) + ":" + query.Utf8(0));
    // The loop also ends on an error, and only SQLITE_DONE shows that the table was read to its
    // end.
    if (step != SQLITE_DONE) return false;
  }
  return true;
}

// The rows of the file when our judgement finds it sound, else nothing.
bool SoundRows(const std::filesystem::path& file, std::set<std::string>* rows) {
  SQLiteDB db;
  if (!db.Open(file.string(), SQLITE_OPEN_READONLY)) return false;
  // Rows are read only after a sound judgement. A failed reading may leave some rows behind, so
  // the set counts only when this returns true.
  return CheckDatabase(db, DatabaseKind::kConfiguration) == DatabaseHealth::kSound && ReadRows(db, rows);
}

std::string FirstResult(SQLiteDB& db, const char* sql) {
  RecordQuery query(db, sql);
  return query.NextRow() ? query.Utf8(0) : std::string("(no answer)");
}

std::string CheckOpened(const std::filesystem::path& file, bool made_anew, const std::set<std::string>& kept_rows) {
  SQLiteDB db;
  if (!db.Open(file.string(), SQLITE_OPEN_READWRITE)) return "the opened file cannot be opened again";
  const DatabaseHealth health = CheckDatabase(db, DatabaseKind::kConfiguration);
  if (health != DatabaseHealth::kSound) return "the opened file is not sound: " + std::to_string(static_cast<int>(health));
  if (made_anew) {
    const std::string integrity = FirstResult(db, "PRAGMA integrity_check");
    if (integrity != "ok") return "the file made anew fails its integrity check: " + integrity;
  }
  std::set<std::string> rows;
  if (!ReadRows(db, &rows)) return "the opened file cannot be read whole";
  // The comparison runs one way: rows that the opening added are no fault.
  for (const std::string& row : kept_rows) {
    if (!rows.count(row)) return "a row of the sound file was lost: " + row.substr(0, 200);
  }
  return {};
}

}  // namespace

std::string CheckDatabaseFile(const std::uint8_t* data, std::size_t size) {
  const std::filesystem::path scratch = ScratchFolder("database");
  std::error_code error;
  // Clears what the previous input left, above all a file set aside, which would otherwise be
  // taken for this input's.
  std::filesystem::remove_all(scratch / "db", error);
  std::filesystem::create_directories(scratch / "db", error);
  const std::filesystem::path file = scratch / "db" / (std::string(kStem) + "_data_v6.db");
  const std::string input(reinterpret_cast<const char*>(data), size);
  WriteBytes(file, data, size);
  const std::filesystem::path before = scratch / "before.db";
  WriteBytes(before, data, size);
  std::set<std::string> sound_rows;
  const bool sound = SoundRows(before, &sound_rows);

  bool opened;
  {
    // The inner scope ends the ConfigDatabase before the files are read back and opened again.
    ConfigDatabase database(DatabaseKind::kConfiguration);
    opened = database.OpenForProduct(WideFromUtf8(scratch.string()) + kPathSeparator, WideFromUtf8(kStem));
  }
  const std::filesystem::path aside = file.string() + ".damaged-1";
  const bool set_aside = std::filesystem::exists(aside, error);
  if (set_aside && ReadBytes(aside) != input) return "the file set aside differs from the file found";
  if (set_aside && sound) return "a sound file was set aside";
  if (!opened) {
    // If the file was set aside, its bytes were already compared under the new name, so this
    // applies only when it stayed in place.
    if (!set_aside && ReadBytes(file) != input) return "a file that did not open was changed";
    return {};
  }
  // An empty input is made anew with nothing to set aside, so it counts as new as well. For an
  // unsound input no rows are asked for.
  return CheckOpened(file, set_aside || size == 0, sound ? sound_rows : std::set<std::string>());
}
