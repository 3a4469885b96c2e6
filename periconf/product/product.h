// The product's fixed names. The title also names the single-instance mutex,
// the main window's marker property, the registry key and the data folder.
#pragma once

inline constexpr wchar_t kProductTitle[] = L"Tolvarin R480 Gaming Mouse";
// Stem of the configuration database's file name.
inline constexpr wchar_t kDatabaseTitle[] = L"Tolvarin R480 Gaming Mouse_V2";
