// Record routines: mouse buttons and keyboard keys, which share one row
// shape, and the extra data of custom keyboard actions.
#include "periconf/storage/config_database.h"
#include "periconf/storage/record_query.h"
#include "periconf/storage/record_writes.h"
#include "periconf/storage/sqlite_transaction.h"

namespace {

// The two key tables differ only in name; their SQL texts are chosen here.
struct KeyTableSql {
  // Takes profile, layer and key code in that order, like get; list takes only the first two.
  const char* remove;
  // Takes ten values in the order in which SaveKey binds them; a column added here needs its bind
  // there, in both tables' texts.
  const char* insert;
  const char* get;
  const char* list;
};

const KeyTableSql kMouseKeys = {
    "DELETE FROM t_mousekey_macro_data WHERE profile = ? and fn_layer = ? and key_code = ?",
    "INSERT INTO t_mousekey_macro_data(profile, fn_layer, key_code, layout_value, layout_desc, "
    "macro_type, macro_value, macro_value2, macro_value3, macro_desc) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?);",
    "SELECT * FROM t_mousekey_macro_data WHERE profile = ? and fn_layer = ? and key_code = ?",
    "SELECT * FROM t_mousekey_macro_data WHERE profile = ? and fn_layer = ?",
};

const KeyTableSql kKeyboardKeys = {
    "DELETE FROM t_key_macro_data WHERE profile = ? and fn_layer = ? and key_code = ?",
    "INSERT INTO t_key_macro_data(profile, fn_layer, key_code, layout_value, layout_desc, "
    "macro_type, macro_value, macro_value2, macro_value3, macro_desc) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?);",
    "SELECT * FROM t_key_macro_data WHERE profile = ? and fn_layer = ? and key_code = ?",
    "SELECT * FROM t_key_macro_data WHERE profile = ? and fn_layer = ?",
};

// Reads SELECT * by position: column 0 comes before the ten that the insert names, so layout_desc,
// the fifth of those, is column 5. Adding or moving a table column anywhere but at the end shifts
// these numbers.
KeyAssignmentRecord ReadKey(const RecordQuery& query) {
  return {query.Int(0), query.Int(1), query.Int(2), query.Int(3), query.Int(4),  query.Text(5),
          query.Int(6), query.Int(7), query.Int(8), query.Int(9), query.Text(10)};
}

// Lock held by the caller.
bool SaveKey(SQLiteDB& db, const KeyTableSql& sql, const KeyAssignmentRecord& r, int* row) {
  *row = 0;
  // The old row goes first in every case, so saving again replaces the assignment instead of
  // adding a second row for the same key.
  RecordQuery query(db, sql.remove);
  if (!query.BindInt(r.profile).BindInt(r.fn_layer).BindInt(r.key_code).Run()) return false;
  // Success with *row left at 0 means the key was only cleared. Both values must be 0 for this: a
  // macro_value of 0 with a macro_value2 of 5 is still stored.
  if (r.macro_value == 0 && r.macro_value2 == 0) return true;
  query.Prepare(sql.insert);
  query.BindInt(r.profile).BindInt(r.fn_layer).BindInt(r.key_code).BindInt(r.layout_value).BindText(r.layout_desc);
  query.BindInt(r.macro_type).BindInt(r.macro_value).BindInt(r.macro_value2).BindInt(r.macro_value3);
  *row = query.BindText(r.macro_desc).RunInsert();
  return *row > 0;
}

// The delete and the insert in one transaction: a key is never left
// without its row by a program ended between them.
int SaveKeyWhole(SQLiteDB& db, const KeyTableSql& sql, const KeyAssignmentRecord& r) {
  // Commits the delete-only case as well. The result is 0 both for a cleared key and for a
  // failure, so a caller that must tell them apart needs SaveKey's bool.
  SQLiteAutoTransaction transaction(&db);
  int row = 0;
  if (!SaveKey(db, sql, r, &row) || !transaction.Commit()) return 0;
  return row;
}

// Leaves *record unchanged when there is no matching row.
bool GetKey(SQLiteDB& db, const KeyTableSql& sql, int profile, int fnLayer, int keyCode, KeyAssignmentRecord* record) {
  RecordQuery query(db, sql.get);
  if (!query.BindInt(profile).BindInt(fnLayer).BindInt(keyCode).NextRow()) return false;
  *record = ReadKey(query);
  return true;
}

// Drops the old contents of *records first. The query names no order, so callers must not rely on
// the sequence of the keys. A read that fails midway also ends the loop, giving a shorter list.
int ListKeys(SQLiteDB& db, const KeyTableSql& sql, int profile, int fnLayer, std::vector<KeyAssignmentRecord>* records) {
  records->clear();
  RecordQuery query(db, sql.list);
  query.BindInt(profile).BindInt(fnLayer);
  while (query.NextRow()) records->push_back(ReadKey(query));
  return static_cast<int>(records->size());
}

}  // namespace

