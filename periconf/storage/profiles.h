// The profile list of the button page: loading it (with the three default
// profiles on first use), selecting, and the keyboard family's add, delete
// and rename. The window mirrors ProfileList into its list control, shows
// the message boxes and posts the tasks these functions name.
#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

class ConfigDatabase;

enum class DeviceFamily { kKeyboard, kMouse };

// A numbered interface text of the current language.
using TextLookup = std::function<std::wstring(int textNumber)>;

constexpr int kProfileWordText = 65;

struct ProfileEntry {
  std::wstring text;
  int profile = 0;  // the entry's item data
};

struct ProfileList {
  std::vector<ProfileEntry> entries;
  int selected = -1;       // entry index, -1 when none
  int currentProfile = 0;  // 0 when none
  int currentFnLayer = 0;  // always 0
};

// "<profile word> 1" to "<profile word> 3", the profiles of first use.
std::vector<std::wstring> DefaultProfileNames(const std::wstring& profileWord);
// How many of them start with settings rows: three for mice, the first
// for keyboards.
std::size_t DefaultProfilesWithSettings(DeviceFamily family);

// A default name made under the other language ("Profile 2" with the
// Chinese interface, "配置方案 2" with the English one) is shown with this
// language's profile word; any other name as stored.
std::wstring ProfileDisplayText(const std::wstring& name, int languageId, const std::wstring& profileWord);

// Reloads the list from the database, creating the three default profiles
// when there is none, and selects the active profile. *wakeupMethod gets
// the stored wake-up method, 1 or 2, or 0 to leave the settings box as it is
// (always 0 for keyboards).
void LoadProfileList(ConfigDatabase& db, DeviceFamily family, int languageId, const TextLookup& text,
                     ProfileList* list, int* wakeupMethod);

// "<profile word> <N>" with the smallest N from 1 to 1000 that no entry
// shows; N = 1000 when every one is taken.
std::wstring FreeProfileName(const ProfileList& list, const std::wstring& profileWord);

// Keyboard family. Adds a profile under a free name, selects it and makes
// it current; the active mark stays. The new number, or 0 when nothing was
// added. The caller refreshes the keys and posts kTaskSendKeys.
int AddProfileEntry(ConfigDatabase& db, const TextLookup& text, ProfileList* list);

// Keyboard family. Deletes the selected profile (never the last one) and
// selects the entry before it, or the new first entry. False when nothing
// was deleted. The caller refreshes the keys and posts kTaskSendKeys.
bool DeleteProfileEntry(ConfigDatabase& db, ProfileList* list);

// The user picked entry `index`: it becomes current (for mice also the
// active profile). Gives the task to post: kTaskSwitchProfile (mouse),
// kTaskSendKeys (keyboard), or 0 when `index` names no entry.
int SelectProfile(ConfigDatabase& db, DeviceFamily family, int index, ProfileList* list);

// Keyboard family: the in-place edit of entry `index` ended with `text`.
// True when stored. False when `text` is empty, in which case the entry gets
// its stored name back and the caller shows text 153 captioned text 52, or
// when `index` names no entry.
bool RenameProfileEntry(ConfigDatabase& db, int index, const std::wstring& text, ProfileList* list);
