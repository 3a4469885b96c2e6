// The "key=value" line format shared by the control file, the memory snapshot
// and their readers: one pair per line, '#' starts a comment line, blanks
// around keys and values are dropped, a later line wins over an earlier one.
#pragma once
#include <filesystem>
#include <map>
#include <string>

namespace mousesim {

using KeyValues = std::map<std::string, std::string>;

KeyValues ParseKeyValues(const std::string& text);

// Decimal or 0x-prefixed hexadecimal value of a key; fallback when the key is
// missing or its value is not a whole number.
int IntValue(const KeyValues& values, const std::string& key, int fallback);

// The whole file; false when it cannot be read.
bool ReadWholeFile(const std::filesystem::path& file, std::string& text);

// Writes a temporary file beside the target and renames it over the target,
// so a reader sees either the old or the new file, never half of one.
// Retries for a few milliseconds while a reader on Windows holds the target.
bool ReplaceFileAtomically(const std::filesystem::path& file, const std::string& text);

}  // namespace mousesim
