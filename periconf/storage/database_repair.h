// Judging an existing database file against our schema (database_repair.cpp),
// and carrying what can still be read out of a damaged one into a fresh file
// (database_salvage.cpp).
#pragma once
#include <string>
#include <vector>

#include "periconf/storage/schema.h"

class SQLiteDB;

enum class DatabaseHealth {
  kSound,       // every table and index of ours, nothing damaged
  kIncomplete,  // sound, but some of our tables or indexes are missing
  kDamaged,     // not a database, damaged pages, or tables not laid out as ours
  kUnreadable,  // could not be read for another reason (locked, I/O): leave it
};

DatabaseHealth CheckDatabase(SQLiteDB& db, DatabaseKind kind);

// Column names of `table` in the attached `schema` ("main", "damaged"), in
// table order; empty when the table is missing. A failure sets *result.
std::vector<std::string> ColumnsOf(SQLiteDB& db, const char* table, const char* schema, int* result);

// Copies every row of our tables that can still be read from the file at
// `damagedPath` into the same tables of `db` (which has the full schema), row
// by row, so one unreadable row or page loses only what it holds. Columns
// match by name; the tables' row counters are carried over so no number in
// use before is handed out again. The damaged file itself is not written.
void SalvageRows(SQLiteDB& db, const std::wstring& damagedPath, DatabaseKind kind);
