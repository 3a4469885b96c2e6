#include "periconf/settings/restore_defaults.h"

#include "periconf/product/language_ids.h"
#include "periconf/storage/config_database.h"

int RestoredLanguage(int user_ui_language) {
  return user_ui_language == language::kChinese ? language::kChinese : language::kEnglish;
}

void RestoreDefaultDatabase(ConfigDatabase& db, int language_id, const TextLookup& text) {
  db.ClearAll();
  // An empty profile table is what makes the list write the defaults.
  ProfileList list;
  int wake_up = 0;
  LoadProfileList(db, DeviceFamily::kMouse, language_id, text, &list, &wake_up);
}
