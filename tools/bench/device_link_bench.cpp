// Device link timings against the simulated mouse, with the real worker
// (33 ms passes, task queue, idle poll at the program's 5-second period):
//   1. arrival of the receiver until the mouse shows as linked, with and
//      without the arrival message;
//   2. a silent unplug (no removal message) until it shows as not linked;
//   3. CPU time of an idle worker with the mouse linked.
// Usage: device_link_bench [cpu-seconds]   (default 60)
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/resource.h>
#endif

#include "periconf/app/device_worker.h"
#include "periconf/product/task_codes.h"
#include "periconf/storage/config_database.h"
#include "tools/mouse-sim/sim_catalogue.h"
#include "tools/mouse-sim/sim_control.h"

namespace {

using Clock = std::chrono::steady_clock;
using mousesim::ControlSettings;
using mousesim::MouseState;
using mousesim::Plugged;

double CpuSeconds() {
#ifdef _WIN32
  FILETIME created, ended, kernel, user;
  GetProcessTimes(GetCurrentProcess(), &created, &ended, &kernel, &user);
  auto seconds = [](const FILETIME& t) {
    return ((static_cast<unsigned long long>(t.dwHighDateTime) << 32) | t.dwLowDateTime) / 1e7;
  };
  return seconds(kernel) + seconds(user);
#else
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_utime.tv_sec + usage.ru_utime.tv_usec / 1e6 + usage.ru_stime.tv_sec +
         usage.ru_stime.tv_usec / 1e6;
#endif
}

// Milliseconds until `done` holds, or -1 after `limit_ms`.
template <typename Predicate>
long WaitFor(Predicate done, long limit_ms) {
  const auto start = Clock::now();
  while (!done()) {
    const long elapsed = static_cast<long>(
        std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count());
    if (elapsed > limit_ms) return -1;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return static_cast<long>(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count());
}

struct Bench {
  std::filesystem::path folder;
  std::unique_ptr<HidDeviceManager> manager;
  std::unique_ptr<DeviceWorker> worker;

  bool Start(const ControlSettings& control) {
    folder = std::filesystem::temp_directory_path() / "periconf-bench-device-link";
    std::filesystem::create_directories(folder);
    mousesim::WriteControl(folder, control);
#ifdef _WIN32
    SetEnvironmentVariableW(L"PERICONF_SIM_STATE", folder.wstring().c_str());
#else
    setenv("PERICONF_SIM_STATE", folder.string().c_str(), 1);
#endif
    auto library = HidLibrary::Load(HidLibraryPath());
    if (!library) return false;
    manager = std::make_unique<HidDeviceManager>(std::move(library));
    const DeviceCatalogue catalogue = SimulatedCatalogue();
    const std::wstring data = (folder / "data").wstring();
    std::filesystem::create_directories(folder / "data");
    worker = std::make_unique<DeviceWorker>(*manager, configDatabase(), catalogue, WorkerFolders{L"", data});
    worker->Start();
    worker->PostTask(task::kDiscover);
    return true;
  }

  void Change(const ControlSettings& control) { mousesim::WriteControl(folder, control); }
  bool Linked() const { return ShowsPages(worker->link().Snapshot().view); }
  bool NotLinked() const {
    const LinkState state = worker->link().Snapshot();
    return state.view_updates > 0 && !ShowsPages(state.view);
  }
};

void Report(const char* what, const std::vector<long>& samples) {
  std::printf("%-58s", what);
  for (long ms : samples) std::printf(" %6ld", ms);
  std::printf("  ms\n");
}

}  // namespace

int main(int argc, char** argv) {
  const int cpu_seconds = argc > 1 ? std::atoi(argv[1]) : 60;
  Bench bench;
  if (!bench.Start(Plugged(false, false))) {
    std::fprintf(stderr, "cannot load the HID library (set PERICONF_HID_LIBRARY to the simulator)\n");
    return 1;
  }
  WaitFor([&] { return bench.NotLinked(); }, 3000);

  std::vector<long> with_message, poll_only, unplug_cable, receiver_gone, mouse_off;
  for (int run = 0; run < 3; ++run) {
    // Receiver plugged: the window's arrival message posts task 2.
    bench.Change(Plugged(false, true));
    bench.worker->PostTask(task::kStartup);
    with_message.push_back(WaitFor([&] { return bench.Linked(); }, 15000));
    // Pulled without a removal message: only the status query notices.
    bench.Change(Plugged(false, false));
    receiver_gone.push_back(WaitFor([&] { return bench.NotLinked(); }, 15000));
    // Plugged again without an arrival message: the idle poll finds it.
    bench.Change(Plugged(false, true));
    poll_only.push_back(WaitFor([&] { return bench.Linked(); }, 15000));
    // The mouse switched off while the receiver stays: its status report.
    bench.Change(Plugged(false, true, MouseState::Off));
    mouse_off.push_back(WaitFor([&] { return bench.NotLinked(); }, 15000));
    // By cable, then unplugged silently.
    bench.Change(Plugged(true, false));
    bench.worker->PostTask(task::kStartup);
    WaitFor([&] { return bench.Linked() && bench.worker->link().state().connection == 0; }, 15000);
    bench.Change(Plugged(false, false));
    unplug_cable.push_back(WaitFor([&] { return bench.NotLinked(); }, 15000));
  }
  std::printf("device link against the simulated mouse (-1: not within 15 s)\n");
  Report("receiver arrives, arrival message -> linked", with_message);
  Report("receiver arrives, no message (idle poll) -> linked", poll_only);
  Report("receiver pulled silently -> not linked", receiver_gone);
  Report("cable pulled silently -> not linked", unplug_cable);
  Report("mouse switched off, receiver stays -> not linked", mouse_off);

  bench.Change(Plugged(false, true));
  bench.worker->PostTask(task::kStartup);
  if (WaitFor([&] { return bench.Linked(); }, 15000) < 0) {
    std::fprintf(stderr, "the mouse did not link for the idle measurement\n");
    return 1;
  }
  std::this_thread::sleep_for(std::chrono::seconds(1));
  const double cpu_before = CpuSeconds();
  const auto wall_before = Clock::now();
  std::this_thread::sleep_for(std::chrono::seconds(cpu_seconds));
  const double cpu = CpuSeconds() - cpu_before;
  const double wall = std::chrono::duration<double>(Clock::now() - wall_before).count();
  std::printf("idle worker, mouse linked by receiver: %.3f s CPU in %.1f s (%.2f%% of one core)\n", cpu, wall,
              100.0 * cpu / wall);
  return 0;
}
