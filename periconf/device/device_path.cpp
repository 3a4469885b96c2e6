/*
 * Folds device paths to upper case and decides whether an enumerated interface fits a catalogue
 * pattern, first by substring, then by interface number.
 */
#include "periconf/device/device_path.h"

std::wstring UpperCasePath(std::wstring path) {
  for (wchar_t& c : path) {
    if (c >= L'a' && c <= L'z') c = static_cast<wchar_t>(c - L'a' + L'A');
  }
  return path;
}

std::wstring UpperCasePath(const char* path) {
  std::wstring wide;
  // A null path gives an empty string. The step through unsigned char keeps bytes above 0x7F from
  // being sign-extended.
  for (const char* p = path; p && *p; ++p) wide += static_cast<wchar_t>(static_cast<unsigned char>(*p));
  return UpperCasePath(std::move(wide));
}

bool InterfaceMatches(const char* path, int interface_number, const std::wstring& pattern) {
  if (UpperCasePath(path).find(pattern) != std::wstring::npos) return true;
  constexpr std::size_t kPrefix = 3;  // "MI_"
  if (pattern.size() != kPrefix + 2 || pattern.compare(0, kPrefix, L"MI_") != 0) return false;
  int number = 0;
  // Exactly two upper-case hex digits remain: "MI_0A" gives 0, then 0 * 16 + 10 = 10.
  for (std::size_t i = kPrefix; i < pattern.size(); ++i) {
    const wchar_t c = pattern[i];
    const int digit = c >= L'0' && c <= L'9' ? c - L'0' : c >= L'A' && c <= L'F' ? c - L'A' + 10 : -1;
    if (digit < 0) return false;
    number = number * 16 + digit;
  }
  return interface_number == number;
}
