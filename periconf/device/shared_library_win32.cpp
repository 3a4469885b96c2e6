/*
 * Loads libraries through the Windows loader. Load frees the previous library first, so a failed
 * load leaves none held.
 */
#include <windows.h>

#include <cstdlib>
#include <string>

#include "base/program_folder_win32.h"
#include "periconf/device/shared_library.h"

bool SharedLibrary::Load(const std::filesystem::path& path) {
  Unload();
  module_ = LoadLibraryW(path.c_str());
  return module_ != nullptr;
}

void SharedLibrary::Unload() {
  if (module_) FreeLibrary(static_cast<HMODULE>(module_));
  module_ = nullptr;
}

void* SharedLibrary::Symbol(const char* name) const {
  if (!module_) return nullptr;
  return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(module_), name));
}

std::filesystem::path HidLibraryPath() {
  const wchar_t* chosen = _wgetenv(L"PERICONF_HID_LIBRARY");
  if (chosen && *chosen) return chosen;
  // The name is appended without a separator, so the folder string has to end in one.
  return ProgramFolder() + L"hidapi.dll";
}
