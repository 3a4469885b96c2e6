// The simulated mouse behind the HID library interface: a state folder of
// the test's own, the simulator library loaded through HidLibrary, and a
// device link over it with a recording selection host.
#pragma once
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "periconf/device/device_link.h"
#include "tests/device/recording_host.h"
#include "tools/mouse-sim/sim_control.h"

class SimRig {
 public:
  // Binds a fresh state folder named `name` with `control` in it; the
  // catalogue is the R480's unless `items` are given.
  SimRig(const std::string& name, const mousesim::ControlSettings& control,
         std::vector<CatalogueItem> catalogue_items = {});

  bool loaded() const { return loaded_; }
  // Changes the plugged devices or the mouse and gives the simulator time
  // to notice.
  void Change(const mousesim::ControlSettings& control);
  // Runs idle worker passes (every 33 ms) until `done` holds or `limit`
  // passes; true when it held.
  bool PollUntil(const std::function<bool()>& done, std::chrono::milliseconds limit);
  std::vector<mousesim::FrameLogEntry> Frames() const;

  LinkView View() const { return link->Snapshot().view; }

  std::string folder;
  std::vector<CatalogueItem> items;
  RecordingHost host;
  // Every battery level the link published, in order.
  std::vector<int> battery_levels;
  std::unique_ptr<HidDeviceManager> manager;
  std::unique_ptr<DeviceLink> link;

 private:
  void Published();

  bool loaded_ = false;
  int last_battery_ = -1;
};

// The simulator library in the build's bin folder.
std::string SimLibraryPath();

// The whole 65-byte frame as the mouse logs it: the connection's header,
// then `command` (its ID and parameters), then zeros.
std::vector<std::uint8_t> ExpectedFrame(bool cable, std::vector<std::uint8_t> command);
