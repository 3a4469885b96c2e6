#include <windows.h>

#include <cstdlib>
#include <string>

#include "periconf/device/shared_library.h"

namespace {

std::filesystem::path ProgramFolder() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    DWORD length = GetModuleFileNameW(nullptr, &path[0], static_cast<DWORD>(path.size()));
    if (length == 0) return {};
    if (length < path.size()) {
      path.resize(length);
      return std::filesystem::path(path).parent_path();
    }
    path.resize(path.size() * 2);
  }
}

}  // namespace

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
  return ProgramFolder() / L"hidapi.dll";
}
