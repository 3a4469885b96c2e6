/*
 * Writes two digits for each byte, high half first, so 0x0A becomes "0a" with its zero kept.
 */
#include "periconf/update/hex_text.h"

std::wstring LowerHex(const unsigned char* bytes, std::size_t count) {
  static constexpr wchar_t kDigits[] = L"0123456789abcdef";
  std::wstring hex;
  hex.reserve(count * 2);
  for (std::size_t i = 0; i < count; ++i) {
    hex += kDigits[bytes[i] >> 4];
    hex += kDigits[bytes[i] & 0xF];
  }
  return hex;
}
