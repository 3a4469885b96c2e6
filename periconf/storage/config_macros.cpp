// Record routines: macros and their events.
#include "periconf/storage/config_database.h"
#include "periconf/storage/record_query.h"
#include "periconf/storage/record_writes.h"
#include "periconf/storage/sqlite_transaction.h"

namespace {

// Stores macros and the events that belong to them, linked by macro_id. The two row inserts are
// plain functions on a SQLiteDB and take no lock, so the methods here can use them alone or inside
// a larger transaction. A macro and its events are written by inserting the macro first, since its
// new number must be stamped on each event. Methods that change several rows which belong together
// commit only at the end, and an earlier return leaves the database as it was.
constexpr char kInsertMacro[] =
    "INSERT INTO t_macro_data(play_times, delay_type, delay_time, link_count, loop_type, name) "
    "VALUES (?, ?, ?, ?, ?, ?);";
constexpr char kInsertEvent[] =
    "INSERT INTO t_macrorecord(macro_id, type, record_index, desc, value, delay_time) VALUES (?, ?, ?, ?, ?, ?);";
// The macro_type of a key or mouse button entry whose macro_value is a macro number. DeleteMacro
// needs it so that entries of other types that happen to hold the same value are kept.
constexpr int kMacroFunctionType = 3;

MacroRecord ReadMacro(const RecordQuery& query) {
  // The positions follow SELECT * on t_macro_data: the number first, then the columns in the order
  // of kInsertMacro, with the name last at 6.
  return {query.Int(0), query.Int(1), query.Int(2), query.Int(3), query.Int(4), query.Int(5), query.Text(6)};
}

}  // namespace

int InsertMacroEventRow(SQLiteDB& db, const MacroEventRecord& e) {
  // The event's macro_id is stored as given, so it must be set before the call. Bind order follows
  // kInsertEvent.
  RecordQuery query(db, kInsertEvent);
  query.BindInt(e.macro_id).BindInt(e.type).BindInt(e.record_index).BindText(e.desc).BindInt(e.value);
  return query.BindInt(e.delay_time).RunInsert();
}

int InsertMacroRow(SQLiteDB& db, const MacroRecord& m) {
  // The record's macro_id is not used; the new number is the return value, with 0 or less taken as
  // failure by the callers here.
  RecordQuery query(db, kInsertMacro);
  query.BindInt(m.play_times).BindInt(m.delay_type).BindInt(m.delay_time).BindInt(m.link_count);
  return query.BindInt(m.loop_type).BindText(m.name).RunInsert();
}

namespace {

// Lock held by the caller; false at the first event that is not stored.
bool InsertEvents(SQLiteDB& db, int macroId, std::vector<MacroEventRecord>& events) {
  for (MacroEventRecord& event : events) {
    // Overwrites whatever number the event carried, which is why the list is taken by non-const
    // reference. Events copied from macro 5 and stored under macro 9 all end up with 9.
    event.macro_id = macroId;
    if (InsertMacroEventRow(db, event) <= 0) return false;
  }
  return true;
}

}  // namespace

int ConfigDatabase::AddMacro(const std::wstring& name) {
  MacroRecord macro;
  macro.play_times = 1;
  macro.delay_type = 1;
  macro.name = name;
  // The lock is not taken here because AddMacroWithSettings takes it, and a std::mutex must not be
  // locked twice by one thread.
  return AddMacroWithSettings(macro);
}

int ConfigDatabase::AddMacroWithSettings(const MacroRecord& m) {
  std::lock_guard<std::mutex> hold(lock_);
  return InsertMacroRow(db_, m);
}

bool ConfigDatabase::RenameMacro(int macroId, const std::wstring& name) {
  std::lock_guard<std::mutex> hold(lock_);
  RecordQuery query(db_, "UPDATE t_macro_data SET name = ? WHERE macro_id = ?");
  return query.BindText(name).BindInt(macroId).RunChanging();
}

bool ConfigDatabase::UpdateMacroSettings(const MacroRecord& m) {
  std::lock_guard<std::mutex> hold(lock_);
  // The name and link_count are left as they are; RenameMacro changes the name.
  RecordQuery query(db_,
                    "UPDATE t_macro_data SET play_times = ?, delay_type = ?, delay_time = ?, loop_type = ? "
                    "WHERE macro_id = ?");
  return query.BindInt(m.play_times).BindInt(m.delay_type).BindInt(m.delay_time).BindInt(m.loop_type)
      .BindInt(m.macro_id)
      .RunChanging();
}

