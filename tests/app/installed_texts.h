// The installed data files as the tests find them in the source tree.
#pragma once
#include <string>
#include <vector>

#include "tests/app/lan_file.h"

std::string InstallPath(const std::string& relative);
// Every layouts\*.xml of the installation.
std::vector<std::string> InstalledLayoutPaths();
// The language files the settings page offers: 1033 and 2052.
const std::vector<int>& InstalledLanguages();
LanFile ReadInstalledLanguage(int language);
