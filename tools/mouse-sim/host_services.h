// What the simulator asks of the system beyond the C++ library: a look at a
// file without opening it, and a pause that stays inside the process. Both
// matter under Wine, where opening a file and the C runtime's sleep in a
// std::thread each cost round trips to the wineserver.
#pragma once
#include <chrono>
#include <cstdint>
#include <filesystem>

namespace mousesim {

// A file's size and last write time, with the time the look was taken on
// the same clock. Times are ticks of that clock since its own epoch.
struct FileStamp {
  bool exists = false;
  std::uintmax_t size = 0;
  std::chrono::nanoseconds modified{0};
  std::chrono::nanoseconds taken{0};

  bool SameFileAs(const FileStamp& other) const {
    return exists == other.exists && size == other.size && modified == other.modified;
  }
};

FileStamp StampOf(const std::filesystem::path& file);

void PauseFor(std::chrono::steady_clock::duration duration);

}  // namespace mousesim
