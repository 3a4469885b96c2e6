/*
 * Reads, writes, tests and deletes text values under the current user's registry hive. Each call
 * opens the key afresh and a scoped holder closes it on every return path. Only the read creates a
 * missing key, so a write to a new key depends on an earlier read.
 */
#include "periconf/app/product_key_win32.h"

#include <windows.h>

#include "periconf/product/product.h"

namespace {

// Owns one registry handle. Copying is barred because two holders would close the same handle;
// out() overwrites without closing, so use it once per object.
class ScopedKey {
 public:
  ScopedKey() = default;
  ~ScopedKey() {
    if (key_) RegCloseKey(key_);
  }
  ScopedKey(const ScopedKey&) = delete;
  ScopedKey& operator=(const ScopedKey&) = delete;
  HKEY* out() { return &key_; }
  HKEY get() const { return key_; }

 private:
  HKEY key_ = nullptr;
};

}  // namespace

std::wstring ProductKey() { return std::wstring(L"SOFTWARE\\") + kProductTitle; }

UserValue ReadUserValue(const std::wstring& subkey, const wchar_t* name) {
  UserValue value;
  ScopedKey key;
  const LONG opened = RegOpenKeyExW(HKEY_CURRENT_USER, subkey.c_str(), 0, KEY_ALL_ACCESS, key.out());
  if (opened == ERROR_FILE_NOT_FOUND) {
    ScopedKey created;
    const LONG result = RegCreateKeyExW(HKEY_CURRENT_USER, subkey.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                                        KEY_ALL_ACCESS, nullptr, created.out(), nullptr);
    // A fresh key has no values, so this outcome tells the caller to use its default without a
    // query.
    value.outcome = result == ERROR_SUCCESS ? UserValue::kKeyCreated : UserValue::kKeyFailed;
    return value;
  }
  // The outcome is still its initial kKeyFailed here.
  if (opened != ERROR_SUCCESS) return value;

  // At most 255 bytes are asked for, so the buffer always keeps a zero.
  wchar_t text[256] = {};
  // A longer value makes the query fail and is reported as kNoValue: with two-byte characters, 126
  // plus the terminating zero take 254 bytes and fit, one more does not.
  DWORD size = 255;
  if (RegQueryValueExW(key.get(), name, nullptr, nullptr, reinterpret_cast<BYTE*>(text), &size) != ERROR_SUCCESS) {
    value.outcome = UserValue::kNoValue;
    return value;
  }
  value.outcome = UserValue::kRead;
  value.text = text;
  return value;
}

void WriteUserValue(const std::wstring& subkey, const wchar_t* name, const std::wstring& text) {
  ScopedKey key;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, subkey.c_str(), 0, KEY_ALL_ACCESS, key.out()) != ERROR_SUCCESS) return;
  // The size is in bytes and counts the zero: "2052" gives (4 + 1) * 2 = 10.
  const DWORD bytes = static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t));
  RegSetValueExW(key.get(), name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()), bytes);
}

bool UserValueExists(const std::wstring& subkey, const wchar_t* name) {
  ScopedKey key;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, subkey.c_str(), 0, KEY_QUERY_VALUE, key.out()) != ERROR_SUCCESS) return false;
  return RegQueryValueExW(key.get(), name, nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS;
}

void DeleteUserValue(const std::wstring& subkey, const wchar_t* name) {
  ScopedKey key;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, subkey.c_str(), 0, KEY_ALL_ACCESS, key.out()) != ERROR_SUCCESS) return;
  RegDeleteValueW(key.get(), name);
}
