// File-system side of the database files: wide paths in the platform's
// form, existence, and keeping a damaged file aside.
#pragma once
#include <filesystem>
#include <string>

#include "base/file_path.h"

#ifdef _WIN32
inline constexpr wchar_t kPathSeparator = L'\\';
#else
inline constexpr wchar_t kPathSeparator = L'/';
#endif

// "<path>.damaged-<n>" with the first n from 1 to 999 that names no file yet;
// empty when all are taken.
std::wstring DamagedFileName(const std::wstring& path);

// Moves the file at `path` to `aside`, together with a rollback journal left
// beside it. True when all moved; otherwise nothing has moved.
bool MoveDatabaseFile(const std::wstring& path, const std::wstring& aside);
