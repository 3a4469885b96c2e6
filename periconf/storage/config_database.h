// The process-wide database objects: the user's configuration file and the
// installed light-frame file. Every routine takes the object's lock for its
// whole run, so the window thread and the worker may call them at once.
// Failures are quiet: false, 0 or an empty list. A routine that updates or
// deletes a named row (a setting, profile, macro, light mode, music layer)
// gives false when no such row exists; one that writes several statements
// does so in one transaction, all or nothing.
//
// Sections: opening and closing | settings | profiles | mouse buttons |
// keyboard keys | macros | exchange files | lighting | light frames
#pragma once
#include <cstddef>
#include <mutex>
#include <string>
#include <vector>

#include "periconf/storage/records.h"
#include "periconf/storage/schema.h"
#include "periconf/storage/sqlite_db.h"

class ConfigDatabase {
 public:
  explicit ConfigDatabase(DatabaseKind kind);
  ~ConfigDatabase();
  ConfigDatabase(const ConfigDatabase&) = delete;
  ConfigDatabase& operator=(const ConfigDatabase&) = delete;

  // --- opening and closing
  // Opens <folder>db<sep><stem>_data_v6.db; the folder ends in a separator.
  // A missing file is created with every table and index. An existing file
  // that is damaged or not ours is kept aside (DamagedFileName of db_file.h) and a
  // fresh file takes its place, holding every row that could still be read.
  // True without reopening when a connection is already held.
  bool OpenForProduct(const std::wstring& folder, const std::wstring& productStem);
  // As OpenForProduct, then ClearAll (the factory reset).
  void OpenAndClear(const std::wstring& folder, const std::wstring& productStem);
  // Opens <appFolder>db<sep>lightlayer_v1.data, the installed light frames.
  bool OpenLightLayer(const std::wstring& appFolder);
  // Closes the connection and clears the opened mark.
  void Close();
  // The result of the last open.
  bool IsOpened() const;
  // UTF-8 path of the file last opened.
  std::string Path() const;
  // Runs every schema statement of this file kind; true when all succeeded.
  bool CreateSchema();
  // Empties the configuration tables and sqlite_sequence; macros stay.
  // All or nothing.
  bool ClearAll();
  // ClearAll followed by AddDefaultProfiles' rows, in one transaction: the
  // factory reset never leaves a file without profiles.
  bool ResetToDefaults(const std::vector<std::wstring>& names, std::size_t withSettings);

  // --- settings (t_configdata); values are decimal text
  // Changes an existing row only; false when there is none. Opening the
  // file gives every profile the rows it lacks.
  bool SetConfigValue(int profile, const std::wstring& key, const std::wstring& value);
  bool GetConfigValue(int profile, const std::wstring& key, std::wstring* value);
  // All rows or none.
  bool WriteDefaultConfig(int profile);

  // --- profiles (t_profile_data)
  int AddProfile(const std::wstring& name, const std::wstring& app);
  // Only into an empty profile table: profiles named `names` in order, the
  // first `withSettings` of them with their default settings, the first
  // one active, all in one transaction. False, with nothing changed, when a
  // profile exists or a step failed.
  bool AddDefaultProfiles(const std::vector<std::wstring>& names, std::size_t withSettings);
  bool DeleteProfile(int profile);
  bool RenameProfile(int profile, const std::wstring& name);
  bool GetProfileName(int profile, std::wstring* name);
  int ListProfiles(std::vector<ProfileRecord>* profiles);
  bool SetActiveProfile(int profile);
  // 0 when no profile is active.
  int GetActiveProfile();

  // --- mouse buttons (t_mousekey_macro_data, function layer 0)
  // Replaces the button's row, in one transaction; a record whose
  // macro_value and macro_value2 are both 0 only deletes it (the button
  // reverts to its default) and gives 0.
  int SaveMouseKey(const KeyAssignmentRecord& record);
  bool GetMouseKey(int profile, int keyCode, KeyAssignmentRecord* record);
  int ListMouseKeys(int profile, std::vector<KeyAssignmentRecord>* records);

  // --- keyboard keys (t_key_macro_data, t_key_otherdata)
  // As SaveMouseKey; a key_code of 0 does nothing.
  int SaveKeyAssignment(const KeyAssignmentRecord& record);
  bool GetKeyAssignment(int profile, int fnLayer, int keyCode, KeyAssignmentRecord* record);
  int ListKeyAssignments(int profile, int fnLayer, std::vector<KeyAssignmentRecord>* records);
  void ClearProfileKeys(int profile);
  int AddOtherData(const std::wstring& text, const std::wstring& param, int type);
  // Leaves *data unchanged when there is no row.
  bool GetOtherData(int macroValue, OtherDataRecord* data);

