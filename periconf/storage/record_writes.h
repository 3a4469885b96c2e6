// Row writes shared by the record routines and the import, for use inside
// a caller's transaction. Internal to the storage folder; the caller holds
// the lock.
#pragma once
#include <string>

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
// A new, inactive profile; its number, 0 on failure.
int InsertProfileRow(SQLiteDB& db, const std::wstring& name, const std::wstring& app);
