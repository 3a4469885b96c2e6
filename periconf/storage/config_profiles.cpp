// Record routines: settings rows and profiles.
#include <set>
#include <utility>

#include "periconf/storage/config_database.h"
#include "periconf/storage/record_query.h"
#include "periconf/storage/record_writes.h"
#include "periconf/storage/sqlite_transaction.h"

namespace {

// Keeps the profiles and their settings, one row per profile and key. The free functions take no
// lock and are shared with callers that hold only a SQLiteDB; the ConfigDatabase methods take
// lock_ and then call them. Profiles are inserted inactive, and MakeProfileActive moves the single
// active mark. Settings rows must exist before they can be changed, so they are created from
// DefaultSettings and missing ones are filled in by RestoreMissingSettings.
constexpr char kInsertSetting[] = "INSERT INTO t_configdata(profile, key, value) VALUES (?, ?, ?);";

}  // namespace

// Opens no transaction of its own and stops at the first failed row, so the caller must provide
// one if a partial set is not to stay.
bool InsertDefaultSettings(SQLiteDB& db, int profile) {
  RecordQuery query(db, kInsertSetting);
  for (const DefaultSetting& row : DefaultSettings()) {
    query.Rewind();
    if (!query.BindInt(profile).BindUtf8(row.key).BindUtf8(row.value).Run()) return false;
  }
  return true;
}

// Compares the stored pairs of profile and key with the defaults and adds only what is absent;
// existing values are not changed. With profiles 1 and 2 and a key stored only for 1, a single row
// is added, for 2. It opens its own transaction, so it must not be called inside another one.
bool RestoreMissingSettings(SQLiteDB& db) {
  std::set<std::pair<int, std::string>> present;
  RecordQuery rows(db, "SELECT profile, key FROM t_configdata");
  while (rows.NextRow()) present.emplace(rows.Int(0), rows.Utf8(1));
  // Holds pointers to the default rows, so the table behind DefaultSettings() must outlive this
  // list. Gathering first also means that reading is finished before the inserts begin.
  std::vector<std::pair<int, const DefaultSetting*>> missing;
  rows.Prepare("SELECT profile FROM t_profile_data ORDER BY profile");
  while (rows.NextRow()) {
    for (const DefaultSetting& row : DefaultSettings()) {
      if (!present.count({rows.Int(0), row.key})) missing.emplace_back(rows.Int(0), &row);
    }
  }
  // Nothing is written when nothing is missing, as on almost every start.
  if (missing.empty()) return true;
  SQLiteAutoTransaction transaction(&db);
  RecordQuery insert(db, kInsertSetting);
  for (const auto& [profile, row] : missing) {
    insert.Rewind();
    if (!insert.BindInt(profile).BindUtf8(row->key).BindUtf8(row->value).Run()) return false;
  }
  return transaction.Commit();
}

bool MakeProfileActive(SQLiteDB& db, int profile) {
  RecordQuery query(db, "UPDATE t_profile_data SET status = ?");
  // Clears the mark on all profiles, since only one may be active at a time; light modes, in
  // contrast, are marked per profile.
  if (!query.BindInt(0).Run()) return false;
  query.Prepare("UPDATE t_profile_data SET status = ? WHERE profile = ?");
  // Fails for an unknown profile, after the old mark is already gone. The caller's transaction has
  // to restore it.
  return query.BindInt(1).BindInt(profile).RunChanging();
}

// The first withSettings names also get default settings: with three names and a value of 1, only
// the first does. The first profile becomes the active one. Needs a transaction around it, as a
// failure can leave earlier rows behind.
bool InsertDefaultProfiles(SQLiteDB& db, const std::vector<std::wstring>& names, std::size_t withSettings) {
  int first = 0;
  for (std::size_t i = 0; i < names.size(); ++i) {
    const int profile = InsertProfileRow(db, names[i], L"");
    if (profile <= 0 || (i < withSettings && !InsertDefaultSettings(db, profile))) return false;
    // The number comes from the insert, as a table that held rows before need not start again at
    // 1.
    if (i == 0) first = profile;
  }
  // An empty list leaves first at 0 and counts as failure.
  return first > 0 && MakeProfileActive(db, first);
}

bool ConfigDatabase::SetConfigValue(int profile, const std::wstring& key, const std::wstring& value) {
  std::lock_guard<std::mutex> hold(lock_);
  RecordQuery query(db_, "UPDATE t_configdata SET value = ? WHERE profile = ? and key = ?");
  // False when the profile has no row for this key; no row is created.
  return query.BindText(value).BindInt(profile).BindText(key).RunChanging();
}

