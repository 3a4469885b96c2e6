// Starting with Windows: the product's value under the user's Run key,
// holding the program's quoted path.
#pragma once
#include <string>

inline constexpr wchar_t kRunKey[] = L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run";

// Whether the Run value exists, whoever wrote it.
bool StartsWithWindows();
// Writes the value with `program` in quotes (a path with spaces must not be
// split), or deletes it. Registry failures are silent: ask again afterwards.
void SetStartWithWindows(bool start, const std::wstring& program);
