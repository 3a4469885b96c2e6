// Record routines: lighting modes, per-key colours, music layers and the
// installed light frames.
#include "periconf/storage/config_database.h"
#include "periconf/storage/record_query.h"
#include "periconf/storage/sqlite_transaction.h"

namespace {

// Stores and reads light modes, key colours, music layers and light frames in the configuration
// database. The public methods take lock_ before they touch the database; the helpers in the
// unnamed namespace take no lock, so a method can call several of them under one hold. Values are
// bound in the order of the SQL placeholders, and rows are read back by column position. Work made
// of several statements that must stand or fall together runs in a SQLiteAutoTransaction, and
// leaving before Commit drops it. A lookup that finds no row gives false or 0.
LightRecord ReadLight(const RecordQuery& q) {
  return {q.Int(0), q.Int(1), q.Text(2), q.Int(3),  q.Int(4),  q.Int(5), q.Int(6),
          q.Int(7), q.Int(8), q.Int(9),  q.Int(10), q.Int(11), q.Int(12)};
}

// Lock held by the caller.
int Count(SQLiteDB& db, const char* sql, int value) {
  // The column may be read only after NextRow has delivered a row. A query that delivers none
  // gives 0, so callers cannot tell it from a real count of 0.
  RecordQuery query(db, sql);
  return query.BindInt(value).NextRow() ? query.Int(0) : 0;
}

// Lock held by the caller.
int InsertLight(SQLiteDB& db, const LightRecord& l) {
  // The placeholders have no names, so the bind calls below must follow the column list exactly.
  // The row's own number is not in the list; it is what RunInsert gives back, and callers take 0
  // or less as failure.
  RecordQuery query(db,
                    "INSERT INTO t_light_data(profile, name, mode, brightness, speed, direction, colorful, "
                    "colorindex, color_value, config_func, reserved, status) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?);");
  query.BindInt(l.profile).BindText(l.name).BindInt(l.mode).BindInt(l.brightness).BindInt(l.speed);
  query.BindInt(l.direction).BindInt(l.colorful).BindInt(l.colorindex).BindInt(l.color_value);
  return query.BindInt(l.config_func).BindInt(l.reserved).BindInt(l.status).RunInsert();
}

// Lock held by the caller. Each profile keeps its own active mode: clearing
// the others' would lose their choice at the next profile switch.
bool MakeLightActive(SQLiteDB& db, int profile, int mode) {
  // Clearing has to come first: after the second update it would wipe the flag just set.
  RecordQuery query(db, "UPDATE t_light_data SET status = ? WHERE profile = ?");
  if (!query.BindInt(0).BindInt(profile).Run()) return false;
  query.Prepare("UPDATE t_light_data SET status = ? WHERE profile = ? and mode = ?");
  // Fails when the profile has no row for this mode. The old flag is already cleared by then, so
  // callers run this inside a transaction that can bring it back.
  return query.BindInt(1).BindInt(profile).BindInt(mode).RunChanging();
}

constexpr char kCountLights[] = "select count(*) FROM t_light_data WHERE profile = ?";

}  // namespace

int ConfigDatabase::CountLights(int profile) {
  std::lock_guard<std::mutex> hold(lock_);
  return Count(db_, kCountLights, profile);
}

int ConfigDatabase::AddLight(const LightRecord& light) {
  std::lock_guard<std::mutex> hold(lock_);
  return InsertLight(db_, light);
}

// Adds the whole list or nothing. All modes are checked before the first insert: if the profile
// already holds mode 3 and the list brings 1, 2 and 3, the call returns false and 1 and 2 are not
// added either.
bool ConfigDatabase::AddDefaultLights(int profile, const std::vector<LightRecord>& lights, int activeMode) {
  std::lock_guard<std::mutex> hold(lock_);
  SQLiteAutoTransaction transaction(&db_);
  RecordQuery present(db_, "select count(*) FROM t_light_data WHERE profile = ? AND mode = ?");
  for (const LightRecord& light : lights) {
    if (!present.BindInt(profile).BindInt(light.mode).NextRow() || present.Int(0) > 0) return false;
    // The same statement serves the next light, and SQLite refuses new bindings on a statement
    // that has been stepped but not reset.
    present.Rewind();
  }
  // Each light is copied, because its profile is replaced by the argument and the caller's list is
  // const.
  for (LightRecord light : lights) {
    light.profile = profile;
    if (InsertLight(db_, light) <= 0) return false;
  }
  // With activeMode 0 the status values from the list stay as they were inserted. Any other value
  // makes MakeLightActive overwrite them, and a mode the profile does not have undoes all the
  // inserts.
  if (activeMode != 0 && !MakeLightActive(db_, profile, activeMode)) return false;
  return transaction.Commit();
}

