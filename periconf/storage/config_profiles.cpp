// Record routines: settings rows and profiles.
#include "periconf/storage/config_database.h"
#include "periconf/storage/record_query.h"
#include "periconf/storage/record_writes.h"
#include "periconf/storage/sqlite_transaction.h"

bool ConfigDatabase::SetConfigValue(int profile, const std::wstring& key, const std::wstring& value) {
  std::lock_guard<std::mutex> hold(lock_);
  RecordQuery query(db_, "UPDATE t_configdata SET value = ? WHERE profile = ? and key = ?");
  return query.BindText(value).BindInt(profile).BindText(key).Run();
}

bool ConfigDatabase::GetConfigValue(int profile, const std::wstring& key, std::wstring* value) {
  value->clear();
  std::lock_guard<std::mutex> hold(lock_);
  RecordQuery query(db_, "SELECT value FROM t_configdata WHERE profile = ? and key = ?");
  if (!query.BindInt(profile).BindText(key).NextRow()) return false;
  *value = query.Text(0);
  return true;
}

void ConfigDatabase::WriteDefaultConfig(int profile) {
  std::lock_guard<std::mutex> hold(lock_);
  // All rows or none: a key without its row can never be set later, since
  // SetConfigValue only changes existing rows.
  SQLiteAutoTransaction transaction(&db_);
  for (const DefaultSetting& row : DefaultSettings()) {
    RecordQuery query(db_, "INSERT INTO t_configdata(profile, key, value) VALUES (?, ?, ?);");
    query.BindInt(profile).BindUtf8(row.key).BindUtf8(row.value).Run();
  }
  transaction.Commit();
}

int InsertProfileRow(SQLiteDB& db, const std::wstring& name, const std::wstring& app) {
  RecordQuery query(db, "INSERT INTO t_profile_data(name, status, app, type) VALUES (?, ?, ?, ?);");
  return query.BindText(name).BindInt(0).BindText(app).BindInt(0).RunInsert();
}

int ConfigDatabase::AddProfile(const std::wstring& name, const std::wstring& app) {
  std::lock_guard<std::mutex> hold(lock_);
  return InsertProfileRow(db_, name, app);
}

bool ConfigDatabase::DeleteProfile(int profile) {
  std::lock_guard<std::mutex> hold(lock_);
  RecordQuery query(db_, "DELETE FROM t_profile_data WHERE profile = ?");
  return query.BindInt(profile).Run();
}

bool ConfigDatabase::RenameProfile(int profile, const std::wstring& name) {
  std::lock_guard<std::mutex> hold(lock_);
  RecordQuery query(db_, "UPDATE t_profile_data SET name = ? WHERE profile = ?");
  return query.BindText(name).BindInt(profile).Run();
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
    profiles->push_back({query.Int(0), query.Text(1), query.Int(2), query.Text(3), query.Int(4)});
  }
  return static_cast<int>(profiles->size());
}

bool ConfigDatabase::SetActiveProfile(int profile) {
  std::lock_guard<std::mutex> hold(lock_);
  // One transaction: a program ended between the two updates would leave
  // no profile active.
  SQLiteAutoTransaction transaction(&db_);
  RecordQuery query(db_, "UPDATE t_profile_data SET status = ?");
  query.BindInt(0).Run();
  query.Prepare("UPDATE t_profile_data SET status = ? WHERE profile = ?");
  return query.BindInt(1).BindInt(profile).Run() && transaction.Commit();
}

int ConfigDatabase::GetActiveProfile() {
  std::lock_guard<std::mutex> hold(lock_);
  RecordQuery query(db_, "SELECT profile FROM t_profile_data WHERE status = ?");
  return query.BindInt(1).NextRow() ? query.Int(0) : 0;
}
