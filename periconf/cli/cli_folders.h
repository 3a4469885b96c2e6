// Where the command keeps the user's database and finds the installation
// files (catalogue, layouts, language texts).
#pragma once
#include <string>

// $XDG_DATA_HOME/periconf/ (default ~/.local/share/periconf/), ending in a
// separator; empty when neither variable names a folder.
std::wstring CliDataFolder();
// The installation tree: $PERICONF_INSTALL_DIR when set, else
// <command's folder>/../share/periconf/, where both scripts/install-linux and
// the build put it. Ends in a separator.
std::wstring CliInstallFolder();
// Creates `path` and every missing folder above it; true when it exists.
bool CreateFolders(const std::wstring& path);