// The row is found by the two arguments, not by the profile and mode inside the record. Name and
// status are not written, so the active flag changes only through MakeLightActive. False when no
// row matches.
bool ConfigDatabase::UpdateLight(int profile, int mode, const LightRecord& l) {
  std::lock_guard<std::mutex> hold(lock_);
  RecordQuery query(db_,
                    "UPDATE t_light_data SET brightness = ?, speed = ?, direction = ?, colorful = ?, colorindex = ?, "
                    "color_value = ?, config_func = ?, reserved = ? WHERE profile = ? AND mode = ?");
  query.BindInt(l.brightness).BindInt(l.speed).BindInt(l.direction).BindInt(l.colorful).BindInt(l.colorindex);
  query.BindInt(l.color_value).BindInt(l.config_func).BindInt(l.reserved);
  return query.BindInt(profile).BindInt(mode).RunChanging();
}

bool ConfigDatabase::SetActiveLight(int profile, int mode) {
  std::lock_guard<std::mutex> hold(lock_);
  // Declared after the lock and so destroyed before it: an uncommitted change is taken back while
  // other threads are still kept out.
  SQLiteAutoTransaction transaction(&db_);
  return MakeLightActive(db_, profile, mode) && transaction.Commit();
}

int ConfigDatabase::GetActiveLightMode(int profile) {
  std::lock_guard<std::mutex> hold(lock_);
  RecordQuery query(db_, "SELECT mode FROM t_light_data WHERE profile = ? and status = ?");
  // 0 means that no mode of this profile is marked active, the same value AddDefaultLights takes
  // for no choice.
  return query.BindInt(profile).BindInt(1).NextRow() ? query.Int(0) : 0;
}

bool ConfigDatabase::GetLight(int profile, int mode, LightRecord* light) {
  std::lock_guard<std::mutex> hold(lock_);
  // ReadLight picks columns by number, so SELECT * ties it to the table's column order: 0 is the
  // row's number, 1 the profile, 2 the name, and so on to 12, the status. The output record is
  // left untouched when no row is found.
  RecordQuery query(db_, "SELECT * FROM t_light_data WHERE profile = ? AND mode = ?");
  if (!query.BindInt(profile).BindInt(mode).NextRow()) return false;
  *light = ReadLight(query);
  return true;
}

int ConfigDatabase::ListLights(int profile, std::vector<LightRecord>* lights) {
  // The vector belongs to the caller, so it can be emptied before the lock is taken. Old entries
  // are gone even if no row follows.
  lights->clear();
  std::lock_guard<std::mutex> hold(lock_);
  RecordQuery query(db_, "SELECT * FROM t_light_data WHERE profile = ?");
  query.BindInt(profile);
  while (query.NextRow()) lights->push_back(ReadLight(query));
  return static_cast<int>(lights->size());
}

// Stores all records or none and returns how many were stored. If the second of three fails, the
// first is taken back and the result is 0; an empty list also gives 0.
int ConfigDatabase::AddKeyLights(const std::vector<KeyLightRecord>& keyLights) {
  std::lock_guard<std::mutex> hold(lock_);
  SQLiteAutoTransaction transaction(&db_);
  RecordQuery query(db_, "INSERT INTO t_key_light_data(profile, light_id, key_code, key_rgb) VALUES (?, ?, ?, ?);");
  for (const KeyLightRecord& k : keyLights) {
    // One prepared statement serves the whole list, so it is reset before each round of binding.
    query.Rewind();
    if (!query.BindInt(k.profile).BindInt(k.light_id).BindInt(k.key_code).BindInt(k.key_rgb).Run()) return 0;
  }
  return transaction.Commit() ? static_cast<int>(keyLights.size()) : 0;
}

bool ConfigDatabase::DeleteKeyLights(int lightId) {
  std::lock_guard<std::mutex> hold(lock_);
  RecordQuery query(db_, "DELETE FROM t_key_light_data WHERE light_id = ?");
  // Run instead of RunChanging: a light that has no key colours is no failure.
  return query.BindInt(lightId).Run();
}

