// The program's per-user settings kept beside the language under the
// product's registry key; "exit_mode" is the close behaviour (0 or none:
// ask, 1: hide in the tray, 2: exit).
#pragma once
#include <string>

inline constexpr wchar_t kExitModeSetting[] = L"exit_mode";

// The value's decimal number; 0 when the value is missing, is not a number
// or the key cannot be opened (a missing key is created).
int ReadAppSetting(const std::wstring& name);
// Stores the text; nothing happens when the key cannot be opened.
void WriteAppSetting(const std::wstring& name, const std::wstring& text);
