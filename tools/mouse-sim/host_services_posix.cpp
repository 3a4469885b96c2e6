/*
 * Stamps files with stat and pauses the calling thread on POSIX systems. The look is timed with
 * CLOCK_REALTIME, so it counts from the same epoch as the file's modification time.
 */
#include <sys/stat.h>

#include <ctime>
#include <thread>

#include "tools/mouse-sim/host_services.h"

namespace mousesim {
namespace {

std::chrono::nanoseconds Ticks(const timespec& time) {
  return std::chrono::seconds(time.tv_sec) + std::chrono::nanoseconds(time.tv_nsec);
}

}  // namespace

FileStamp StampOf(const std::filesystem::path& file) {
  FileStamp stamp;
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  stamp.taken = Ticks(now);
  struct stat status{};
  // A failed look still carries its time.
  if (stat(file.c_str(), &status) != 0) return stamp;
  stamp.exists = true;
  stamp.size = static_cast<std::uintmax_t>(status.st_size);
  stamp.modified = Ticks(status.st_mtim);
  return stamp;
}

void PauseFor(std::chrono::steady_clock::duration duration) {
  if (duration > duration.zero()) std::this_thread::sleep_for(duration);
}

}  // namespace mousesim