  // --- macros (t_macro_data, t_macrorecord)
  // A new macro plays once with recorded delays.
  int AddMacro(const std::wstring& name);
  int AddMacroWithSettings(const MacroRecord& macro);
  bool RenameMacro(int macroId, const std::wstring& name);
  // Writes play_times, delay_type, delay_time and loop_type.
  bool UpdateMacroSettings(const MacroRecord& macro);
  // Also removes the macro's events and the buttons and keyboard keys
  // assigned to it, all in one transaction; false when there is no such
  // macro.
  bool DeleteMacro(int macroId);
  bool GetMacroPlayTimes(int macroId, int* playTimes);
  bool GetMacro(int macroId, MacroRecord* macro);
  int ListMacros(std::vector<MacroRecord>* macros);
  int AddMacroEvent(const MacroEventRecord& event);
  // All in one transaction, all or nothing.
  bool AddMacroEvents(const std::vector<MacroEventRecord>& events);
  // In record_index order.
  int ListMacroEvents(int macroId, std::vector<MacroEventRecord>* events);
  bool DeleteMacroEvents(int macroId);
  // The macro's events become `events` (their macro_id is set), all or
  // nothing.
  bool ReplaceMacroEvents(int macroId, std::vector<MacroEventRecord> events);
  // A new macro with its events, all or nothing; its number, or 0.
  int AddMacroWithEvents(const MacroRecord& macro, std::vector<MacroEventRecord> events);

  // --- exchange files
  // Adds `macros` with their events, then, when `profile` is positive,
  // stores `keys` for it; a type 3 key naming the file number of an added
  // macro takes its new number (the last of equal file numbers wins). All
  // in one transaction: false, with nothing changed, when any step failed.
  // *added gets the new macro numbers in order.
  bool ImportProfileRows(const std::vector<ImportedMacro>& macros, const std::vector<KeyAssignmentRecord>& keys,
                         int profile, std::vector<int>* added);
  // Keyboard family: adds `macros` as above, a new profile named `name`
  // and `keys` for it, each on its own function layer; a custom key action
  // (types 8-11) gets a new row of its own. All in one transaction: the new
  // profile's number, or 0 with nothing changed.
  int ImportKeyboardProfile(const std::vector<ImportedMacro>& macros, const std::vector<KeyAssignmentRecord>& keys,
                            const std::wstring& name, std::vector<int>* added);

  // --- lighting (t_light_data, t_key_light_data, t_musiclayer_data)
  int CountLights(int profile);
  int AddLight(const LightRecord& light);
  // Only for a profile without lighting rows: `lights` (their profile set
  // to `profile`) with `activeMode` active (0: none), all in one
  // transaction. False, with nothing changed, when the profile has rows of
  // these modes or a step failed.
  bool AddDefaultLights(int profile, const std::vector<LightRecord>& lights, int activeMode);
  // Writes the parameters of (profile, mode); name and status stay.
  bool UpdateLight(int profile, int mode, const LightRecord& light);
  // One active mode per profile; the other profiles keep theirs.
  bool SetActiveLight(int profile, int mode);
  // 0 when the profile has no active mode.
  int GetActiveLightMode(int profile);
  bool GetLight(int profile, int mode, LightRecord* light);
  int ListLights(int profile, std::vector<LightRecord>* lights);
  // All in one transaction; gives the number of records passed, or 0 with
  // nothing stored.
  int AddKeyLights(const std::vector<KeyLightRecord>& keyLights);
  bool DeleteKeyLights(int lightId);
  int ListKeyLights(int lightId, std::vector<KeyLightRecord>* keyLights);
  int CountMusicLayers(int profile);
  // A new layer with the default music settings.
  int AddMusicLayer(int profile, const std::wstring& name);
  // The profile's first music layer, or 0.
  int FindMusicLayer(int profile);
  bool GetMusicLayer(int layerId, MusicLayerRecord* layer);
  // Writes the music settings of the record's layer_id row.
  bool UpdateMusicLayer(const MusicLayerRecord& layer);

  // --- light frames (light-frame file)
  int ListLightFrames(int lightId, std::vector<LightFrameRecord>* frames);

 private:
  bool OpenPath(const std::wstring& path);
  bool RunSchema();

  const DatabaseKind kind_;
  mutable std::mutex lock_;
  SQLiteDB db_;
  std::string path_;
  bool opened_ = false;
};

// The configuration file and the light-frame file, created on first use.
ConfigDatabase& configDatabase();
ConfigDatabase& lightLayerDatabase();

