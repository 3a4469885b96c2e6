// Row writes shared by the record routines and the import, for use inside
// a caller's transaction. Internal to the storage folder; the caller holds
// the lock.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "periconf/storage/records.h"

class SQLiteDB;

// The new row's number, 0 on failure.
int InsertMacroRow(SQLiteDB& db, const MacroRecord& macro);
int InsertMacroEventRow(SQLiteDB& db, const MacroEventRecord& event);
// Replaces the button's row; a record whose macro_value and macro_value2
// are both 0 only deletes it. False when a statement failed; *row gets the
// new row's number or 0.
bool SaveMouseKeyRow(SQLiteDB& db, const KeyAssignmentRecord& record, int* row);
// The same for a keyboard key (its own function layer).
bool SaveKeyboardKeyRow(SQLiteDB& db, const KeyAssignmentRecord& record, int* row);
// A custom key action's data; its number, 0 on failure.
int InsertOtherDataRow(SQLiteDB& db, const std::wstring& text, const std::wstring& param, int type);
// A new, inactive profile; its number, 0 on failure.
int InsertProfileRow(SQLiteDB& db, const std::wstring& name, const std::wstring& app);
// The default settings rows of `profile`; false at the first that failed.
bool InsertDefaultSettings(SQLiteDB& db, int profile);
// Every profile gets the default of each settings key it lacks (a file
// written by a program ended at the wrong moment, or salvaged), in one
// transaction of its own; nothing is written when nothing is missing.
bool RestoreMissingSettings(SQLiteDB& db);
// `profile` becomes the only active one; false when it does not exist.
bool MakeProfileActive(SQLiteDB& db, int profile);
// Profiles named `names`, in order, the first `withSettings` of them with
// their default settings rows, the first one active.
bool InsertDefaultProfiles(SQLiteDB& db, const std::vector<std::wstring>& names, std::size_t withSettings);
// Empties the configuration tables and sqlite_sequence; macros stay.
bool ClearConfigurationRows(SQLiteDB& db);
