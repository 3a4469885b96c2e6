/*
 * Loads a HID library from a given path and looks up its functions by their hidapi names, filling
 * one table that the whole process shares. Two small platform wrappers hide the difference between
 * the Windows and POSIX loaders. The state folder travels separately, through an environment
 * variable that has to be set before the library's hid_init.
 */
#include "tests/mouse_sim/hid_library.h"

#include "tools/mouse-sim/sim_control.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <dlfcn.h>
#include <cstdlib>
#endif

namespace simtest {
namespace {

#ifdef _WIN32
void* OpenLibrary(const std::string& path) {
  std::wstring wide(path.begin(), path.end());  // test paths are ASCII
  return reinterpret_cast<void*>(LoadLibraryW(wide.c_str()));
}
void* FindFunction(void* library, const char* name) {
  return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(library), name));
}
#else
// RTLD_NOW makes unresolved functions fail here, not at a later call; RTLD_LOCAL keeps the
// library's names out of other libraries' lookups.
void* OpenLibrary(const std::string& path) { return dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL); }
void* FindFunction(void* library, const char* name) { return dlsym(library, name); }
#endif

// The pointer type comes from the table field, so only the name is checked at run time, not the
// signature.
template <typename Function>
bool Bind(void* library, const char* name, Function& function) {
  function = reinterpret_cast<Function>(FindFunction(library, name));
  return function != nullptr;
}

}  // namespace

const HidApi* LoadHidLibrary(const std::string& path) {
  static HidApi api;
  static bool loaded = false;
  // After one success the path is ignored, and later callers get the same table.
  if (loaded) return &api;
  void* library = OpenLibrary(path);
  if (library == nullptr) return nullptr;
  // The chain stops at the first missing name. loaded then stays false, so the next call starts
  // over.
  bool ok = Bind(library, "hid_init", api.init) && Bind(library, "hid_exit", api.exit) &&
            Bind(library, "hid_enumerate", api.enumerate) &&
            Bind(library, "hid_free_enumeration", api.free_enumeration) &&
            Bind(library, "hid_open", api.open) && Bind(library, "hid_open_path", api.open_path) &&
            Bind(library, "hid_write", api.write) &&
            Bind(library, "hid_read_timeout", api.read_timeout) &&
            Bind(library, "hid_read", api.read) &&
            Bind(library, "hid_set_nonblocking", api.set_nonblocking) &&
            Bind(library, "hid_send_feature_report", api.send_feature_report) &&
            Bind(library, "hid_get_feature_report", api.get_feature_report) &&
            Bind(library, "hid_get_manufacturer_string", api.get_manufacturer_string) &&
            Bind(library, "hid_get_product_string", api.get_product_string) &&
            Bind(library, "hid_get_serial_number_string", api.get_serial_number_string) &&
            Bind(library, "hid_close", api.close) && Bind(library, "hid_error", api.error);
  loaded = ok;
  return ok ? &api : nullptr;
}

void SetStateFolderVariable(const std::string& folder) {
#ifdef _WIN32
  SetEnvironmentVariableA(mousesim::kStateFolderVariable, folder.c_str());
#else
  // The final 1 overwrites the value left by the previous test.
  setenv(mousesim::kStateFolderVariable, folder.c_str(), 1);
#endif
}

}  // namespace simtest
