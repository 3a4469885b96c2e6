// The names an update is fetched and started by: the version file's
// address, the archive and the program it holds, the download folder.
#pragma once
#include <string>

// What is updated: the program (its installer) or the mouse's firmware
// (its updater program).
enum class UpdateKind { kSoftware, kFirmware };

// <base>version: the base address ends with the separator the server wants.
std::wstring VersionAddress(const std::wstring& base);
// "Mouse-Software-<version>.zip" or "FirmwareUpdateTool-<version>.zip".
std::wstring ArchiveName(UpdateKind kind, const std::wstring& version);
// The program inside the archive: the same name ending in ".exe".
std::wstring ProgramName(UpdateKind kind, const std::wstring& version);
// <base>//<archive>: the server sees the two slashes whatever the base ends with.
std::wstring ArchiveAddress(const std::wstring& base, const std::wstring& archive);
