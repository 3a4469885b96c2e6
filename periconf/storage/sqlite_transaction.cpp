#include "periconf/storage/sqlite_transaction.h"

#include "periconf/storage/sqlite_db.h"

SQLiteAutoTransaction::SQLiteAutoTransaction(SQLiteDB* database) : database_(database) { Begin(); }

SQLiteAutoTransaction::~SQLiteAutoTransaction() {
  if (active_) database_->Execute("ROLLBACK");
}

bool SQLiteAutoTransaction::Begin() {
  if (!database_ || active_) return false;
  // Only our own BEGIN may be rolled back or ended by us.
  active_ = database_->IsOpen() && database_->Execute("BEGIN") == 0;
  return active_;
}

bool SQLiteAutoTransaction::Commit() {
  if (!database_) return false;
  bool wasActive = active_;
  active_ = false;
  if (!wasActive) return false;
  if (database_->Execute("END") == 0) return true;
  // A transaction left open would swallow every later write.
  database_->Execute("ROLLBACK");
  return false;
}
