// One run of a record routine's statement: prepare, bind left to right,
// step, read columns. Text bound here is owned by the query, so it outlives
// every step. Internal to the storage folder; the caller holds the lock.
#pragma once
#include <cstdint>
#include <deque>
#include <string>

#include "periconf/storage/sqlite_statement.h"

class SQLiteDB;

class RecordQuery {
 public:
  // Without SQL text, nothing is prepared until Prepare.
  explicit RecordQuery(SQLiteDB& db, const char* sql = nullptr);
  RecordQuery(const RecordQuery&) = delete;
  RecordQuery& operator=(const RecordQuery&) = delete;

  // Finalizes the current statement and prepares the next one.
  void Prepare(const char* sql);
  // The same statement again, to be bound afresh: preparing costs far more
  // than running for statements run many times.
  void Rewind();

  RecordQuery& BindInt(int value);
  RecordQuery& BindInt64(int64_t value);
  RecordQuery& BindText(const std::wstring& text);
  RecordQuery& BindUtf8(std::string text);

  // Without a prepared statement, gives the code that preparing it failed with.
  int Step();
  // A write counts as done on SQLITE_OK, SQLITE_ROW or SQLITE_DONE.
  bool Run();
  // As Run, and at least one row was changed: an UPDATE or DELETE that
  // matched nothing did not do what was asked.
  bool RunChanging();
  // True while a row is there to read.
  bool NextRow();
  // The new row's number after a successful insert, else 0.
  int RunInsert();

  int Int(int column) const;
  int64_t Int64(int column) const;
  std::wstring Text(int column) const;
  std::string Utf8(int column) const;

 private:
  SQLiteDB& db_;
  SQLiteStatement statement_;
  int prepareResult_ = 21;  // SQLITE_MISUSE until something is prepared
  int nextIndex_ = 1;
  std::deque<std::string> texts_;
};
