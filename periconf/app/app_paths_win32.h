// The program folder, the per-user data folder, and recursive folder creation.
#pragma once
#include <string>

// Folder of the running executable, ending in a backslash.
std::wstring GetAppFolder();
// Documents\<product title> Files\ — not created by this call. Empty when
// the Documents folder cannot be found.
std::wstring GetDataFolder();
// <local application data>\Periconf\, where updates are downloaded, each
// into a folder of its own; empty when that folder cannot be found.
std::wstring GetUpdateRoot();
// Creates every missing folder along `path`; true when it exists afterwards.
bool CreateFolderTree(const std::wstring& path);
