// Where the toolkit finds its skin images and fonts: below the folder of the
// process's main executable (not of Lumo.dll), and the toolkit's own module
// for its embedded resources.
#pragma once
#include <windows.h>

#include <string>

#include "lumo/core/lumo_api.h"

// Folder of the running executable, ending in a backslash.
LUMO_API std::wstring ExecutableFolder();
// Executable folder + "skins\" + theme (the theme ends in a backslash, "theme1\").
LUMO_API std::wstring SkinFolder(const std::wstring& theme);
// Executable folder + "font" (no trailing backslash).
LUMO_API std::wstring FontFolder();
// The module of Lumo.dll itself, holding the toolkit's PNG and ttf resources.
LUMO_API HINSTANCE ToolkitModule();