// For callers that already hold the lock and a transaction, as ImportProfileRows does;
// SaveMouseKey would lock a second time and commit on its own.
bool SaveMouseKeyRow(SQLiteDB& db, const KeyAssignmentRecord& record, int* row) {
  return SaveKey(db, kMouseKeys, record, row);
}

bool SaveKeyboardKeyRow(SQLiteDB& db, const KeyAssignmentRecord& record, int* row) {
  return SaveKey(db, kKeyboardKeys, record, row);
}

// The row is stored under the record's own fn_layer, which must be 0 for GetMouseKey and
// ListMouseKeys to find it again.
int ConfigDatabase::SaveMouseKey(const KeyAssignmentRecord& record) {
  std::lock_guard<std::mutex> hold(lock_);
  return SaveKeyWhole(db_, kMouseKeys, record);
}

bool ConfigDatabase::GetMouseKey(int profile, int keyCode, KeyAssignmentRecord* record) {
  std::lock_guard<std::mutex> hold(lock_);
  return GetKey(db_, kMouseKeys, profile, 0, keyCode, record);
}

int ConfigDatabase::ListMouseKeys(int profile, std::vector<KeyAssignmentRecord>* records) {
  std::lock_guard<std::mutex> hold(lock_);
  return ListKeys(db_, kMouseKeys, profile, 0, records);
}

int ConfigDatabase::SaveKeyAssignment(const KeyAssignmentRecord& record) {
  if (record.key_code == 0) return 0;
  std::lock_guard<std::mutex> hold(lock_);
  return SaveKeyWhole(db_, kKeyboardKeys, record);
}

bool ConfigDatabase::GetKeyAssignment(int profile, int fnLayer, int keyCode, KeyAssignmentRecord* record) {
  std::lock_guard<std::mutex> hold(lock_);
  return GetKey(db_, kKeyboardKeys, profile, fnLayer, keyCode, record);
}

int ConfigDatabase::ListKeyAssignments(int profile, int fnLayer, std::vector<KeyAssignmentRecord>* records) {
  std::lock_guard<std::mutex> hold(lock_);
  return ListKeys(db_, kKeyboardKeys, profile, fnLayer, records);
}

// Covers all function layers of the profile. Mouse buttons are in another table and stay, as do
// the t_key_otherdata rows that custom actions refer to.
void ConfigDatabase::ClearProfileKeys(int profile) {
  std::lock_guard<std::mutex> hold(lock_);
  RecordQuery query(db_, "DELETE FROM t_key_macro_data WHERE profile = ?");
  query.BindInt(profile).Run();
}

// Lock held by the caller, so that an import can add rows inside its own transaction. The row
// number returned becomes the key's macro_value, by which GetOtherData finds the row again.
int InsertOtherDataRow(SQLiteDB& db, const std::wstring& text, const std::wstring& param, int type) {
  RecordQuery query(db, "INSERT INTO t_key_otherdata(macro_desc, param, type) VALUES (?, ?, ?);");
  return query.BindText(text).BindText(param).BindInt(type).RunInsert();
}

int ConfigDatabase::AddOtherData(const std::wstring& text, const std::wstring& param, int type) {
  std::lock_guard<std::mutex> hold(lock_);
  return InsertOtherDataRow(db_, text, param, type);
}

bool ConfigDatabase::GetOtherData(int macroValue, OtherDataRecord* data) {
  std::lock_guard<std::mutex> hold(lock_);
  // Names its columns, unlike the key queries, so the positions read below follow this text and
  // not the table's layout.
  RecordQuery query(db_, "SELECT macro_desc, param, type FROM t_key_otherdata WHERE macro_value = ?");
  if (!query.BindInt(macroValue).NextRow()) return false;
  *data = {query.Text(0), query.Text(1), query.Int(2)};
  return true;
}
