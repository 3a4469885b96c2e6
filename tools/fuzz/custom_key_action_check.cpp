/*
 * Fills a small database from the input's lines, asks DecideCustomKeyAction what a number and a
 * profile lead to, and compares that with Expected, which works out the answer again from the same
 * rows. Scratch supplies the one database; it is cleared first, then filled by Store, and only
 * then are the two answers taken. Expected relies on WebPageAddress itself, so CheckWebPageAddress
 * tests that function separately on the D lines.
 */
#include "tools/fuzz/custom_key_action_check.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cwctype>
#include <filesystem>
#include <sstream>
#include <string_view>
#include <vector>

#include "base/utf8_text.h"
#include "periconf/catalogue/key_catalogue.h"
#include "periconf/settings/custom_key_action.h"
#include "periconf/storage/config_database.h"
#include "tools/fuzz/fuzz_scratch.h"

namespace {

// Bounds the database work for one input. Empty lines count too, and lines beyond the limit are
// ignored.
constexpr int kMostLines = 64;

struct Setup {
  ConfigDatabase* db = nullptr;
  std::filesystem::path files;
};

// One database for the process, emptied for each input.
const Setup& Scratch() {
  static const Setup setup = [] {
    Setup made;
    const std::filesystem::path folder = ScratchFolder("custom_key_action");
    made.files = folder / "files";
    std::error_code error;
    std::filesystem::create_directories(made.files / "folder", error);
    std::filesystem::create_directories(folder / "db", error);
    WriteBytes(made.files / "present.exe", reinterpret_cast<const std::uint8_t*>("MZ"), 2);
    made.db = new ConfigDatabase(DatabaseKind::kConfiguration);
    // A null db is kept for the rest of the process, so CheckCustomKeyAction then reports the
    // failed opening for each input.
    if (!made.db->OpenForProduct(WideFromUtf8(folder.string() + "/"), L"fuzz")) made.db = nullptr;
    return made;
  }();
  return setup;
}

long long Number(std::string_view text) {
  // strtoll needs a terminated string, which a view does not promise, so a short copy is made. A
  // long long takes at most 20 characters with its sign, so 24 are enough for a plain number;
  // larger ones saturate.
  const std::string digits(text.substr(0, 24));
  return std::strtoll(digits.c_str(), nullptr, 10);
}

// Splits at single spaces into at most count fields, and the last one keeps its spaces: "4 my
// text|x" with a count of 2 gives "4" and "my text|x". There is at least one field even for an
// empty line, so the caller may use the first without asking.
std::vector<std::string_view> Fields(std::string_view line, std::size_t count) {
  std::vector<std::string_view> fields;
  while (fields.size() + 1 < count) {
    const std::size_t space = line.find(' ');
    if (space == std::string_view::npos) break;
    fields.push_back(line.substr(0, space));
    line.remove_prefix(space + 1);
  }
  fields.push_back(line);
  return fields;
}

std::wstring Param(std::string_view text, const std::filesystem::path& files) {
  if (!text.empty() && text.front() == '@') return WideFromUtf8((files / std::string(text.substr(1))).string());
  return WideFromUtf8(text);
}

void Store(ConfigDatabase& db, std::string_view line, const std::filesystem::path& files) {
  // A line must have a letter and then a space. Unknown letters and lines with too few fields add
  // nothing and are no fault.
  if (line.size() < 2 || line[1] != ' ') return;
  const char kind = line[0];
  line.remove_prefix(2);
  if (kind == 'P') {
    db.AddProfile(WideFromUtf8(line), L"");
  } else if (kind == 'D') {
    const std::vector<std::string_view> f = Fields(line, 2);
    if (f.size() < 2) return;
    // Only the first bar divides: "a|b|c" gives the text "a" and the param "b|c". Without a bar
    // the whole field is the text and the param is empty.
    const std::size_t bar = f[1].find('|');
    const std::string_view text = f[1].substr(0, bar);
    const std::string_view param = bar == std::string_view::npos ? std::string_view() : f[1].substr(bar + 1);
    db.AddOtherData(WideFromUtf8(text), Param(param, files), static_cast<int>(Number(f[0])));
  } else if (kind == 'K') {
    const std::vector<std::string_view> f = Fields(line, 4);
    if (f.size() < 4) return;
    KeyAssignmentRecord key;
    key.profile = static_cast<int>(Number(f[0]));
    key.key_code = static_cast<int>(Number(f[1]));
    key.macro_type = static_cast<int>(Number(f[2]));
    key.macro_value = static_cast<int>(Number(f[3]));
    db.SaveKeyAssignment(key);
  }
}

bool StartsWithNoCase(const std::wstring& text, std::wstring_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    // Only the text is lowered, so the prefix must be given in lower case.
    if (std::towlower(text[i]) != prefix[i]) return false;
  }
  return true;
}

bool IsWebAddress(const std::wstring& text) {
  return (StartsWithNoCase(text, L"http://") || StartsWithNoCase(text, L"https://")) &&
         std::none_of(text.begin(), text.end(), [](wchar_t c) { return c < 0x20 || c == 0x7F; });
}

