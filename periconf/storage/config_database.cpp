// Opening, creating, clearing and closing the database files, and the two
// process-wide objects.
#include "periconf/storage/config_database.h"

#include <sqlite3.h>

#include "periconf/storage/database_repair.h"
#include "periconf/storage/db_file.h"
#include "periconf/storage/record_query.h"
#include "periconf/storage/record_writes.h"
#include "periconf/storage/sqlite_transaction.h"
#include "base/log_file.h"
#include "base/utf8_text.h"

namespace {
// Without the create flag, opening fails if the file has vanished since the existence test,
// instead of leaving an empty database without tables.
constexpr int kOpenExisting = SQLITE_OPEN_READWRITE | SQLITE_OPEN_FULLMUTEX;
constexpr int kOpenOrCreate = kOpenExisting | SQLITE_OPEN_CREATE;
}  // namespace

ConfigDatabase::ConfigDatabase(DatabaseKind kind) : kind_(kind) {}

ConfigDatabase::~ConfigDatabase() { Close(); }

bool ConfigDatabase::OpenForProduct(const std::wstring& folder, const std::wstring& productStem) {
  return OpenPath(folder + L"db" + kPathSeparator + productStem + L"_data_v6.db");
}

void ConfigDatabase::OpenAndClear(const std::wstring& folder, const std::wstring& productStem) {
  OpenForProduct(folder, productStem);
  ClearAll();
}

bool ConfigDatabase::OpenLightLayer(const std::wstring& appFolder) {
  return OpenPath(appFolder + L"db" + kPathSeparator + L"lightlayer_v1.data");
}

bool ConfigDatabase::OpenPath(const std::wstring& path) {
  std::lock_guard<std::mutex> hold(lock_);
  path_ = Utf8FromWide(path);
  if (db_.IsOpen()) return opened_ = true;

  if (!FileExists(path)) {
    opened_ = db_.Open(path_, kOpenOrCreate) && RunSchema();
    return opened_;
  }
  if (!db_.Open(path_, kOpenExisting)) return opened_ = false;
  // The installed light-frame file is the installer's to mend; only the
  // user's own file is checked and repaired.
  if (kind_ != DatabaseKind::kConfiguration) return opened_ = true;

  switch (CheckDatabase(db_, kind_)) {
    case DatabaseHealth::kSound:
      RestoreMissingSettings(db_);
      return opened_ = true;
    case DatabaseHealth::kIncomplete:
      // Runs the whole schema, not just the missing part, so each statement must also succeed
      // where its table already exists; a single failure makes the result false.
      opened_ = RunSchema();
      RestoreMissingSettings(db_);
      ProgramLog().Write(std::string("database incomplete: missing tables ") + (opened_ ? "added" : "not added"));
      return opened_;
    case DatabaseHealth::kUnreadable:
      // Perhaps only locked for now: leave the file as it is and try again
      // at the next open.
      db_.Close();
      ProgramLog().Write("database unreadable: left as it is");
      return opened_ = false;
    case DatabaseHealth::kDamaged:
      break;
  }
  // The connection must be gone before the file is moved, as Windows normally refuses to rename a
  // file that SQLite holds open.
  db_.Close();
  const std::wstring aside = DamagedFileName(path);
  // Without a successful move no new file is made: the create flag would merely reopen the damaged
  // file still standing at this path.
  if (aside.empty() || !MoveDatabaseFile(path, aside)) {
    ProgramLog().Write("database damaged: could not be set aside");
    return opened_ = false;
  }
  opened_ = db_.Open(path_, kOpenOrCreate) && RunSchema();
  if (opened_) {
    // Salvage comes before the settings are restored, because the new file has no profiles until
    // their rows are copied in, and only then can their missing settings be found.
    SalvageRows(db_, aside, kind_);
    RestoreMissingSettings(db_);
  }
  ProgramLog().Write("database damaged: set aside as " + Utf8FromWide(NativePath(aside).filename().wstring()) +
                     (opened_ ? ", readable rows salvaged into a new file" : ", no new file could be made"));
  return opened_;
}

// Lock held by the caller. OpenPath already holds it and a std::mutex cannot be taken twice by one
// thread, so CreateSchema is the locking way in. A failed statement does not stop the later ones,
// but it makes the result false.
bool ConfigDatabase::RunSchema() {
  bool all = true;
  for (const SchemaObject& object : SchemaOf(kind_)) {
    if (db_.Execute(object.CreateStatement().c_str()) != 0) all = false;
  }
  return all;
}

bool ConfigDatabase::CreateSchema() {
  std::lock_guard<std::mutex> hold(lock_);
  return RunSchema();
}

void ConfigDatabase::Close() {
  std::lock_guard<std::mutex> hold(lock_);
  db_.Close();
  opened_ = false;
}

bool ConfigDatabase::IsOpened() const {
  std::lock_guard<std::mutex> hold(lock_);
  return opened_;
}

std::string ConfigDatabase::Path() const {
  std::lock_guard<std::mutex> hold(lock_);
  return path_;
}

// Lock and transaction held by the caller. Stops at the first failure, with earlier deletes
// already done, so the caller must then leave its transaction uncommitted. Emptying
// sqlite_sequence lets AUTOINCREMENT tables without rows number from 1 again.
bool ClearConfigurationRows(SQLiteDB& db) {
  static const char* const kClearing[] = {
      "DELETE FROM t_configdata",     "DELETE FROM t_profile_data",  "DELETE FROM t_key_macro_data",
      "DELETE FROM t_mousekey_macro_data", "DELETE FROM t_key_otherdata", "DELETE FROM t_light_data",
      "DELETE FROM t_key_light_data", "DELETE FROM t_musiclayer_data", "DELETE FROM sqlite_sequence",
  };
  RecordQuery query(db);
  for (const char* sql : kClearing) {
    query.Prepare(sql);
    if (!query.Run()) return false;
  }
  return true;
}

bool ConfigDatabase::ClearAll() {
  std::lock_guard<std::mutex> hold(lock_);
  SQLiteAutoTransaction transaction(&db_);
  // A failed delete skips the commit, so the transaction object leaves scope uncommitted and the
  // rows stay.
  return ClearConfigurationRows(db_) && transaction.Commit();
}

bool ConfigDatabase::ResetToDefaults(const std::vector<std::wstring>& names, std::size_t withSettings) {
  std::lock_guard<std::mutex> hold(lock_);
  SQLiteAutoTransaction transaction(&db_);
  // The order matters: the default profiles go into tables just emptied, and the commit is reached
  // only when both steps succeeded.
  return ClearConfigurationRows(db_) && InsertDefaultProfiles(db_, names, withSettings) && transaction.Commit();
}

ConfigDatabase& configDatabase() {
  // C++ initialises a local static once even if two threads arrive together, so both get the same
  // object and therefore the same lock.
  static ConfigDatabase database(DatabaseKind::kConfiguration);
  return database;
}

ConfigDatabase& lightLayerDatabase() {
  static ConfigDatabase database(DatabaseKind::kLightFrames);
  return database;
}
