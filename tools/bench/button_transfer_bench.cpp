// Time of task 14 against the simulated mouse with the real worker: from
// posting it to the worker being idle again, and from its first to its last
// frame in the simulator's log, by cable and by receiver, for a mixed
// profile (five single-frame functions, a ten-event macro and a shortcut),
// for one macro block alone (task 13 on one button) and for a profile whose
// seven buttons all play macros. The worker runs its own task table.
// Usage: button_transfer_bench [runs]   (default 5)
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#endif

#include "periconf/app/device_worker.h"
#include "periconf/catalogue/key_catalogue.h"
#include "periconf/product/product.h"
#include "periconf/product/task_codes.h"
#include "periconf/storage/config_database.h"
#include "tools/mouse-sim/sim_catalogue.h"
#include "tools/mouse-sim/sim_control.h"

namespace {

using Clock = std::chrono::steady_clock;

bool WaitFor(const std::function<bool()>& done, int limit_ms) {
  const auto end = Clock::now() + std::chrono::milliseconds(limit_ms);
  while (!done()) {
    if (Clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

int AddTenEventMacro(ConfigDatabase& db) {
  MacroRecord macro;
  macro.name = L"Ten";
  macro.play_times = 1;
  const int id = db.AddMacroWithSettings(macro);
  std::vector<MacroEventRecord> events;
  for (int i = 0; i < 10; ++i) events.push_back({0, id, 2 + i % 2, i, L"A", 'A', 20});
  db.AddMacroEvents(events);
  return id;
}

void SaveRow(ConfigDatabase& db, int profile, int key_code, int type, int value) {
  KeyAssignmentRecord row;
  row.profile = profile;
  row.key_code = key_code;
  row.macro_type = type;
  row.macro_value = value;
  row.macro_desc = L"x";
  db.SaveMouseKey(row);
}

// Profile 1: the mixed profile; profile 2: a macro on every button.
void FillProfiles(ConfigDatabase& db) {
  const int id = AddTenEventMacro(db);
  const int rows[][3] = {{208, 5, 208}, {209, 5, 209}, {210, 6, 238}, {211, 2, 4},
                         {212, 3, id},  {213, 7, 15},  {214, 6, 241}};
  for (const auto& r : rows) SaveRow(db, 1, r[0], r[1], r[2]);
  for (int key = 208; key <= 214; ++key) SaveRow(db, 2, key, 3, AddTenEventMacro(db));
}

struct Scenario {
  const char* name;
  int profile;
  int task;
};
constexpr Scenario kScenarios[] = {
    {"mixed profile, task 14", 1, task::kSendAllButtons},
    {"one macro block, task 13", 1, task::kSendButton},
    {"seven macro buttons, task 14", 2, task::kSendAllButtons},
};

}  // namespace

int main(int argc, char** argv) {
  const int runs = argc > 1 ? std::atoi(argv[1]) : 5;
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "periconf-bench-buttons";
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder / "data" / "db");
#ifdef _WIN32
  SetEnvironmentVariableW(L"PERICONF_SIM_STATE", folder.wstring().c_str());
#else
  setenv("PERICONF_SIM_STATE", folder.string().c_str(), 1);
#endif
  ConfigDatabase db(DatabaseKind::kConfiguration);
  std::wstring data = (folder / "data").wstring() + static_cast<wchar_t>(std::filesystem::path::preferred_separator);
  // The worker re-opens the file of this name when it selects the mouse.
  if (!db.OpenForProduct(data, kDatabaseTitle)) return 1;
  FillProfiles(db);

  for (const bool cable : {true, false}) {
    mousesim::WriteControl(folder.string(), mousesim::Plugged(cable, !cable));
    auto library = HidLibrary::Load(HidLibraryPath());
    if (!library) {
      std::fprintf(stderr, "cannot load the HID library (set PERICONF_HID_LIBRARY to the simulator)\n");
      return 1;
    }
    HidDeviceManager manager(std::move(library));
    const DeviceCatalogue catalogue = SimulatedCatalogue();
    DeviceWorker worker(manager, db, catalogue, WorkerFolders{L"", data});
    worker.Start();
    worker.PostTask(task::kDiscover);
    if (!WaitFor([&] { return ShowsPages(worker.link().Snapshot().view); }, 15000)) return 1;

    for (const Scenario& scenario : kScenarios) {
      // What the button page sets before posting.
      worker.selection().current_profile = scenario.profile;
      worker.selection().selected_key = 212;
      std::printf("%-8s %-30s post to idle / first to last frame:", cable ? "cable" : "receiver", scenario.name);
      for (int run = 0; run < runs; ++run) {
        const std::size_t logged = mousesim::ReadFrameLog(folder.string()).size();
        const auto start = Clock::now();
        worker.PostTask(scenario.task);
        WaitFor([&] { return !worker.QueueEmpty() || worker.Busy(); }, 1000);
        WaitFor([&] { return worker.QueueEmpty() && !worker.Busy(); }, 30000);
        const long wall = static_cast<long>(
            std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count());
        const auto frames = mousesim::ReadFrameLog(folder.string());
        long first = -1, last = -1;
        int commands = 0;
        for (std::size_t i = logged; i < frames.size(); ++i) {
          if (frames[i].outcome == "answered") continue;
          if (first < 0) first = frames[i].elapsed_ms;
          last = frames[i].elapsed_ms;
          ++commands;
        }
        std::printf("  %ld/%ld ms (%d frames)", wall, last - first, commands);
      }
      std::printf("\n");
    }
    worker.Stop(5000);
  }
  return 0;
}
