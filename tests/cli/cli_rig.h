// The real `periconf` binary run as a child process against the simulated
// mouse: a home and data folder of the test's own (never the user's), the
// simulator's state folder beside it, and what the run printed and gave.
#pragma once
#include <string>
#include <vector>

#include "tools/mouse-sim/sim_control.h"

struct CliRun {
  int exit_code = -1;
  std::string out;
  std::string err;
};

class CliRig {
 public:
  // Fresh folders named `name`; the simulator is plugged as `control`.
  CliRig(const std::string& name, const mousesim::ControlSettings& control);

  // periconf with `args`, loading `hid_library` (default: the simulator).
  CliRun Run(const std::vector<std::string>& args, const std::string& hid_library = "") const;

  mousesim::KeyValues Memory() const { return mousesim::ReadMemorySnapshot(sim_folder); }
  std::vector<mousesim::FrameLogEntry> Frames() const { return mousesim::ReadFrameLog(sim_folder); }
  // Frames of this command byte (either header) the mouse applied.
  int AppliedFrames(int command) const;
  // The configuration database, as bytes.
  std::string DatabaseBytes() const;

  std::string folder;
  std::string sim_folder;
  std::string data_folder;
};
