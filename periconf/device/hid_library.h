// The HID library in use: its function table, initialised on creation and
// shut down (hid_exit, then unloaded) when the object goes.
#pragma once
#include <filesystem>
#include <memory>

#include "periconf/device/hid_api.h"
#include "periconf/device/shared_library.h"

class HidLibrary {
 public:
  // Loads the library at `path` and resolves every function of the table;
  // null when the library, one of its functions or its hid_init fails.
  static std::unique_ptr<HidLibrary> Load(const std::filesystem::path& path);
  // A table whose functions are already in the process.
  static std::unique_ptr<HidLibrary> FromTable(const HidApi& api);

  ~HidLibrary();
  HidLibrary(const HidLibrary&) = delete;
  HidLibrary& operator=(const HidLibrary&) = delete;

  const HidApi& api() const { return api_; }

 private:
  HidLibrary(SharedLibrary module, const HidApi& api) : module_(std::move(module)), api_(api) {}
  static std::unique_ptr<HidLibrary> Start(SharedLibrary module, const HidApi& api);

  SharedLibrary module_;
  HidApi api_;
};
