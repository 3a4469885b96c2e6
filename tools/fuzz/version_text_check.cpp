/*
 * Holds the program's version functions against small reference versions written here. The input
 * gives a release number and up to three texts; each text is judged for its grammar and against
 * the release, and then CheckOrder compares the texts with one another in every combination.
 */
#include "tools/fuzz/version_text_check.h"

#include <climits>
#include <cstdio>
#include <string_view>
#include <vector>

#include "base/utf8_text.h"
#include "periconf/update/version_check.h"

namespace {

bool IsDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }

// A version text by its grammar: digits, then any number of "." digits.
bool ReferenceIsVersion(std::wstring_view text) {
  if (text.empty() || text.size() > kMaxVersionText) return false;
  // False at the start and after each dot, which refuses ".1", "1..2" and "1.".
  bool digit_before = false;
  for (wchar_t c : text) {
    if (IsDigit(c)) {
      digit_before = true;
    } else if (c == L'.' && digit_before) {
      digit_before = false;
    } else {
      return false;
    }
  }
  return digit_before;
}

// The release number written in hexadecimal, its leading decimal digits
// read as a decimal number.
int ReferenceFirmware(unsigned short release) {
  char hex[8];
  std::snprintf(hex, sizeof hex, "%X", release);
  int value = 0;
  // 0x0123 prints as "123" and gives 123, 0x1A05 stops at the A and gives 1, and 0xA001 gives 0.
  for (const char* c = hex; *c >= '0' && *c <= '9'; ++c) value = value * 10 + (*c - '0');
  return value;
}

long long ReferenceLeading(std::wstring_view text) {
  long long value = 0;
  for (wchar_t c : text) {
    if (!IsDigit(c)) break;
    value = value * 10 + (c - L'0');
    // Stops at the first value past INT_MAX, so "9999999999" gives INT_MAX and longer runs of
    // digits cannot overflow. A text without leading digits gives 0.
    if (value > INT_MAX) return INT_MAX;
  }
  return value;
}

std::string Quote(std::wstring_view text) { return "\"" + Utf8FromWide(text).substr(0, 80) + "\""; }

std::string CheckOrder(const std::vector<std::wstring>& texts) {
  for (const std::wstring& a : texts) {
    if (CompareVersions(a, a) != 0) return "not equal to itself: " + Quote(a);
    if (SoftwareIsNewer(a, a)) return "newer than itself: " + Quote(a);
    for (const std::wstring& b : texts) {
      const int ab = CompareVersions(a, b);
      const int ba = CompareVersions(b, a);
      // A result of 2 must come back as 2 when the texts are swapped. The others must change sign:
      // 1 needs -1, and 0 needs 0.
      if (ab < -1 || ab > 2 || (ab == 2 ? ba != 2 : ba != -ab)) {
        return "comparison not antisymmetric: " + Quote(a) + " " + Quote(b);
      }
      for (const std::wstring& c : texts) {
        const int bc = CompareVersions(b, c);
        const int ac = CompareVersions(a, c);
        // Only two equal steps settle the third: a before b and b before c fix a against c, while
        // 1 followed by -1 says nothing about it.
        if (ab != 2 && bc != 2 && ab == bc && ac != ab) {
          return "comparison not transitive: " + Quote(a) + " " + Quote(b) + " " + Quote(c);
        }
      }
    }
  }
  return {};
}

}  // namespace

std::string CheckVersionText(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return {};
  // High byte first: the bytes 0x01 0x23 make 0x0123, which reads as firmware 123.
  const unsigned short release = static_cast<unsigned short>(data[0] << 8 | data[1]);
  const int firmware = FirmwareDeviceVersion(release);
  if (firmware != ReferenceFirmware(release)) return "release " + std::to_string(release) + " read as " + std::to_string(firmware);

  std::vector<std::wstring> texts;
  std::string_view rest(reinterpret_cast<const char*>(data) + 2, size - 2);
  // Three texts keep the triple loop in CheckOrder to 27 rounds; later lines are ignored. An input
  // of just two bytes still yields one empty text.
  while (texts.size() < 3) {
    const std::size_t line = rest.find('\n');
    texts.push_back(WideFromUtf8(rest.substr(0, line)));
    if (line == std::string_view::npos) break;
    rest.remove_prefix(line + 1);
  }
  for (const std::wstring& text : texts) {
    if (IsVersionText(text) != ReferenceIsVersion(text)) return "version text misjudged: " + Quote(text);
    // Only the leading number counts: against firmware 123, "124.0" is newer and "123.9" is not.
    const bool newer = ReferenceIsVersion(text) && ReferenceLeading(text) > ReferenceFirmware(release);
    if (FirmwareIsNewer(text, release) != newer) return "firmware " + Quote(text) + " misjudged against " + std::to_string(release);
  }
  return CheckOrder(texts);
}
