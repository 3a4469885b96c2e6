/*
 * Binds the HID library's functions into a table and ties hid_init and hid_exit to one object's
 * lifetime. Both ways of creating it end in Start, so an object exists only after initialisation
 * succeeded.
 */
#include "periconf/device/hid_library.h"

namespace {

template <typename Function>
bool Resolve(const SharedLibrary& module, const char* name, Function* out) {
  *out = reinterpret_cast<Function>(module.Symbol(name));
  return *out != nullptr;
}

}  // namespace

std::unique_ptr<HidLibrary> HidLibrary::Load(const std::filesystem::path& path) {
  SharedLibrary module;
  if (!module.Load(path)) return nullptr;
  HidApi api;
  // The chain stops at the first missing symbol, and a partly filled table is never handed out.
  bool complete = Resolve(module, "hid_init", &api.init) && Resolve(module, "hid_exit", &api.exit) &&
                  Resolve(module, "hid_enumerate", &api.enumerate) &&
                  Resolve(module, "hid_free_enumeration", &api.free_enumeration) &&
                  Resolve(module, "hid_open_path", &api.open_path) &&
                  Resolve(module, "hid_write", &api.write) &&
                  Resolve(module, "hid_read_timeout", &api.read_timeout) &&
                  Resolve(module, "hid_send_feature_report", &api.send_feature_report) &&
                  Resolve(module, "hid_get_manufacturer_string", &api.get_manufacturer_string) &&
                  Resolve(module, "hid_get_product_string", &api.get_product_string) &&
                  Resolve(module, "hid_close", &api.close) && Resolve(module, "hid_error", &api.error);
  if (!complete) return nullptr;
  return Start(std::move(module), api);
}

std::unique_ptr<HidLibrary> HidLibrary::FromTable(const HidApi& api) {
  return Start(SharedLibrary(), api);
}

std::unique_ptr<HidLibrary> HidLibrary::Start(SharedLibrary module, const HidApi& api) {
  // On failure no object is built, so hid_exit is not called for a failed hid_init.
  if (api.init() != 0) return nullptr;
  return std::unique_ptr<HidLibrary>(new HidLibrary(std::move(module), api));
}

// Runs before the members are destroyed, while the module holding hid_exit is still loaded.
HidLibrary::~HidLibrary() { api_.exit(); }
