/*
 * Owns one sqlite3 handle and guards each call against a missing connection. Open sets the handle,
 * Prepare fills an SQLiteStatement from it, and Close gives it up.
 */
#include "periconf/storage/sqlite_db.h"

#include <sqlite3.h>

#include <cstring>

#include "periconf/storage/sqlite_statement.h"

SQLiteDB::~SQLiteDB() {
  if (connection_) {
    sqlite3_interrupt(connection_);
    Close();
  }
}

bool SQLiteDB::Open(const std::string& utf8Path, int flags) {
  if (connection_) {
    sqlite3_interrupt(connection_);
    Close();
  }
  if (utf8Path.empty()) return false;
  sqlite3* opened = nullptr;
  if (sqlite3_open_v2(utf8Path.c_str(), &opened, flags, nullptr) != SQLITE_OK) {
    // SQLite usually hands out a handle even when opening fails, and it must be closed; closing
    // null does nothing.
    sqlite3_close(opened);
    return false;
  }
  connection_ = opened;
  Execute("PRAGMA synchronous = OFF; ");
  return true;
}

bool SQLiteDB::Close() {
  if (!connection_) return true;
  // SQLite refuses to close while statements are unfinalized. The handle is then kept, so Close
  // can be called again.
  if (sqlite3_close(connection_) != SQLITE_OK) return false;
  connection_ = nullptr;
  return true;
}

int SQLiteDB::Prepare(SQLiteStatement* statement, const char* sql, int length) {
  statement->Finalize();
  if (!connection_ || !sql) return SQLITE_MISUSE;
  // Counting the terminating zero lets SQLite use the text without copying it.
  if (length < 0) length = static_cast<int>(std::strlen(sql)) + 1;
  return sqlite3_prepare_v2(connection_, sql, length, &statement->statement_, nullptr);
}

int SQLiteDB::Execute(const char* sql) {
  if (!connection_ || !sql) return SQLITE_MISUSE;
  return sqlite3_exec(connection_, sql, nullptr, nullptr, nullptr);
}

int64_t SQLiteDB::LastInsertRowId() const {
  if (!connection_) return -1;
  return sqlite3_last_insert_rowid(connection_);
}

int SQLiteDB::Changes() const {
  if (!connection_) return 0;
  return sqlite3_changes(connection_);
}