bool ConfigDatabase::DeleteMacro(int macroId) {
  std::lock_guard<std::mutex> hold(lock_);
  SQLiteAutoTransaction transaction(&db_);
  RecordQuery query(db_, "DELETE FROM t_macro_data WHERE macro_id = ?");
  // An unknown macro ends the call here, before events or button entries are touched.
  if (!query.BindInt(macroId).RunChanging()) return false;
  query.Prepare("DELETE FROM t_macrorecord WHERE macro_id = ?");
  // Run is enough from here on: a macro may have no events and no button may use it, and neither
  // is a failure.
  if (!query.BindInt(macroId).Run()) return false;
  // A button left naming the macro would send an empty block, or play a
  // later macro given the same number; it gets its own function back.
  for (const char* keys : {"DELETE FROM t_key_macro_data WHERE macro_type = ? and macro_value = ?",
                           "DELETE FROM t_mousekey_macro_data WHERE macro_type = ? and macro_value = ?"}) {
    query.Prepare(keys);
    // Both the type and the value must match. For macro 5 an entry with type 3 and value 5 goes,
    // while one with type 1 and value 5 stays.
    if (!query.BindInt(kMacroFunctionType).BindInt(macroId).Run()) return false;
  }
  return transaction.Commit();
}

bool ConfigDatabase::GetMacroPlayTimes(int macroId, int* playTimes) {
  std::lock_guard<std::mutex> hold(lock_);
  // The output is written only when the macro exists, so the caller's value survives a false
  // result.
  RecordQuery query(db_, "SELECT play_times FROM t_macro_data WHERE macro_id = ?");
  if (!query.BindInt(macroId).NextRow()) return false;
  *playTimes = query.Int(0);
  return true;
}

bool ConfigDatabase::GetMacro(int macroId, MacroRecord* macro) {
  std::lock_guard<std::mutex> hold(lock_);
  RecordQuery query(db_, "SELECT * FROM t_macro_data WHERE macro_id = ?");
  if (!query.BindInt(macroId).NextRow()) return false;
  *macro = ReadMacro(query);
  return true;
}

int ConfigDatabase::ListMacros(std::vector<MacroRecord>* macros) {
  macros->clear();
  std::lock_guard<std::mutex> hold(lock_);
  RecordQuery query(db_, "SELECT * FROM t_macro_data");
  while (query.NextRow()) macros->push_back(ReadMacro(query));
  return static_cast<int>(macros->size());
}

int ConfigDatabase::AddMacroEvent(const MacroEventRecord& event) {
  std::lock_guard<std::mutex> hold(lock_);
  return InsertMacroEventRow(db_, event);
}

// Unlike InsertEvents, this keeps each event's own macro_id, so one call may store events of
// several macros. One failed insert drops the whole batch.
bool ConfigDatabase::AddMacroEvents(const std::vector<MacroEventRecord>& events) {
  std::lock_guard<std::mutex> hold(lock_);
  SQLiteAutoTransaction transaction(&db_);
  for (const MacroEventRecord& event : events) {
    if (InsertMacroEventRow(db_, event) <= 0) return false;
  }
  return transaction.Commit();
}

int ConfigDatabase::ListMacroEvents(int macroId, std::vector<MacroEventRecord>* events) {
  events->clear();
  std::lock_guard<std::mutex> hold(lock_);
  // Playback order is held in record_index and not in the row numbers, so the sort is needed even
  // if events were stored out of order.
  RecordQuery query(db_, "SELECT * FROM t_macrorecord WHERE macro_id = ? ORDER BY record_index ASC");
  query.BindInt(macroId);
  while (query.NextRow()) {
    events->push_back({query.Int(0), query.Int(1), query.Int(2), query.Int(3), query.Text(4), query.Int(5),
                       query.Int(6)});
  }
  return static_cast<int>(events->size());
}

bool ConfigDatabase::DeleteMacroEvents(int macroId) {
  std::lock_guard<std::mutex> hold(lock_);
  RecordQuery query(db_, "DELETE FROM t_macrorecord WHERE macro_id = ?");
  return query.BindInt(macroId).Run();
}

// The list is taken by value because InsertEvents writes macro_id into it. An empty list simply
// leaves the macro without events.
bool ConfigDatabase::ReplaceMacroEvents(int macroId, std::vector<MacroEventRecord> events) {
  std::lock_guard<std::mutex> hold(lock_);
  SQLiteAutoTransaction transaction(&db_);
  RecordQuery erase(db_, "DELETE FROM t_macrorecord WHERE macro_id = ?");
  // The old events are deleted first so the new ones are not caught by the same condition. Having
  // no old events is fine, and a failed insert brings the deleted ones back.
  if (!erase.BindInt(macroId).Run() || !InsertEvents(db_, macroId, events)) return false;
  return transaction.Commit();
}

int ConfigDatabase::AddMacroWithEvents(const MacroRecord& m, std::vector<MacroEventRecord> events) {
  std::lock_guard<std::mutex> hold(lock_);
  SQLiteAutoTransaction transaction(&db_);
  const int macroId = InsertMacroRow(db_, m);
  // The order of the tests matters: events are inserted only under a valid number, and Commit is
  // reached only when all of them are stored. A failure at any step gives 0 and leaves no macro
  // without its events.
  if (macroId <= 0 || !InsertEvents(db_, macroId, events) || !transaction.Commit()) return 0;
  return macroId;
}
