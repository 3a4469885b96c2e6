/*
 * Chooses the interface language at start-up from a decimal text value in the registry. A stored
 * identifier wins; otherwise the user's UI language is used for this run and a supported one is
 * stored.
 */
#include "periconf/app/language_setting_win32.h"

#include <windows.h>

#include <cwchar>

#include "periconf/app/product_key_win32.h"
#include "periconf/product/language_ids.h"

int CurrentLanguageId = 0;

namespace {
constexpr wchar_t kLanguageValue[] = L"LCID";
}  // namespace

int ReadLanguageSettingAt(const std::wstring& subkey) {
  const UserValue value = ReadUserValue(subkey, kLanguageValue);
  switch (value.outcome) {
    case UserValue::kRead: return static_cast<int>(std::wcstol(value.text.c_str(), nullptr, 10));
    case UserValue::kNoValue:
    case UserValue::kKeyCreated: return 0;
    // Not zero, so SettleLanguageAt takes it as settled and attempts no write.
    case UserValue::kKeyFailed: return language::kChinese;
  }
  return language::kChinese;
}

void WriteLanguageSettingAt(const std::wstring& subkey, int id) {
  WriteUserValue(subkey, kLanguageValue, std::to_wstring(id));
}

int SettleLanguageAt(const std::wstring& subkey, int user_ui_language) {
  // Reading comes first for another reason too: it creates a missing key, which the write below
  // would not do.
  int id = ReadLanguageSettingAt(subkey);
  if (id != 0) return id;
  // First run: this run speaks the user's own language; later runs the
  // nearest one we ship.
  WriteLanguageSettingAt(subkey, user_ui_language == language::kChinese ? language::kChinese : language::kEnglish);
  // With a French UI (1036), 1033 is stored but 1036 returned; the next run reads 1033.
  return user_ui_language;
}

int ReadLanguageSetting() { return ReadLanguageSettingAt(ProductKey()); }

void WriteLanguageSetting(int id) { WriteLanguageSettingAt(ProductKey(), id); }

void SettleLanguage() { CurrentLanguageId = SettleLanguageAt(ProductKey(), GetUserDefaultUILanguage()); }
