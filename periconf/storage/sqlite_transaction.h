// A transaction that lives as long as the object: constructing it begins,
// Commit ends it, and leaving the scope without Commit rolls it back.
#pragma once

class SQLiteDB;

class SQLiteAutoTransaction {
 public:
  // A null database makes every operation a no-op that reports failure.
  explicit SQLiteAutoTransaction(SQLiteDB* database);
  ~SQLiteAutoTransaction();
  SQLiteAutoTransaction(const SQLiteAutoTransaction&) = delete;
  SQLiteAutoTransaction& operator=(const SQLiteAutoTransaction&) = delete;

  // False when already active (the constructor began it) or no database.
  bool Begin();
  bool Commit();
  bool IsActive() const { return active_; }

 private:
  SQLiteDB* database_;
  bool active_ = false;
};
