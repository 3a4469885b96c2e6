// Exporting the current profile's buttons with the macros they use, and
// importing such a file into the current profile: macros the database
// already holds under the same name and number are reused, the others are
// added and the buttons follow their new numbers.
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
