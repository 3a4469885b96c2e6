// Wide paths as the platform's file functions take them, and whether
// anything is there.
#pragma once
#include <filesystem>
#include <string>

// Windows takes the wide path as it is; elsewhere file names are UTF-8 bytes.
std::filesystem::path NativePath(const std::wstring& path);

// A file or a folder is at `path`.
bool FileExists(const std::wstring& path);
