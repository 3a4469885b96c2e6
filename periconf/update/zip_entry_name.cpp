#include "periconf/update/zip_entry_name.h"

namespace {

bool IsSeparator(char c) { return c == '/' || c == '\\'; }

bool SafePart(std::string_view part) {
  if (part == "..") return false;
  for (char c : part) {
    if (c == ':' || static_cast<unsigned char>(c) < 0x20) return false;
  }
  return true;
}

}  // namespace

bool SafeEntryPath(std::string_view stored, EntryPath* path) {
  *path = EntryPath();
  if (stored.empty() || IsSeparator(stored.front())) return false;
  path->folder = IsSeparator(stored.back());
  std::size_t start = 0;
  while (start < stored.size()) {
    std::size_t end = start;
    while (end < stored.size() && !IsSeparator(stored[end])) ++end;
    const std::string_view part = stored.substr(start, end - start);
    if (!SafePart(part)) return false;
    if (!part.empty() && part != ".") path->parts.emplace_back(part);
    start = end + 1;
  }
  return !path->parts.empty();
}