int ConfigDatabase::ListKeyLights(int lightId, std::vector<KeyLightRecord>* keyLights) {
  keyLights->clear();
  std::lock_guard<std::mutex> hold(lock_);
  RecordQuery query(db_, "SELECT * FROM t_key_light_data WHERE light_id = ?");
  query.BindInt(lightId);
  while (query.NextRow()) {
    // Column 0 is the row's own number, which the insert in AddKeyLights does not name; its four
    // columns follow as 1 to 4.
    keyLights->push_back({query.Int(0), query.Int(1), query.Int(2), query.Int(3), query.Int(4)});
  }
  return static_cast<int>(keyLights->size());
}

int ConfigDatabase::CountMusicLayers(int profile) {
  std::lock_guard<std::mutex> hold(lock_);
  return Count(db_, "select count(*) FROM t_musiclayer_data WHERE profile = ?", profile);
}

// Only the profile and the name come from the caller; the other columns start from the constants
// below and, except for sel, can be changed later with UpdateMusicLayer. Returns the new row's
// number.
int ConfigDatabase::AddMusicLayer(int profile, const std::wstring& name) {
  constexpr int kDeviceIndex = 0, kForeMode = 13, kForeAmplitude = 300, kBackMode = 0, kBackBright = 100, kSel = 0;
  std::lock_guard<std::mutex> hold(lock_);
  RecordQuery query(db_,
                    "INSERT INTO t_musiclayer_data(profile, name, deviceindex, foremode, fore_amplitude, backmode, "
                    "backb_right, sel) VALUES (?, ?, ?, ?, ?, ?, ?, ?);");
  query.BindInt(profile).BindText(name).BindInt(kDeviceIndex).BindInt(kForeMode).BindInt(kForeAmplitude);
  return query.BindInt(kBackMode).BindInt(kBackBright).BindInt(kSel).RunInsert();
}

int ConfigDatabase::FindMusicLayer(int profile) {
  std::lock_guard<std::mutex> hold(lock_);
  // The ordering makes the answer repeatable when a profile has several layers: with layers 4 and
  // 7 it is 4. Without any layer the result is 0.
  RecordQuery query(db_, "SELECT layer_id FROM t_musiclayer_data WHERE profile = ? ORDER BY layer_id");
  return query.BindInt(profile).NextRow() ? query.Int(0) : 0;
}

bool ConfigDatabase::GetMusicLayer(int layerId, MusicLayerRecord* layer) {
  std::lock_guard<std::mutex> hold(lock_);
  RecordQuery query(db_, "SELECT * FROM t_musiclayer_data WHERE layer_id = ?");
  if (!query.BindInt(layerId).NextRow()) return false;
  *layer = {query.Int(0), query.Int(1), query.Text(2), query.Int(3), query.Int(4),
            query.Int(5), query.Int(6), query.Int(7),  query.Int(8)};
  return true;
}

bool ConfigDatabase::UpdateMusicLayer(const MusicLayerRecord& m) {
  std::lock_guard<std::mutex> hold(lock_);
  // Profile, name and sel are not part of the update, so changes to them in the record are
  // ignored. The row is chosen by the record's layer_id.
  RecordQuery query(db_,
                    "UPDATE t_musiclayer_data SET deviceindex= ?, foremode= ?, fore_amplitude = ?, backmode= ?, "
                    "backb_right= ? WHERE layer_id = ?");
  query.BindInt(m.deviceindex).BindInt(m.foremode).BindInt(m.fore_amplitude).BindInt(m.backmode);
  return query.BindInt(m.backb_right).BindInt(m.layer_id).RunChanging();
}

int ConfigDatabase::ListLightFrames(int lightId, std::vector<LightFrameRecord>* frames) {
  frames->clear();
  std::lock_guard<std::mutex> hold(lock_);
  // Fields are filled by position, so a change to the order of the table's columns must be matched
  // in the loop below.
  RecordQuery query(db_, "SELECT * FROM t_light_frames WHERE light_id = ?");
  query.BindInt(lightId);
  while (query.NextRow()) frames->push_back({query.Int(0), query.Int(1), query.Int(2), query.Int(3), query.Int(4)});
  return static_cast<int>(frames->size());
}