// The address opened for a typed text: the text itself when it is already
// an http or https address, else the text behind an http prefix; never
// another scheme, never control characters.
std::string CheckWebPageAddress(const std::wstring& text) {
  const std::wstring address = WebPageAddress(text);
  // An empty address means the text was turned down, which is an accepted answer here.
  if (address.empty()) return {};
  if (!IsWebAddress(address)) return "not an http or https address: " + Utf8FromWide(address).substr(0, 80);
  const bool given = StartsWithNoCase(text, L"http://") || StartsWithNoCase(text, L"https://");
  if (given ? address != text : (address != L"http://" + text && address != L"http://www." + text)) {
    return "address changed beyond its prefix: " + Utf8FromWide(address).substr(0, 80);
  }
  return {};
}

// Gives 0 for text that is not a plain number. The limit of nine digits keeps std::stoi from
// throwing, since 999999999 still fits an int.
int ProfileOf(const std::wstring& text) {
  if (text.empty() || text.size() > 9) return 0;
  if (!std::all_of(text.begin(), text.end(), [](wchar_t c) { return c >= L'0' && c <= L'9'; })) return 0;
  return std::stoi(text);
}

// What the stored rows allow for (number, profile).
CustomKeyAction Expected(ConfigDatabase& db, long long number, int profile) {
  // The range is tested before the number is narrowed to int; otherwise 4294967297 could pass for
  // row 1.
  if (number <= 0 || number > INT_MAX || profile <= 0) return {};
  OtherDataRecord row;
  if (!db.GetOtherData(static_cast<int>(number), &row)) return {};
  std::vector<KeyAssignmentRecord> keys;
  db.ListKeyAssignments(profile, 0, &keys);
  // Type and number must both match: a key that holds the row's number under another macro type
  // does not allow the action.
  if (std::none_of(keys.begin(), keys.end(), [&](const KeyAssignmentRecord& key) {
        return key.macro_type == row.type && key.macro_value == number;
      })) {
    return {};
  }
  std::error_code error;
  switch (row.type) {
    case function_type::kRunProgram: {
      const std::filesystem::path file(Utf8FromWide(row.param));
      // With the error argument a failing lookup gives false and does not throw. A folder is no
      // regular file, so the param "@folder" leads to no action.
      if (!row.param.empty() && file.is_absolute() && std::filesystem::is_regular_file(file, error)) {
        return {CustomKeyActionKind::kOpenFile, row.param};
      }
      return {};
    }
    case function_type::kWebPage:
      // Web pages and pasted text come from the row's text, while programs and profiles come from
      // its param.
      if (std::wstring address = WebPageAddress(row.macro_desc); !address.empty()) {
        return {CustomKeyActionKind::kOpenWebPage, address};
      }
      return {};
    case function_type::kPasteText:
      if (!row.macro_desc.empty()) return {CustomKeyActionKind::kPasteText, row.macro_desc};
      return {};
    case function_type::kSwitchProfile: {
      std::wstring name;
      const int other = ProfileOf(row.param);
      if (other > 0 && db.GetProfileName(other, &name)) return {CustomKeyActionKind::kSwitchProfile, L"", other};
      return {};
    }
    default:
      return {};
  }
}

std::string Describe(const CustomKeyAction& action) {
  std::ostringstream out;
  out << "kind " << static_cast<int>(action.kind) << " target \"" << Utf8FromWide(action.target).substr(0, 80)
      << "\" profile " << action.profile;
  return out.str();
}

}  // namespace

std::string CheckCustomKeyAction(const std::uint8_t* data, std::size_t size) {
  const Setup& scratch = Scratch();
  if (!scratch.db) return "the scratch database could not be opened";
  ConfigDatabase& db = *scratch.db;
  db.ClearAll();
  std::string_view rest(reinterpret_cast<const char*>(data), size);
  const std::size_t first = rest.find('\n');
  const std::vector<std::string_view> request = Fields(rest.substr(0, first), 2);
  const long long number = Number(request[0]);
  const int profile = request.size() > 1 ? static_cast<int>(Number(request[1])) : 0;
  // Removing more than the view holds is undefined, so a first line without a line break removes
  // exactly what is left.
  rest.remove_prefix(first == std::string_view::npos ? rest.size() : first + 1);
  for (int lines = 0; !rest.empty() && lines < kMostLines; ++lines) {
    const std::size_t end = rest.find('\n');
    const std::string_view line = rest.substr(0, end);
    Store(db, line, scratch.files);
    if (line.size() > 2 && line[0] == 'D') {
      // Tries everything after the first two characters, type number and bar included, so lines
      // that Store turns away are tested as well.
      const std::string fault = CheckWebPageAddress(WideFromUtf8(line.substr(2)));
      if (!fault.empty()) return fault;
    }
    rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
  }
  const CustomKeyAction got = DecideCustomKeyAction(db, number, profile);
  const CustomKeyAction want = Expected(db, number, profile);
  if (got.kind != want.kind || got.target != want.target || got.profile != want.profile) {
    return "decided " + Describe(got) + " where the rows allow " + Describe(want);
  }
  return {};
}
