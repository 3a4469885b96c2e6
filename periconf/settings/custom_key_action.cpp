/*
 * Decides what a posted row number may make the program do, without doing it.
 * DecideCustomKeyAction loads the row, checks that a key of the current profile is assigned to it,
 * then applies the check for its type: an existing file, a web address, a text that is not empty,
 * or a known profile. A request that fails any step comes back as a default action, whose kind is
 * kNone.
 */
#include "periconf/settings/custom_key_action.h"

#include <algorithm>
#include <climits>
#include <cwctype>
#include <filesystem>
#include <system_error>
#include <vector>

#include "periconf/catalogue/key_catalogue.h"
#include "periconf/storage/config_database.h"
#include "periconf/storage/db_file.h"

namespace {

// Nine digits give at most 999999999, which fits an int, so std::stoi in ProfileNumber cannot
// throw for range.
constexpr int kMostProfileDigits = 9;

bool StartsWithNoCase(const std::wstring& text, const std::wstring& prefix) {
  // Needed before std::equal, which reads as many characters of text as prefix has.
  if (text.size() < prefix.size()) return false;
  return std::equal(prefix.begin(), prefix.end(), text.begin(),
                    [](wchar_t a, wchar_t b) { return std::towlower(a) == std::towlower(b); });
}

bool IsSchemeChar(wchar_t c) {
  return (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z') || (c >= L'0' && c <= L'9') || c == L'+' ||
         c == L'-' || c == L'.';
}

// "name:" before any '/', not followed by a port number.
bool HasScheme(const std::wstring& text) {
  const std::size_t colon = text.find(L':');
  if (colon == std::wstring::npos || colon == 0) return false;
  if (!std::all_of(text.begin(), text.begin() + colon, IsSchemeChar)) return false;
  // "mailto:x" has a scheme, while "localhost:8080" is a host with a port. In "host/a:b" the slash
  // has already failed the character test above.
  return colon + 1 == text.size() || !std::iswdigit(text[colon + 1]);
}

// Type and number must both match, because macro_value holds macro ids or function values in rows
// of other types.
bool AssignedInProfile(ConfigDatabase& db, int profile, int number, int type) {
  std::vector<KeyAssignmentRecord> rows;
  db.ListKeyAssignments(profile, 0, &rows);
  return std::any_of(rows.begin(), rows.end(), [&](const KeyAssignmentRecord& row) {
    return row.macro_type == type && row.macro_value == number;
  });
}

bool IsExistingFile(const std::wstring& path) {
  if (path.empty()) return false;
  const std::filesystem::path file = NativePath(path);
  std::error_code failed;
  // A relative path would depend on the current directory, so it is refused. The error_code
  // overload returns false on a file system error instead of throwing.
  return file.is_absolute() && std::filesystem::is_regular_file(file, failed);
}

// A positive decimal number and nothing else; 0 otherwise.
int ProfileNumber(const std::wstring& text) {
  if (text.empty() || text.size() > kMostProfileDigits) return 0;
  if (!std::all_of(text.begin(), text.end(), [](wchar_t c) { return c >= L'0' && c <= L'9'; })) return 0;
  return std::stoi(text);
}

}  // namespace

std::wstring WebPageAddress(const std::wstring& text) {
  if (text.empty()) return {};
  if (std::any_of(text.begin(), text.end(), [](wchar_t c) { return c < 0x20 || c == 0x7F; })) return {};
  if (StartsWithNoCase(text, L"http://") || StartsWithNoCase(text, L"https://")) return text;
  if (HasScheme(text) || text.front() == L'/' || text.front() == L'\\') return {};
  return (StartsWithNoCase(text, L"www.") ? L"http://" : L"http://www.") + text;
}

CustomKeyAction DecideCustomKeyAction(ConfigDatabase& db, long long number, int current_profile) {
  // Checked before the narrowing cast below; otherwise 4294967297 could turn into row 1.
  if (number <= 0 || number > INT_MAX || current_profile <= 0) return {};
  const int row = static_cast<int>(number);
  OtherDataRecord data;
  if (!db.GetOtherData(row, &data) || !AssignedInProfile(db, current_profile, row, data.type)) return {};
  switch (data.type) {
    case function_type::kRunProgram:
      if (IsExistingFile(data.param)) return {CustomKeyActionKind::kOpenFile, data.param};
      break;
    case function_type::kWebPage:
      if (std::wstring address = WebPageAddress(data.macro_desc); !address.empty()) {
        return {CustomKeyActionKind::kOpenWebPage, std::move(address)};
      }
      break;
    case function_type::kPasteText:
      if (!data.macro_desc.empty()) return {CustomKeyActionKind::kPasteText, data.macro_desc};
      break;
    case function_type::kSwitchProfile: {
      const int profile = ProfileNumber(data.param);
      std::wstring name;
      // The name is fetched only to prove that the profile exists.
      if (profile > 0 && db.GetProfileName(profile, &name)) return {CustomKeyActionKind::kSwitchProfile, L"", profile};
      break;
    }
    default:
      break;
  }
  return {};
}
