/*
 * Maps the Windows language to one of two, and hands the database default names, built from one
 * looked-up text, with the mouse family's default profiles.
 */
#include "periconf/settings/restore_defaults.h"

#include "periconf/product/language_ids.h"
#include "periconf/storage/config_database.h"

int RestoredLanguage(int user_ui_language) {
  return user_ui_language == language::kChinese ? language::kChinese : language::kEnglish;
}

bool RestoreDefaultDatabase(ConfigDatabase& db, const TextLookup& text) {
  return db.ResetToDefaults(DefaultProfileNames(text(kProfileWordText)),
                            DefaultProfilesWithSettings(DeviceFamily::kMouse));
}
