/*
 * Reads a language file as raw bytes and collects its numbered texts, noting deviations in the
 * result instead of stopping at the first. The bytes pass through three stages: UTF-16 units,
 * lines cut at CRLF, then each line as comment, section heading or numbered text. Only a file that
 * cannot be opened gives false; one without a byte order mark gives true, a single problem and no
 * texts, so callers must look at the problems too.
 */
#include "tests/app/lan_file.h"

#include <fstream>
#include <iterator>

namespace {

const size_t kLongestText = 259;  // the program's look-up buffer holds 260

std::vector<std::u16string> SplitCrlfLines(const std::u16string& text, LanFile* file) {
  std::vector<std::u16string> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find(u"\r\n", start);
    if (end == std::u16string::npos) {
      file->problems.push_back("last line has no CRLF");
      end = text.size();
    }
    std::u16string line = text.substr(start, end - start);
    // Lines are cut at CRLF alone, so a bare LF stays inside one: "[KB.DIALOG]\n65=Profile" is a
    // single line, taken as an unexpected section, and its text is not collected.
    if (line.find(u'\r') != std::u16string::npos || line.find(u'\n') != std::u16string::npos) {
      file->problems.push_back("line " + std::to_string(lines.size() + 1) + " has a lone CR or LF");
    }
    lines.push_back(line);
    // After a last line without CRLF this lies past the end, which ends the loop.
    start = end + 2;
  }
  return lines;
}

bool IsBlank(char16_t c) { return c == u' ' || c == u'\t'; }

// A key as the program forms it with "%d": digits, no sign, no leading zero.
bool ParseKey(const std::u16string& key, int* number) {
  // Nine digits at most keep the value below 1,000,000,000, within an int. "0" is accepted, "065"
  // is not.
  if (key.empty() || key.size() > 9 || (key[0] == u'0' && key.size() > 1)) return false;
  int value = 0;
  for (char16_t c : key) {
    if (c < u'0' || c > u'9') return false;
    value = value * 10 + (c - u'0');
  }
  *number = value;
  return true;
}

}  // namespace

bool ReadLanFile(const std::string& path, LanFile* file) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (bytes.size() < 2 || bytes[0] != '\xff' || bytes[1] != '\xfe') {
    file->problems.push_back("no UTF-16 LE byte order mark");
    return true;
  }
  if (bytes.size() % 2 != 0) file->problems.push_back("odd number of bytes");
  std::u16string text;
  // The bound i + 1 leaves out a single byte at the end of an odd-sized file.
  for (size_t i = 2; i + 1 < bytes.size(); i += 2) {
    // Low byte first: 8F 5B becomes 0x5B8F. The casts to unsigned char keep bytes from 0x80 up
    // from being sign-extended into the other half.
    text.push_back(static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                         static_cast<unsigned char>(bytes[i + 1]) << 8));
  }

  bool in_section = false;
  int line_number = 0;
  for (const std::u16string& line : SplitCrlfLines(text, file)) {
    ++line_number;
    const std::string where = "line " + std::to_string(line_number);
    if (line.empty() || line[0] == u';') continue;
    if (line[0] == u'[') {
      in_section = line == u"[KB.DIALOG]";
      if (!in_section) file->problems.push_back(where + ": unexpected section");
      continue;
    }
    // The first "=" separates, so the text itself may contain more of them.
    const size_t equals = line.find(u'=');
    int number = 0;
    if (equals == std::u16string::npos || !ParseKey(line.substr(0, equals), &number)) {
      file->problems.push_back(where + ": not a \"number=text\" line");
      continue;
    }
    // Only noted: the text is still collected.
    if (!in_section) file->problems.push_back(where + ": outside [KB.DIALOG]");
    const std::u16string value = line.substr(equals + 1);
    // The profile functions drop surrounding blanks and quotes.
    if (!value.empty() && (IsBlank(value.front()) || IsBlank(value.back()) || value[0] == u'"')) {
      file->problems.push_back(where + ": text starts or ends with a blank or quote");
    }
    if (value.size() > kLongestText) file->problems.push_back(where + ": text too long");
    // emplace keeps the first text of a repeated number: after "65=A" and "65=B", 65 is "A".
    if (!file->texts.emplace(number, value).second) {
      file->problems.push_back(where + ": number " + std::to_string(number) + " repeated");
    }
  }
  return true;
}
