// One SQLite connection. Closing interrupts whatever still runs on it.
#pragma once
#include <cstdint>
#include <string>

struct sqlite3;
class SQLiteStatement;

class SQLiteDB {
 public:
  SQLiteDB() = default;
  ~SQLiteDB();
  SQLiteDB(const SQLiteDB&) = delete;
  SQLiteDB& operator=(const SQLiteDB&) = delete;

  // Closes a held connection first. Durability is traded for speed: every
  // connection runs with synchronous writes off.
  bool Open(const std::string& utf8Path, int flags);
  // True when nothing is open afterwards.
  bool Close();
  bool IsOpen() const { return connection_ != nullptr; }

  // A negative length means the text runs to its terminating zero.
  // SQLITE_MISUSE (21) without a connection or text.
  int Prepare(SQLiteStatement* statement, const char* sql, int length = -1);
  int Execute(const char* sql);
  // -1 without a connection.
  int64_t LastInsertRowId() const;
  // Rows the last INSERT, UPDATE or DELETE changed; 0 without a connection.
  int Changes() const;

 private:
  sqlite3* connection_ = nullptr;
};
