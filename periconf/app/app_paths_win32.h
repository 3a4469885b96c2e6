// The program folder, the per-user data folder, and recursive folder creation.
#pragma once
#include <string>

// Folder of the running executable, ending in a backslash.
std::wstring GetAppFolder();
// Documents\<product title> Files\ — not created by this call.
std::wstring GetDataFolder();
// Creates every missing folder along `path`; true when it exists afterwards.
bool CreateFolderTree(const std::wstring& path);
