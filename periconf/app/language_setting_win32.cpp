#include "periconf/app/language_setting_win32.h"

#include <windows.h>

#include <cwchar>

#include "periconf/product/language_ids.h"
#include "periconf/product/product.h"

int CurrentLanguageId = 0;

namespace {

std::wstring ProductKey() { return std::wstring(L"SOFTWARE\\") + kProductTitle; }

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

int ReadLanguageSettingAt(const std::wstring& subkey) {
  ScopedKey key;
  LONG opened = RegOpenKeyExW(HKEY_CURRENT_USER, subkey.c_str(), 0, KEY_ALL_ACCESS, key.out());
  if (opened == ERROR_FILE_NOT_FOUND) {
    ScopedKey created;
    LONG result = RegCreateKeyExW(HKEY_CURRENT_USER, subkey.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                                  KEY_ALL_ACCESS, nullptr, created.out(), nullptr);
    return result == ERROR_SUCCESS ? 0 : language::kChinese;
  }
  if (opened != ERROR_SUCCESS) return language::kChinese;

  wchar_t text[256] = {};
  DWORD size = 255;
  if (RegQueryValueExW(key.get(), L"LCID", nullptr, nullptr, reinterpret_cast<BYTE*>(text), &size) !=
      ERROR_SUCCESS) {
    return 0;
  }
  text[255] = L'\0';
  return static_cast<int>(std::wcstol(text, nullptr, 10));
}

void WriteLanguageSettingAt(const std::wstring& subkey, int id) {
  ScopedKey key;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, subkey.c_str(), 0, KEY_ALL_ACCESS, key.out()) != ERROR_SUCCESS) return;
  wchar_t text[16];
  std::swprintf(text, 16, L"%d", id);
  DWORD bytes = static_cast<DWORD>((std::wcslen(text) + 1) * sizeof(wchar_t));
  RegSetValueExW(key.get(), L"LCID", 0, REG_SZ, reinterpret_cast<const BYTE*>(text), bytes);
}

int SettleLanguageAt(const std::wstring& subkey, int user_ui_language) {
  int id = ReadLanguageSettingAt(subkey);
  if (id != 0) return id;
  // First run: this run speaks the user's own language; later runs the
  // nearest one we ship.
  WriteLanguageSettingAt(subkey, user_ui_language == language::kChinese ? language::kChinese : language::kEnglish);
  return user_ui_language;
}

int ReadLanguageSetting() { return ReadLanguageSettingAt(ProductKey()); }

void WriteLanguageSetting(int id) { WriteLanguageSettingAt(ProductKey(), id); }

void SettleLanguage() { CurrentLanguageId = SettleLanguageAt(ProductKey(), GetUserDefaultUILanguage()); }
