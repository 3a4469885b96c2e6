/*
 * Turns rows of the settings table into checked integers and back. The key builders name a stage's
 * row, the reader accepts only text that is one whole decimal number, and the writer stores plain
 * decimal text that the reader takes back unchanged. Limits narrower than int are left to the
 * callers.
 */
#include "periconf/settings/dpi_settings.h"

#include <cerrno>
#include <climits>
#include <cwchar>

#include "periconf/storage/config_database.h"

namespace {

std::wstring StageKey(const wchar_t* prefix, int stage, const wchar_t* suffix) {
  return prefix + std::to_wstring(stage) + suffix;
}

}  // namespace

std::wstring DpiValueKey(int stage) { return StageKey(L"dpi_group", stage, L"_value"); }
std::wstring DpiRgbKey(int stage) { return StageKey(L"dpi_group", stage, L"_rgb"); }
std::wstring DpiColorIndexKey(int stage) { return StageKey(L"dpi_color", stage, L"_value"); }

std::optional<int> ReadIntSetting(ConfigDatabase& db, int profile, const std::wstring& key) {
  std::wstring text;
  if (!db.GetConfigValue(profile, key, &text) || text.empty()) return std::nullopt;
  // wcstol alone would take "12abc" as 12 and skip leading blanks.
  if (text[0] != L'-' && (text[0] < L'0' || text[0] > L'9')) return std::nullopt;
  wchar_t* end = nullptr;
  errno = 0;
  const long value = std::wcstol(text.c_str(), &end, 10);
  // A lone "-" fails here, because wcstol converts nothing and leaves end at the start. The INT
  // bounds matter where long is wider than int.
  if (*end != L'\0' || errno == ERANGE || value < INT_MIN || value > INT_MAX) return std::nullopt;
  return static_cast<int>(value);
}

bool StoreIntSetting(ConfigDatabase& db, int profile, const std::wstring& key, int value) {
  return db.SetConfigValue(profile, key, std::to_wstring(value));
}
