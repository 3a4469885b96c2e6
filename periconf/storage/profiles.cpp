/*
 * Keeps a ProfileList in step with the profile rows of the database. LoadProfileList fills it and
 * has to run first, because the other operations address profiles by their position in that list
 * and take the database number from the entry. Adding and deleting go to the database first and
 * touch the list only on success. The entries hold display text, which can differ from the stored
 * name when a default name was made under the other interface language.
 */
#include "periconf/storage/profiles.h"

#include "periconf/product/language_ids.h"
#include "periconf/product/task_codes.h"
#include "periconf/storage/config_database.h"

namespace {

constexpr wchar_t kEnglishWord[] = L"Profile";
constexpr wchar_t kChineseWord[] = L"配置方案";
constexpr int kMostNumberedNames = 1000;

std::wstring NumberedName(const std::wstring& word, int n) { return word + L" " + std::to_wstring(n); }

// A text shorter than the prefix compares unequal, so it needs no length check.
bool StartsWith(const std::wstring& text, const std::wstring& prefix) { return text.compare(0, prefix.size(), prefix) == 0; }

bool HasEntry(const ProfileList& list, int index) {
  return index >= 0 && index < static_cast<int>(list.entries.size());
}

}  // namespace

std::vector<std::wstring> DefaultProfileNames(const std::wstring& profileWord) {
  return {NumberedName(profileWord, 1), NumberedName(profileWord, 2), NumberedName(profileWord, 3)};
}

std::size_t DefaultProfilesWithSettings(DeviceFamily family) {
  // Only mice use the second and third profile's settings.
  return family == DeviceFamily::kMouse ? 3 : 1;
}

std::wstring ProfileDisplayText(const std::wstring& name, int languageId, const std::wstring& profileWord) {
  // Looks for the word of the opposite language; an interface in any third language gets a null
  // pointer here and shows names as stored.
  const wchar_t* foreign = languageId == language::kChinese   ? kEnglishWord
                           : languageId == language::kEnglish ? kChineseWord
                                                            : nullptr;
  if (!foreign || !StartsWith(name, foreign)) return name;
  // Only the leading word is exchanged. "Profile 2" loses its first seven characters, and the
  // remaining " 2", blank included, follows the current word.
  return profileWord + name.substr(std::wstring(foreign).size());
}

void LoadProfileList(ConfigDatabase& db, DeviceFamily family, int languageId, const TextLookup& text,
                     ProfileList* list, int* wakeupMethod) {
  *list = ProfileList();
  *wakeupMethod = 0;
  const std::wstring word = text(kProfileWordText);

  std::vector<ProfileRecord> profiles;
  if (db.ListProfiles(&profiles) == 0) {
    db.AddDefaultProfiles(DefaultProfileNames(word), DefaultProfilesWithSettings(family));
    // Listed again because the entries need the numbers the database gave to the new rows.
    db.ListProfiles(&profiles);
  }
  for (const ProfileRecord& profile : profiles) {
    list->entries.push_back({ProfileDisplayText(profile.name, languageId, word), profile.profile});
  }

  // When no entry carries the active number, selected stays at -1 from the reset above, while
  // currentProfile still holds what the database returned.
  list->currentProfile = db.GetActiveProfile();
  for (size_t i = 0; i < list->entries.size(); ++i) {
    if (list->entries[i].profile == list->currentProfile) {
      list->selected = static_cast<int>(i);
      break;
    }
  }

  if (family == DeviceFamily::kMouse) {
    // The wake-up method is global; it lives with profile 1.
    std::wstring method;
    db.GetConfigValue(1, L"wakeupmethod", &method);
    // Any other stored text, or none, leaves the 0 set at the start.
    if (method == L"1") *wakeupMethod = 1;
    if (method == L"2") *wakeupMethod = 2;
  }
}

std::wstring FreeProfileName(const ProfileList& list, const std::wstring& profileWord) {
  for (int n = 1; n < kMostNumberedNames; ++n) {
    std::wstring name = NumberedName(profileWord, n);
    bool taken = false;
    // Compares with the text on display, so the new name is unique to the user's eye. With
    // "Profile 1" and "Profile 3" shown, the result is "Profile 2".
    for (const ProfileEntry& entry : list.entries) taken = taken || entry.text == name;
    if (!taken) return name;
  }
  // The loop tries 1 to 999; 1000 is given without a test.
  return NumberedName(profileWord, kMostNumberedNames);
}

int AddProfileEntry(ConfigDatabase& db, const TextLookup& text, ProfileList* list) {
  const std::wstring name = FreeProfileName(*list, text(kProfileWordText));
  const int profile = db.AddProfile(name, L"");
  if (profile <= 0) return 0;
  list->entries.push_back({name, profile});
  list->selected = static_cast<int>(list->entries.size()) - 1;
  list->currentProfile = profile;
  return profile;
}

bool DeleteProfileEntry(ConfigDatabase& db, ProfileList* list) {
  // Requiring two entries guarantees that one remains to be selected after the erase.
  if (list->entries.size() <= 1 || !HasEntry(*list, list->selected)) return false;
  if (!db.DeleteProfile(list->entries[list->selected].profile)) return false;
  list->entries.erase(list->entries.begin() + list->selected);
  // Deleting entry 2 selects entry 1; deleting entry 0 keeps index 0, which now names the former
  // second entry.
  list->selected = list->selected > 0 ? list->selected - 1 : 0;
  list->currentProfile = list->entries[list->selected].profile;
  return true;
}

int SelectProfile(ConfigDatabase& db, DeviceFamily family, int index, ProfileList* list) {
  if (!HasEntry(*list, index)) return 0;
  list->selected = index;
  list->currentProfile = list->entries[index].profile;
  // Keyboards leave before the active mark is written, so for them the choice changes only the
  // list.
  if (family == DeviceFamily::kKeyboard) return task::kKeyboardKeys;
  db.SetActiveProfile(list->currentProfile);
  return task::kSwitchProfile;
}

bool RenameProfileEntry(ConfigDatabase& db, int index, const std::wstring& text, ProfileList* list) {
  if (!HasEntry(*list, index)) return false;
  ProfileEntry& entry = list->entries[index];
  if (text.empty()) {
    // Overwrites the entry's text with the name from the database, undoing the empty edit.
    db.GetProfileName(entry.profile, &entry.text);
    return false;
  }
  db.RenameProfile(entry.profile, text);
  entry.text = text;
  return true;
}
