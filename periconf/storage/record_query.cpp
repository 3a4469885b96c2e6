/*
 * Wraps one SQLite statement so that record routines can chain their binds and read the outcome as
 * a simple value. The bind calls share a running parameter index that Prepare and Rewind set back.
 * Run, RunChanging, RunInsert and NextRow all go through Step, which is where failures are noted.
 */
#include "periconf/storage/record_query.h"

#include "base/utf8_text.h"
#include "periconf/storage/sqlite_db.h"
#include "periconf/storage/sqlite_failure.h"

namespace {
constexpr int kOk = 0;
constexpr int kRow = 100;
constexpr int kDone = 101;
}  // namespace

RecordQuery::RecordQuery(SQLiteDB& db, const char* sql) : db_(db) {
  if (sql) Prepare(sql);
}

void RecordQuery::Prepare(const char* sql) {
  prepareResult_ = db_.Prepare(&statement_, sql, -1);
  // SQLite counts parameters from 1.
  nextIndex_ = 1;
}

void RecordQuery::Rewind() {
  statement_.Reset();
  nextIndex_ = 1;
}

RecordQuery& RecordQuery::BindInt(int value) {
  statement_.BindInt(nextIndex_++, value);
  return *this;
}

RecordQuery& RecordQuery::BindInt64(int64_t value) {
  statement_.BindInt64(nextIndex_++, value);
  return *this;
}

RecordQuery& RecordQuery::BindText(const std::wstring& text) { return BindUtf8(Utf8FromWide(text)); }

RecordQuery& RecordQuery::BindUtf8(std::string text) {
  // A deque keeps its elements in place as it grows, so pointers bound earlier stay valid; a
  // vector could move them.
  const std::string& kept = texts_.emplace_back(std::move(text));
  statement_.BindText(nextIndex_++, kept.c_str(), static_cast<int>(kept.size()));
  return *this;
}

int RecordQuery::Step() {
  // A failed Prepare is not reported at once; its code surfaces here, at the first step.
  const int result = statement_.IsPrepared() ? statement_.Step() : prepareResult_;
  if (result != kOk && result != kRow && result != kDone) NoteSqliteFailure(result);
  return result;
}

bool RecordQuery::Run() {
  const int result = Step();
  return result == kOk || result == kRow || result == kDone;
}

// Run comes first because the change count is only meaningful once the statement has succeeded.
bool RecordQuery::RunChanging() { return Run() && db_.Changes() > 0; }

bool RecordQuery::NextRow() { return Step() == kRow; }

int RecordQuery::RunInsert() { return Run() ? static_cast<int>(db_.LastInsertRowId()) : 0; }

int RecordQuery::Int(int column) const { return statement_.ColumnInt(column); }

int64_t RecordQuery::Int64(int column) const { return statement_.ColumnInt64(column); }

std::wstring RecordQuery::Text(int column) const { return WideFromUtf8(statement_.ColumnText(column)); }

std::string RecordQuery::Utf8(int column) const {
  const char* text = statement_.ColumnText(column);
  // std::string cannot be built from a null pointer, so null becomes empty text.
  return text ? text : "";
}
