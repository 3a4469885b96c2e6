/*
 * Wraps one sqlite3_stmt: bind, step, read columns, then reset or finalize. SQLite counts bind
 * indexes from 1 but columns from 0.
 */
#include "periconf/storage/sqlite_statement.h"

#include <sqlite3.h>

SQLiteStatement::~SQLiteStatement() { Finalize(); }

// Clearing the pointer makes a second call harmless, so Prepare and the destructor can both call
// it.
void SQLiteStatement::Finalize() {
  if (statement_) {
    sqlite3_finalize(statement_);
    statement_ = nullptr;
  }
}

int SQLiteStatement::BindInt(int index, int value) {
  if (!statement_) return SQLITE_MISUSE;
  return sqlite3_bind_int(statement_, index, value);
}

int SQLiteStatement::BindInt64(int index, int64_t value) {
  if (!statement_) return SQLITE_MISUSE;
  return sqlite3_bind_int64(statement_, index, value);
}

int SQLiteStatement::BindText(int index, const char* utf8, int bytes) {
  if (!statement_) return SQLITE_MISUSE;
  return sqlite3_bind_text(statement_, index, utf8, bytes, SQLITE_STATIC);
}

// Gives SQLITE_ROW (100) while a row is ready to read and SQLITE_DONE (101) at the end.
int SQLiteStatement::Step() {
  if (!statement_) return SQLITE_MISUSE;
  return sqlite3_step(statement_);
}

void SQLiteStatement::Reset() {
  if (statement_) sqlite3_reset(statement_);
}

int SQLiteStatement::ColumnInt(int column) const {
  if (!statement_) return 0;
  return sqlite3_column_int(statement_, column);
}

int64_t SQLiteStatement::ColumnInt64(int column) const {
  if (!statement_) return 0;
  return sqlite3_column_int64(statement_, column);
}

// Null for a NULL column too. The text belongs to SQLite and is gone after the next Step, Reset or
// Finalize, so copy it first.
const char* SQLiteStatement::ColumnText(int column) const {
  if (!statement_) return nullptr;
  return reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
}
