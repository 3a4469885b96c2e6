/*
 * Switches the start with Windows through one Run value named by the product title; its presence
 * alone counts as on, whatever path it holds.
 */
#include "periconf/ui/settings/start_with_windows_win32.h"

#include "periconf/app/product_key_win32.h"
#include "periconf/product/product.h"

bool StartsWithWindows() { return UserValueExists(kRunKey, kProductTitle); }

void SetStartWithWindows(bool start, const std::wstring& program) {
  if (start) {
    WriteUserValue(kRunKey, kProductTitle, L"\"" + program + L"\"");
  } else {
    DeleteUserValue(kRunKey, kProductTitle);
  }
}

