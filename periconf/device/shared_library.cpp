/*
 * Move assignment unloads the held library first; self-assignment changes nothing.
 */
#include "periconf/device/shared_library.h"

SharedLibrary& SharedLibrary::operator=(SharedLibrary&& other) noexcept {
  if (this != &other) {
    Unload();
    module_ = other.module_;
    other.module_ = nullptr;
  }
  return *this;
}
