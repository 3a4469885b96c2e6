// The macro page's decisions that do not depend on its controls: free
// names for new macros, the play settings as the page stores them, moving
// and deleting events, and the macro files going in and out of the
// database.
#pragma once
#include <string>
#include <vector>

#include "periconf/settings/macro_recorder.h"
#include "periconf/storage/macro_file.h"
#include "periconf/storage/records.h"

class ConfigDatabase;

constexpr int kMinPlayTimes = 1;
constexpr int kMaxPlayTimes = 99;
// Names tried for a new macro: "<prefix> 1" … "<prefix> 1000".
constexpr int kMaxMacroNameNumber = 1000;

// The first "<prefix> N" no entry is called, or "<prefix> 1000".
std::wstring FreeMacroName(const std::wstring& prefix, const std::vector<std::wstring>& taken);

// A decimal number as the page reads its boxes: 0 for text without digits.
int BoxNumber(const std::wstring& text);

// The play count box's number within 1..99.
int ClampPlayTimes(int playTimes);

enum class EventEdit { kUp, kDown, kDelete };

// Applies an edit to the selected event. False when nothing happens (no
// selection, the first event moved up); otherwise *selection is the row to
// select and the events are to be stored again, even when they did not move
// (the last event moved down).
bool EditEvents(EventEdit edit, std::vector<RecordedEvent>* events, int* selection);

// The events stored for the macro, replacing its old ones at once.
bool StoreMacroEvents(ConfigDatabase& db, int macroId, const std::vector<RecordedEvent>& events);

// Adds the macro of a checked file with its events; *macroId is its
// number. Anything but kOk stores nothing.
MacroFileStatus ImportMacroFile(ConfigDatabase& db, const std::wstring& path, int* macroId);
bool ExportMacroFile(ConfigDatabase& db, int macroId, const std::wstring& path);
