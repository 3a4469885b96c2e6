// What "restore defaults" puts back: the interface language that follows
// the Windows one, and the configuration database as on first use.
#pragma once
#include "periconf/storage/profiles.h"

// 2052 for a Chinese Windows interface, 1033 (English) for any other.
int RestoredLanguage(int user_ui_language);

// Empties the configuration (macros stay) and writes the three default
// profiles with their default settings, the first one active, in one
// transaction: false, with nothing changed, when that failed.
bool RestoreDefaultDatabase(ConfigDatabase& db, const TextLookup& text);
