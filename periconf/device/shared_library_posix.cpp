/*
 * Loads libraries through the POSIX dynamic loader. Load drops the previous library first, so a
 * failed load leaves none held.
 */
#include <dlfcn.h>

#include <cstdlib>

#include "periconf/device/shared_library.h"

bool SharedLibrary::Load(const std::filesystem::path& path) {
  Unload();
  // RTLD_NOW makes unresolved functions fail here, not at their first call.
  module_ = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  return module_ != nullptr;
}

void SharedLibrary::Unload() {
  if (module_) dlclose(module_);
  module_ = nullptr;
}

void* SharedLibrary::Symbol(const char* name) const {
  return module_ ? dlsym(module_, name) : nullptr;
}

std::filesystem::path HidLibraryPath() {
  const char* chosen = std::getenv("PERICONF_HID_LIBRARY");
  if (chosen && *chosen) return chosen;
  return "libhidapi-hidraw.so.0";
}
