/*
 * Hands out named folders below one root and moves whole files in and out in binary. The root is
 * made by a function-local static on the first ScratchFolder call. Errors from creating folders
 * are not passed on, so they first show when WriteBytes returns false.
 */
#include "tools/fuzz/fuzz_scratch.h"

#include <unistd.h>

#include <fstream>
#include <iterator>

namespace {

class ScratchRoot {
 public:
  ScratchRoot() {
    std::error_code error;
    const std::filesystem::path memory = "/dev/shm";
    const std::filesystem::path base =
        std::filesystem::is_directory(memory, error) ? memory : std::filesystem::temp_directory_path();
    // The process id keeps parallel runs from overwriting each other's files or deleting each
    // other's root at exit.
    root_ = base / ("periconf-fuzz-" + std::to_string(getpid()));
    std::filesystem::create_directories(root_, error);
  }
  ~ScratchRoot() {
    std::error_code error;
    std::filesystem::remove_all(root_, error);
  }
  ScratchRoot(const ScratchRoot&) = delete;
  ScratchRoot& operator=(const ScratchRoot&) = delete;

  const std::filesystem::path& path() const { return root_; }

 private:
  std::filesystem::path root_;
};

}  // namespace

std::filesystem::path ScratchFolder(const std::string& name) {
  static const ScratchRoot root;
  const std::filesystem::path folder = root.path() / name;
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  return folder;
}

bool WriteBytes(const std::filesystem::path& path, const std::uint8_t* data, std::size_t size) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  // Flushing here lets a failed write reach the return value; the stream's destructor could not
  // report it.
  return static_cast<bool>(out.flush());
}

std::string ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}