bool ConfigDatabase::GetConfigValue(int profile, const std::wstring& key, std::wstring* value) {
  // Emptied before the search, so a missing setting leaves no old text in the output. An existing
  // row may hold empty text too, and only the return value tells the two apart.
  value->clear();
  std::lock_guard<std::mutex> hold(lock_);
  RecordQuery query(db_, "SELECT value FROM t_configdata WHERE profile = ? and key = ?");
  if (!query.BindInt(profile).BindText(key).NextRow()) return false;
  *value = query.Text(0);
  return true;
}

bool ConfigDatabase::WriteDefaultConfig(int profile) {
  std::lock_guard<std::mutex> hold(lock_);
  // All rows or none: a key without its row can never be set later, since
  // SetConfigValue only changes existing rows.
  SQLiteAutoTransaction transaction(&db_);
  return InsertDefaultSettings(db_, profile) && transaction.Commit();
}

int InsertProfileRow(SQLiteDB& db, const std::wstring& name, const std::wstring& app) {
  RecordQuery query(db, "INSERT INTO t_profile_data(name, status, app, type) VALUES (?, ?, ?, ?);");
  // Status is stored as 0, so adding a profile does not disturb the active one.
  return query.BindText(name).BindInt(0).BindText(app).BindInt(0).RunInsert();
}

int ConfigDatabase::AddProfile(const std::wstring& name, const std::wstring& app) {
  std::lock_guard<std::mutex> hold(lock_);
  return InsertProfileRow(db_, name, app);
}

// Fills a table that has no profiles yet. False therefore also means that profiles were already
// there, in which case nothing is changed.
bool ConfigDatabase::AddDefaultProfiles(const std::vector<std::wstring>& names, std::size_t withSettings) {
  std::lock_guard<std::mutex> hold(lock_);
  SQLiteAutoTransaction transaction(&db_);
  // Asked inside the transaction, so two callers never both create them.
  RecordQuery existing(db_, "SELECT count(*) FROM t_profile_data");
  if (!existing.NextRow() || existing.Int(0) > 0) return false;
  return InsertDefaultProfiles(db_, names, withSettings) && transaction.Commit();
}

bool ConfigDatabase::DeleteProfile(int profile) {
  std::lock_guard<std::mutex> hold(lock_);
  RecordQuery query(db_, "DELETE FROM t_profile_data WHERE profile = ?");
  return query.BindInt(profile).RunChanging();
}

bool ConfigDatabase::RenameProfile(int profile, const std::wstring& name) {
  std::lock_guard<std::mutex> hold(lock_);
  RecordQuery query(db_, "UPDATE t_profile_data SET name = ? WHERE profile = ?");
  return query.BindText(name).BindInt(profile).RunChanging();
}

bool ConfigDatabase::GetProfileName(int profile, std::wstring* name) {
  name->clear();
  std::lock_guard<std::mutex> hold(lock_);
  RecordQuery query(db_, "SELECT name FROM t_profile_data WHERE profile = ?");
  if (!query.BindInt(profile).NextRow()) return false;
  *name = query.Text(0);
  return true;
}

int ConfigDatabase::ListProfiles(std::vector<ProfileRecord>* profiles) {
  profiles->clear();
  std::lock_guard<std::mutex> hold(lock_);
  RecordQuery query(db_, "SELECT * FROM t_profile_data");
  while (query.NextRow()) {
    // Read by position: number, name, status, app, type. This is the insert order of
    // InsertProfileRow after the row's own number.
    profiles->push_back({query.Int(0), query.Text(1), query.Int(2), query.Text(3), query.Int(4)});
  }
  return static_cast<int>(profiles->size());
}

bool ConfigDatabase::SetActiveProfile(int profile) {
  std::lock_guard<std::mutex> hold(lock_);
  // One transaction, kept only when the profile exists: otherwise no
  // profile would be left active.
  SQLiteAutoTransaction transaction(&db_);
  return MakeProfileActive(db_, profile) && transaction.Commit();
}

int ConfigDatabase::GetActiveProfile() {
  std::lock_guard<std::mutex> hold(lock_);
  RecordQuery query(db_, "SELECT profile FROM t_profile_data WHERE status = ?");
  // 0 means that no profile is marked active.
  return query.BindInt(1).NextRow() ? query.Int(0) : 0;
}
