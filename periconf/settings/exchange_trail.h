// One line in the program's log for each import or export of an exchange
// file: what was done, the file's name (never its folder or contents) and
// how it ended.
#pragma once
#include <string>

#include "periconf/settings/profile_file.h"
#include "periconf/storage/macro_file.h"

void LogExchange(const char* what, const std::wstring& path, const char* outcome);

const char* OutcomeName(ProfileFileError error);
const char* OutcomeName(MacroFileStatus status);
