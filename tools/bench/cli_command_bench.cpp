// How long `periconf dpi set` takes from its start to the DPI frame in the
// simulated mouse's frame log, by cable and by receiver: the command is
// started N times and the log watched (1 ms polls) until its 0xF9 frame shows.
// Also: until the command ended, and the simulator's own time from binding
// its folder to the frame.
// Usage: cli_command_bench [periconf binary] [runs]   (default: bin/periconf, 20)
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "tools/mouse-sim/sim_control.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

constexpr int kDpiCommand = 0xF9;

struct Sample {
  double to_frame_ms = -1;
  double to_exit_ms = -1;
  long in_log_ms = -1;
};

// The 0xF9 frames applied so far; the last one's time in the log.
int DpiFrames(const fs::path& sim, long* last_ms) {
  int count = 0;
  for (const mousesim::FrameLogEntry& entry : mousesim::ReadFrameLog(sim)) {
    const int command = entry.device == "cable" ? entry.bytes.at(2) : entry.bytes.at(6);
    if (entry.outcome != "applied" || command != kDpiCommand) continue;
    ++count;
    *last_ms = entry.elapsed_ms;
  }
  return count;
}

double Since(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

Sample RunOnce(const std::string& program, const fs::path& sim, int dpi) {
  long unused = 0;
  const int before = DpiFrames(sim, &unused);
  const std::string value = std::to_string(dpi);
  const char* argv[] = {program.c_str(), "dpi", "set", "2", value.c_str(), nullptr};
  Sample sample;
  const auto start = Clock::now();
  pid_t child = 0;
  if (posix_spawn(&child, program.c_str(), nullptr, nullptr, const_cast<char**>(argv), environ) != 0) return sample;
  const auto size_of = [&sim] {
    std::error_code error;
    return fs::file_size(sim / "frames.log", error);
  };
  for (auto seen = size_of(); Since(start) < 10000; std::this_thread::sleep_for(std::chrono::milliseconds(1))) {
    const auto now = size_of();
    if (now == seen) continue;
    seen = now;
    if (DpiFrames(sim, &sample.in_log_ms) > before) {
      sample.to_frame_ms = Since(start);
      break;
    }
  }
  int status = 0;
  waitpid(child, &status, 0);
  sample.to_exit_ms = Since(start);
  return sample;
}

void Report(const char* name, std::vector<double> values) {
  std::sort(values.begin(), values.end());
  std::printf("  %-34s median %7.1f ms   min %7.1f   max %7.1f\n", name, values[values.size() / 2], values.front(),
              values.back());
}

}  // namespace

int main(int argc, char** argv) {
  const fs::path bin = fs::absolute(argv[0]).parent_path();
  const std::string program = argc > 1 ? argv[1] : (bin / "periconf").string();
  const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 20;
  const fs::path root = fs::temp_directory_path() / "periconf-cli-bench";
  fs::remove_all(root);
  setenv("HOME", root.c_str(), 1);
  setenv("XDG_DATA_HOME", (root / "data").c_str(), 1);
  setenv("PERICONF_HID_LIBRARY", (bin / "libmouse-sim.so").c_str(), 1);

  for (const bool cable : {true, false}) {
    const fs::path sim = root / (cable ? "cable" : "receiver");
    mousesim::WriteControl(sim, mousesim::Plugged(cable, !cable));
    setenv("PERICONF_SIM_STATE", sim.c_str(), 1);
    std::vector<double> to_frame, to_exit, in_log;
    for (int i = 0; i < runs; ++i) {
      const Sample sample = RunOnce(program, sim, i % 2 ? 1600 : 3200);
      if (sample.to_frame_ms < 0) {
        std::fprintf(stderr, "run %d: no DPI frame reached the log\n", i);
        return 1;
      }
      to_frame.push_back(sample.to_frame_ms);
      to_exit.push_back(sample.to_exit_ms);
      in_log.push_back(static_cast<double>(sample.in_log_ms));
    }
    std::printf("%s, %d runs of `%s dpi set 2 N`:\n", cable ? "cable" : "receiver", runs, program.c_str());
    Report("start -> DPI frame in the log", to_frame);
    Report("start -> command ended", to_exit);
    Report("HID library bound -> DPI frame", in_log);
  }
  fs::remove_all(root);
  return 0;
}
