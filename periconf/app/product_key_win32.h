// The product's per-user registry key, "SOFTWARE\<product title>" under
// HKEY_CURRENT_USER, and its text values (the language, the close behaviour).
// Failures are silent: a read reports what it found, a write does nothing.
#pragma once
#include <string>

std::wstring ProductKey();

// A text value of a key below HKEY_CURRENT_USER, opened with all access; a
// missing key is created (non-volatile) and has no values yet.
struct UserValue {
  enum Outcome { kRead, kNoValue, kKeyCreated, kKeyFailed };
  Outcome outcome = kKeyFailed;
  std::wstring text;
};
UserValue ReadUserValue(const std::wstring& subkey, const wchar_t* name);
// Writes the text as REG_SZ with its terminating zero when the key opens
// (it is not created).
void WriteUserValue(const std::wstring& subkey, const wchar_t* name, const std::wstring& text);
// Whether the value exists; the key is opened for query only and never
// created.
bool UserValueExists(const std::wstring& subkey, const wchar_t* name);
// Deletes the value when the key opens.
void DeleteUserValue(const std::wstring& subkey, const wchar_t* name);
