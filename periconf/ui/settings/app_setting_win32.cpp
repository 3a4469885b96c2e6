/*
 * Keeps settings as text under the product key. Reading parses a leading decimal number, so
 * "12abc" gives 12, and gives 0 unless the outcome is kRead.
 */
#include "periconf/ui/settings/app_setting_win32.h"

#include <cwchar>

#include "periconf/app/product_key_win32.h"

int ReadAppSetting(const std::wstring& name) {
  const UserValue value = ReadUserValue(ProductKey(), name.c_str());
  return value.outcome == UserValue::kRead ? static_cast<int>(std::wcstol(value.text.c_str(), nullptr, 10)) : 0;
}

void WriteAppSetting(const std::wstring& name, const std::wstring& text) {
  WriteUserValue(ProductKey(), name.c_str(), text);
}
