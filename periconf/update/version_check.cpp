/*
 * Decides whether a version the server publishes should replace the installed one. The dotted
 * comparison and the form check both split a text at its dots and go through the parts, while the
 * firmware path turns a 16-bit release number into a plain integer and compares one number. The
 * yes/no functions at the end combine these steps; those for published software and firmware check
 * the form first, because the comparison accepts malformed text too.
 */
#include "periconf/update/version_check.h"

#include <climits>
#include <vector>

namespace {

std::vector<std::wstring_view> SplitAtDots(std::wstring_view text) {
  std::vector<std::wstring_view> parts;
  for (;;) {
    const std::size_t dot = text.find(L'.');
    // Without a further dot, npos as the length takes the whole rest. Empty parts are kept: "1..2"
    // gives "1", "" and "2", which is how IsVersionText finds them.
    parts.push_back(text.substr(0, dot));
    if (dot == std::wstring_view::npos) return parts;
    text.remove_prefix(dot + 1);
  }
}

bool IsDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }

// Leading decimal digits; none give 0, too many saturate.
int LeadingNumber(std::wstring_view text) {
  long long value = 0;
  for (wchar_t c : text) {
    if (!IsDigit(c)) break;
    value = value * 10 + (c - L'0');
    // Tested after each digit, so the value stops growing long before a long long could overflow.
    if (value > INT_MAX) return INT_MAX;
  }
  return static_cast<int>(value);
}

}  // namespace

int CompareVersions(std::wstring_view first, std::wstring_view second) {
  const std::vector<std::wstring_view> a = SplitAtDots(first);
  const std::vector<std::wstring_view> b = SplitAtDots(second);
  // A part one side lacks counts as 0: "1.0" is "1.0.0".
  for (std::size_t i = 0; i < a.size() || i < b.size(); ++i) {
    const int x = i < a.size() ? LeadingNumber(a[i]) : 0;
    const int y = i < b.size() ? LeadingNumber(b[i]) : 0;
    if (x > y) return -1;
    if (x < y) return 1;
  }
  return 0;
}

bool IsVersionText(std::wstring_view text) {
  if (text.empty() || text.size() > kMaxVersionText) return false;
  for (std::wstring_view part : SplitAtDots(text)) {
    if (part.empty()) return false;
    for (wchar_t c : part) {
      if (!IsDigit(c)) return false;
    }
  }
  return true;
}

int FirmwareDeviceVersion(unsigned short release) {
  // Four hexadecimal digits at most: the number's own digits, read as decimal.
  int value = 0;
  bool started = false;
  for (int shift = 12; shift >= 0; shift -= 4) {
    const int digit = (release >> shift) & 0xF;
    // Leading zeros are skipped, but the last digit is taken even when it is 0. 0x0A05 skips its
    // 0, meets the A and yields 0.
    if (!started && digit == 0 && shift != 0) continue;
    started = true;
    if (digit > 9) break;
    value = value * 10 + digit;
  }
  return value;
}

bool SoftwareIsNewer(std::wstring_view installed, std::wstring_view published) {
  return IsVersionText(published) && CompareVersions(installed, published) == 1;
}

bool ProgramIsTheUpdate(std::wstring_view installed, std::wstring_view published, std::wstring_view program) {
  return !program.empty() && CompareVersions(program, published) == 0 && CompareVersions(installed, program) == 1;
}

bool FirmwareIsNewer(std::wstring_view published, unsigned short release) {
  // Only the digits before the first dot count.
  return IsVersionText(published) && LeadingNumber(published) > FirmwareDeviceVersion(release);
}
