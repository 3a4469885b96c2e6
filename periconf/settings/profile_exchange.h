// Exporting the current profile's buttons with the macros they use, and
// importing such a file into the current profile (mouse) or as a new
// profile (keyboard): macros the database already holds under the same name
// and number are reused, the others are added and the buttons or keys
// follow their new numbers.
#pragma once
#include <string>
#include <vector>

#include "periconf/settings/profile_file.h"

class ConfigDatabase;

// `shown_name` is the profile list's text of the profile.
ProfileFile ProfileForExport(ConfigDatabase& db, int profile, const std::wstring& shown_name);

struct ProfileImport {
  ProfileFileError error = ProfileFileError::kNone;
  bool stored = false;          // false: nothing of the file was kept
  std::vector<int> added_macros;  // new macro numbers in file order
};

// Reads and checks the whole file, then stores its macros and, when
// `current_profile` is positive, its buttons in one transaction. The caller
// shows the profile again and posts task 14 when something was stored.
ProfileImport ImportProfileFile(ConfigDatabase& db, const std::wstring& path, int current_profile);

// Texts of the keyboard import's notices: keys_not_sent ("%d" in the
// text), and a file refused as kTooMany or kOutOfRange.
constexpr int kKeysNotSentText = 381;
constexpr int kUnfitKeyboardFileText = 382;
// A file refused as kTooManyEvents, by both pages: the macro file's own
// refusal of a macro longer than a block.
constexpr int kTooManyEventsText = 372;
// The mouse import's text for a file refused as kTooMany or kOutOfRange.
constexpr int kUnfitProfileFileText = 844;

// What a key page tells the user after an import: 0 when the file was
// taken and something of it stored, else the message's text. `unfit_text` is
// the family's text for a file refused as kTooMany or kOutOfRange.
int ImportMessageText(ProfileFileError error, bool stored, int unfit_text);

struct KeyboardProfileImport {
  ProfileFileError error = ProfileFileError::kNone;
  int profile = 0;                // the new profile; 0 when nothing was kept
  std::wstring name;              // its name as stored
  std::vector<int> added_macros;  // new macro numbers in file order
  int keys_not_sent = 0;          // stored keys the keyboard will not receive
};

// Keyboard family: reads and checks the whole file, then stores its macros,
// a new profile under the file's profile name (`fallback_name` when the file
// names none) and every key item for it, in one transaction. The caller
// lists and selects the new profile, shows its keys, tells the user about
// keys_not_sent and posts task 6.
KeyboardProfileImport ImportKeyboardProfileFile(ConfigDatabase& db, const std::wstring& path,
                                                const std::wstring& fallback_name);
