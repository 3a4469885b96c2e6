/*
 * Matches a HID interface path against the catalogue and says what the change calls for; carrying
 * it out is left to the caller. An arrival is parsed strictly by ReadHidPathIds and must also
 * contain the item's interface pattern. A removal is matched more loosely, by finding both ids as
 * text in the path of an item marked connected. Both work on an upper-cased path, take the first
 * matching item and return item -1 when there is none.
 */
#include "periconf/device/device_change.h"

#include <cwchar>

#include "periconf/device/device_path.h"

namespace {

// Padding to four digits matters for the text search: 0x46D becomes "046D", as it is written in a
// path.
std::wstring Hex4(int value) {
  wchar_t text[16];
  std::swprintf(text, 16, L"%04X", static_cast<unsigned>(value));
  return text;
}

// Prefix and suffix are in upper case because they are compared with the upper-cased path.
const std::wstring kHidPrefix = L"\\\\?\\HID#VID_";
const std::wstring kHidClassSuffix = L"#{4D1E55B2-F16F-11CF-88CB-001111000030}";
// DeviceRecord keeps at most this much of a path.
constexpr std::size_t kMostPathLength = 1024;

// Four hexadecimal digits at `at`, upper case after UpperCasePath.
bool ReadHex4(const std::wstring& text, std::size_t at, int* value) {
  if (at + 4 > text.size()) return false;
  // Each digit shifts the earlier ones up by 16: "046D" gives 0, 4, 70 and then 70 * 16 + 13 =
  // 1133. The caller's value is written only after all four digits are read.
  int result = 0;
  for (std::size_t i = at; i < at + 4; ++i) {
    const wchar_t c = text[i];
    if (c >= L'0' && c <= L'9') {
      result = result * 16 + (c - L'0');
    } else if (c >= L'A' && c <= L'F') {
      result = result * 16 + (c - L'A' + 10);
    } else {
      return false;
    }
  }
  *value = result;
  return true;
}

}  // namespace

bool ReadHidPathIds(const std::wstring& path, int* vid, int* pid) {
  // The lower limit also keeps the subtraction in the suffix test from wrapping below zero.
  if (path.size() > kMostPathLength || path.size() < kHidPrefix.size() + kHidClassSuffix.size()) return false;
  const std::wstring upper = UpperCasePath(path);
  if (upper.compare(0, kHidPrefix.size(), kHidPrefix) != 0) return false;
  if (upper.compare(upper.size() - kHidClassSuffix.size(), kHidClassSuffix.size(), kHidClassSuffix) != 0) {
    return false;
  }
  // Past the prefix a separator could only lead the open somewhere else.
  if (upper.find_first_of(L"\\/", kHidPrefix.size()) != std::wstring::npos) return false;
  const std::size_t at = kHidPrefix.size();
  // Counted from at, the vendor id takes 0 to 3, "&PID_" takes 4 to 8 and the product id 9 to 12,
  // so the next character is at 13. The vendor id may already be written when a later part fails,
  // so callers must go by the result.
  if (!ReadHex4(upper, at, vid) || upper.compare(at + 4, 5, L"&PID_") != 0 || !ReadHex4(upper, at + 9, pid)) {
    return false;
  }
  const std::size_t after = at + 13;
  // A separator must follow, so a longer run such as "PID_12345" is refused instead of being cut
  // to four digits.
  return after < upper.size() && (upper[after] == L'&' || upper[after] == L'#');
}

DeviceChange DecideArrival(const std::vector<CatalogueItem>& items, const std::wstring& path) {
  DeviceChange change;
  int vid = 0;
  int pid = 0;
  if (!ReadHidPathIds(path, &vid, &pid)) return change;
  const std::wstring upper = UpperCasePath(path);
  for (std::size_t i = 0; i < items.size(); ++i) {
    const CatalogueItem& item = items[i];
    if (item.vid != vid || item.pid != pid) continue;
    // An empty pattern is ruled out explicitly, since a search for an empty string succeeds in
    // every path.
    if (item.interface_pattern.empty() || upper.find(item.interface_pattern) == std::wstring::npos) continue;
    change.item = static_cast<int>(i);
    change.action = DeviceChangeAction::kCheckArrival;
    break;
  }
  return change;
}

DeviceChange DecideRemoval(const std::vector<CatalogueItem>& items, const std::wstring& path) {
  const std::wstring upper = UpperCasePath(path);
  DeviceChange change;
  for (std::size_t i = 0; i < items.size(); ++i) {
    const CatalogueItem& item = items[i];
    // Only items marked connected count, so the removal of a device that was not in use asks for
    // no discovery.
    if (item.connected && upper.find(Hex4(item.vid)) != std::wstring::npos &&
        upper.find(Hex4(item.pid)) != std::wstring::npos) {
      change.item = static_cast<int>(i);
      change.action = DeviceChangeAction::kDiscover;
      break;
    }
  }
  return change;
}
