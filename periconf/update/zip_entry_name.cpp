/*
 * Accepts a stored archive name only when each character is on a short ASCII list and the part
 * before the first dot is no Windows device name, so separators, colons and blanks fail without
 * being looked for.
 */
#include "periconf/update/zip_entry_name.h"

namespace {

bool IsNameCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '_' ||
         c == '-';
}

char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// `upper` must already be in capitals, since only `text` is converted.
bool SameLetters(std::string_view text, std::string_view upper) {
  if (text.size() != upper.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (Upper(text[i]) != upper[i]) return false;
  }
  return true;
}

// Windows opens the device for these whatever follows the first dot.
bool IsDeviceName(std::string_view name) {
  // For "nul.tar.gz" the stem is "nul"; without a dot, find gives npos and the stem is the whole
  // name.
  const std::string_view stem = name.substr(0, name.find('.'));
  for (std::string_view device : {"CON", "PRN", "AUX", "NUL"}) {
    if (SameLetters(stem, device)) return true;
  }
  if (stem.size() != 4 || stem[3] < '1' || stem[3] > '9') return false;
  return SameLetters(stem.substr(0, 3), "COM") || SameLetters(stem.substr(0, 3), "LPT");
}

}  // namespace

bool IsSafeEntryName(std::string_view stored) {
  // The empty test comes first because back() on an empty view is undefined.
  if (stored.empty() || stored.back() == '.') return false;
  for (char c : stored) {
    if (!IsNameCharacter(c)) return false;
  }
  return !IsDeviceName(stored);
}
