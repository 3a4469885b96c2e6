// A shared library loaded at run time (LoadLibraryW / dlopen), released when
// the object goes. Also where the platform keeps its HID library by default.
#pragma once
#include <filesystem>

class SharedLibrary {
 public:
  SharedLibrary() = default;
  ~SharedLibrary() { Unload(); }
  SharedLibrary(SharedLibrary&& other) noexcept : module_(other.module_) { other.module_ = nullptr; }
  SharedLibrary& operator=(SharedLibrary&& other) noexcept;
  SharedLibrary(const SharedLibrary&) = delete;
  SharedLibrary& operator=(const SharedLibrary&) = delete;

  // Unloads any library held, then loads `path`; false when it cannot be loaded.
  bool Load(const std::filesystem::path& path);
  void Unload();
  bool loaded() const { return module_ != nullptr; }
  // Address of an exported symbol, or null.
  void* Symbol(const char* name) const;

 private:
  void* module_ = nullptr;
};

// The HID library to load: the environment variable PERICONF_HID_LIBRARY when
// set, else the platform's hidapi (hidapi.dll beside the program on Windows).
std::filesystem::path HidLibraryPath();
