// Carrying the readable rows of a damaged file into a fresh one.
//
// Sections: the readable copy | finding row numbers | copying rows |
// SalvageRows
#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <vector>

#include "periconf/storage/database_repair.h"
#include "periconf/storage/db_file.h"
#include "periconf/storage/record_query.h"
#include "periconf/storage/sqlite_db.h"
#include "periconf/storage/sqlite_transaction.h"
#include "base/utf8_text.h"

namespace {

// --- the readable copy

// The first 16 bytes of every SQLite file, its terminating zero included.
constexpr char kSqliteMagic[] = "SQLite format 3";
constexpr size_t kHeaderSize = 100;
constexpr size_t kPageCountOffset = 28;

// Copies `from` to `to` so that SQLite will read it even when cut short: a
// file that lost its end still claims its old page count in its header,
// and SQLite refuses such a file. A count of 0 makes SQLite go by the
// file's length, which must then be a whole number of pages.
bool CopyForReading(const std::wstring& from, const std::wstring& to) {
  std::ifstream in(NativePath(from), std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (bytes.size() < kHeaderSize || bytes.compare(0, sizeof(kSqliteMagic), kSqliteMagic, sizeof(kSqliteMagic)) != 0) {
    return false;
  }
  bytes.replace(kPageCountOffset, 4, 4, '\0');
  size_t pageSize = (static_cast<unsigned char>(bytes[16]) << 8) | static_cast<unsigned char>(bytes[17]);
  if (pageSize == 1) pageSize = 65536;
  if (pageSize >= 512 && bytes.size() % pageSize != 0) bytes.resize(bytes.size() + pageSize - bytes.size() % pageSize);
  std::ofstream out(NativePath(to), std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out.flush());
}

// --- finding row numbers

// Row numbers tried one by one in an unreadable stretch of a table.
constexpr int64_t kMostGapIds = 20000;

// Row numbers run to 64 bits in any file, ours included.
using RowIds = std::vector<int64_t>;

// Reads ids until the end or the first unreadable page; true at the end.
bool ReadIds(SQLiteDB& db, const std::string& sql, RowIds* ids) {
  RecordQuery query(db, sql.c_str());
  int step;
  while ((step = query.Step()) == SQLITE_ROW) ids->push_back(query.Int64(0));
  return step == SQLITE_DONE;
}

// Ids between `after` and `before` that the table's own scans could not
// reach. Our index on the table names them when it is readable; otherwise
// every number in the stretch, up to the table's row counter, may be one.
RowIds IdsInGap(SQLiteDB& db, const SchemaObject& table, DatabaseKind kind, int64_t after, int64_t before) {
  RowIds ids;
  for (const SchemaObject& index : SchemaOf(kind)) {
    if (index.IsTable() || std::string(index.indexedTable) != table.name) continue;
    RowIds indexed;
    const std::string column = index.indexedColumn;
    if (!ReadIds(db, "SELECT " + column + " FROM damaged." + table.name + " INDEXED BY " + index.name, &indexed)) break;
    for (int64_t id : indexed) {
      if (id > after && id < before) ids.push_back(id);
    }
    return ids;
  }
  if (after >= before) return ids;  // also keeps the sums below inside 64 bits
  RecordQuery sequence(db, "SELECT seq FROM damaged.sqlite_sequence WHERE name = ?");
  const int64_t from = std::max<int64_t>(after + 1, 1);
  int64_t to = before - 1;
  if (to >= from && to - from >= kMostGapIds) to = from + kMostGapIds - 1;
  if (sequence.BindUtf8(table.name).NextRow()) to = std::min(to, sequence.Int64(0));
  for (int64_t id = from; id <= to; ++id) ids.push_back(id);
  return ids;
}

// Every row number of the damaged table worth asking for, ascending, ending
// with the largest possible number. Scans read ids in order, so where the
// scan from the front stops at a broken page, one from the back is made and
// only the stretch between them is searched.
RowIds CandidateIds(SQLiteDB& db, const SchemaObject& table, DatabaseKind kind) {
  const std::string scan = std::string("SELECT rowid FROM damaged.") + table.name + " NOT INDEXED ORDER BY rowid";
  RowIds ids;
  if (!ReadIds(db, scan, &ids)) {
    RowIds back;
    ReadIds(db, scan + " DESC", &back);
    const int64_t after = ids.empty() ? std::numeric_limits<int64_t>::min() : ids.back();
    const int64_t before = back.empty() ? std::numeric_limits<int64_t>::max() : back.back();
    for (int64_t id : IdsInGap(db, table, kind, after, before)) ids.push_back(id);
    ids.insert(ids.end(), back.begin(), back.end());
  }
  ids.push_back(std::numeric_limits<int64_t>::max());
  std::sort(ids.begin(), ids.end());
  ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
  // Our tables number their rows from 1.
  ids.erase(ids.begin(), std::lower_bound(ids.begin(), ids.end(), 1));
  return ids;
}

// --- copying rows

// "INSERT INTO main.t(...) SELECT ... FROM damaged.t" over the columns both
// files share, for the rows numbered ?1..?2; empty when none is shared.
std::string CopyStatement(SQLiteDB& db, const SchemaObject& table) {
  int ignored = 0;
  const std::vector<std::string> present = ColumnsOf(db, table.name, "damaged", &ignored);
  std::string columns;
  std::string values;  // the shared columns besides the row number
  for (const TableColumn& column : table.columns) {
    if (std::find(present.begin(), present.end(), column.name) == present.end()) continue;
    std::string& list = &column == &table.columns.front() ? columns : values;
    list += (list.empty() ? "" : ", ") + std::string(column.name);
  }
  if (!columns.empty() && !values.empty()) columns += ", ";
  columns += values;
  if (columns.empty()) return std::string();

  // The second, unindexed test of the row number drops cells that a broken
  // page reports out of order; every row we write has values, so a row
  // without any is a cell zeroed by a cut.
  std::string sql = std::string("INSERT INTO main.") + table.name + "(" + columns + ") SELECT " + columns +
                    " FROM damaged." + table.name + " NOT INDEXED WHERE rowid BETWEEN ?1 AND ?2 AND +rowid BETWEEN ?1 AND ?2";
  if (!values.empty()) sql += " AND coalesce(" + values + ", NULL) IS NOT NULL";
  return sql;
}

// Copies the rows numbered lo..ids[last]; ids[first..last] are the numbers
// known or suspected in that stretch. Where a broken page stops the copy,
// the stretch is halved and each half tried again (a failed statement takes
// back its own rows), down to single rows: only rows that cannot be read at
// all stay behind.
void CopyRows(RecordQuery& insert, const RowIds& ids, size_t first, size_t last, int64_t lo) {
  insert.Rewind();
  const int result = insert.BindInt64(lo).BindInt64(ids[last]).Step();
  // A broken page, or one row number read twice from broken cells.
  const bool damaged = result == SQLITE_CORRUPT || result == SQLITE_CONSTRAINT;
  if (!damaged || first == last) return;
  const size_t middle = first + (last - first) / 2;
  CopyRows(insert, ids, first, middle, lo);
  CopyRows(insert, ids, middle + 1, last, ids[middle] + 1);
}

// Keeps the highest number handed out before, as AUTOINCREMENT promises,
// so rows elsewhere that name a deleted number never meet a new namesake.
void CopyRowCounter(SQLiteDB& db, const char* table) {
  RecordQuery query(db,
                    "INSERT INTO main.sqlite_sequence(name, seq) SELECT name, seq FROM damaged.sqlite_sequence "
                    "WHERE name = ?1 AND seq > coalesce((SELECT max(seq) FROM main.sqlite_sequence WHERE name = ?1), 0)");
  query.BindUtf8(table).Run();
  query.Prepare(
      "DELETE FROM main.sqlite_sequence WHERE name = ?1 AND seq < (SELECT max(seq) FROM main.sqlite_sequence "
      "WHERE name = ?1)");
  query.BindUtf8(table).Run();
}

void CopyTable(SQLiteDB& db, const SchemaObject& table, DatabaseKind kind) {
  const std::string sql = CopyStatement(db, table);
  if (sql.empty()) return;
  const RowIds ids = CandidateIds(db, table, kind);
  {
    SQLiteAutoTransaction transaction(&db);
    RecordQuery insert(db, sql.c_str());
    CopyRows(insert, ids, 0, ids.size() - 1, 1);
    transaction.Commit();
  }
  CopyRowCounter(db, table.name);
}

}  // namespace

// --- SalvageRows

void SalvageRows(SQLiteDB& db, const std::wstring& damagedPath, DatabaseKind kind) {
  // The file may be anyone's: what its own schema names (views, triggers,
  // defaults) must not reach functions with side effects.
  if (db.Execute("PRAGMA trusted_schema = OFF") != SQLITE_OK) return;
  // Read from a copy, so the file kept aside stays exactly as it was found.
  const std::wstring copy = damagedPath + L".salvage";
  if (!CopyForReading(damagedPath, copy)) return;
  {
    RecordQuery attach(db, "ATTACH DATABASE ? AS damaged");
    if (attach.BindUtf8(Utf8FromWide(copy)).Run()) {
      for (const SchemaObject& object : SchemaOf(kind)) {
        if (object.IsTable()) CopyTable(db, object, kind);
      }
      db.Execute("DETACH DATABASE damaged");
    }
  }
  std::error_code ignored;
  std::filesystem::remove(NativePath(copy), ignored);
}
