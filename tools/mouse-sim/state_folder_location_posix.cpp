/*
 * Finds the state folder on POSIX systems: a non-empty environment variable wins, otherwise dladdr
 * gives the path of the library containing this function.
 */
#include <dlfcn.h>

#include <cstdlib>

#include "tools/mouse-sim/sim_control.h"
#include "tools/mouse-sim/state_folder_location.h"

namespace mousesim {

std::filesystem::path StateFolderLocation() {
  const char* named = std::getenv(kStateFolderVariable);
  if (named != nullptr && named[0] != '\0') return named;
  Dl_info info{};
  if (dladdr(reinterpret_cast<void*>(&StateFolderLocation), &info) != 0 && info.dli_fname) {
    return std::filesystem::path(info.dli_fname).parent_path() / "mouse-sim";
  }
  // Relative to the current directory.
  return "mouse-sim";
}

}  // namespace mousesim
