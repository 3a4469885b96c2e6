/*
 * Builds a device link over the simulator library and lets a test steer it through a state folder.
 * The constructor puts the settings in that folder and names it in an environment variable before
 * the library loads, then stacks manager and link on top. Later settings go in through Change,
 * frames are read back from the same folder, and PollUntil drives the link on the caller's thread.
 * The link's callback collects battery levels.
 */
#include "tests/device/sim_fixture.h"

#include <cstdlib>
#include <thread>

#include "tests/support/test_paths.h"
#include "tools/mouse-sim/sim_catalogue.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace {

void SetStateFolderVariable(const std::string& folder) {
#ifdef _WIN32
  SetEnvironmentVariableA(mousesim::kStateFolderVariable, folder.c_str());
#else
  setenv(mousesim::kStateFolderVariable, folder.c_str(), 1);
#endif
}

}  // namespace

std::string SimLibraryPath() {
#ifdef _WIN32
  return testpaths::BinPath("mouse-sim.dll");
#else
  return testpaths::BinPath("libmouse-sim.so");
#endif
}

SimRig::SimRig(const std::string& name, const mousesim::ControlSettings& control,
               std::vector<CatalogueItem> catalogue_items)
    : folder(testpaths::TempFolder(name)),
      items(catalogue_items.empty() ? SimulatedCatalogue().items : std::move(catalogue_items)) {
  mousesim::WriteControl(folder, control);
  SetStateFolderVariable(folder);
  std::unique_ptr<HidLibrary> library = HidLibrary::Load(SimLibraryPath());
  // Taken before the move below, which leaves `library` null either way.
  loaded_ = library != nullptr;
  manager = std::make_unique<HidDeviceManager>(std::move(library));
  for (const CatalogueItem& item : items) {
    manager->AddCatalogueEntry({item.vid, item.pid, item.rev, item.name, item.device_type, item.mode,
                                item.interface_pattern});
  }
  link = std::make_unique<DeviceLink>(*manager, items, DeviceRows(items), host, [this] { Published(); });
}

void SimRig::Change(const mousesim::ControlSettings& control) {
  mousesim::WriteControl(folder, control);
  // One poll period plus 20 ms of margin.
  std::this_thread::sleep_for(std::chrono::milliseconds(mousesim::kControlPollMs + 20));
}

bool SimRig::PollUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    // Checked after `done`, so a condition met by the last poll still counts, and a zero limit
    // still tests it once.
    if (std::chrono::steady_clock::now() >= end) return false;
    link->PollDevice();
    std::this_thread::sleep_for(std::chrono::milliseconds(33));
  }
  return true;
}

void SimRig::Published() {
  const int level = link->Snapshot().battery;
  // Repeats are dropped: 80, 80, 75 is kept as 80, 75. A first level of -1 equals the starting
  // value and is not recorded.
  if (level != last_battery_) battery_levels.push_back(level);
  last_battery_ = level;
}

std::vector<mousesim::FrameLogEntry> SimRig::Frames() const { return mousesim::ReadFrameLog(folder); }

std::vector<std::uint8_t> ExpectedFrame(bool cable, std::vector<std::uint8_t> command) {
  std::vector<std::uint8_t> frame =
      cable ? std::vector<std::uint8_t>{0x00, 0x08} : std::vector<std::uint8_t>{0x00, 0xBB, 0xAA, 0x99, 0x88, 0x09};
  frame.insert(frame.end(), command.begin(), command.end());
  // Pads with zeros, and would cut a longer frame. The command starts at byte 2 by cable and at
  // byte 6 otherwise.
  frame.resize(kFrameSize, 0);
  return frame;
}
