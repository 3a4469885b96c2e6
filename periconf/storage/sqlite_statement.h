// One prepared statement. SQLiteDB::Prepare fills it (finalizing whatever it
// held before), so one object can run several statements in a row; the
// destructor finalizes the last one.
#pragma once
#include <cstdint>

struct sqlite3_stmt;

class SQLiteStatement {
 public:
  SQLiteStatement() = default;
  ~SQLiteStatement();
  SQLiteStatement(const SQLiteStatement&) = delete;
  SQLiteStatement& operator=(const SQLiteStatement&) = delete;

  // Each gives SQLITE_MISUSE (21) when nothing is prepared.
  int BindInt(int index, int value);
  // Row numbers run past 32 bits.
  int BindInt64(int index, int64_t value);
  // The bytes are not copied: they must outlive the statement's steps.
  int BindText(int index, const char* utf8, int bytes);
  int Step();
  // Ready to step again from the start; bindings stay.
  void Reset();

  // 0 and null when nothing is prepared.
  int ColumnInt(int column) const;
  int64_t ColumnInt64(int column) const;
  const char* ColumnText(int column) const;

  bool IsPrepared() const { return statement_ != nullptr; }
  void Finalize();

 private:
  friend class SQLiteDB;
  sqlite3_stmt* statement_ = nullptr;
};
