#include "periconf/device/device_path.h"

std::wstring UpperCasePath(std::wstring path) {
  for (wchar_t& c : path) {
    if (c >= L'a' && c <= L'z') c = static_cast<wchar_t>(c - L'a' + L'A');
  }
  return path;
}

std::wstring UpperCasePath(const char* path) {
  std::wstring wide;
  for (const char* p = path; p && *p; ++p) wide += static_cast<wchar_t>(static_cast<unsigned char>(*p));
  return UpperCasePath(std::move(wide));
}
