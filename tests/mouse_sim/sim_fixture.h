// A fresh state folder and the simulated mouse loaded as the HID library,
// with small helpers to build frames, open the command collections and read
// what the mouse stored.
#pragma once
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "tests/mouse_sim/hid_library.h"
#include "tools/mouse-sim/sim_control.h"

namespace simtest {

enum class Device { Cable, Receiver, Keyboard };

constexpr unsigned short kVendor = 0x3151;
constexpr unsigned short kCablePid = 0x4011;
constexpr unsigned short kReceiverPid = 0x4015;
constexpr unsigned short kKeyboardPid = 0x5021;

using Report = std::array<uint8_t, 64>;

// A 65-byte command frame in the header form of the device (the keyboard
// takes the cable form).
std::vector<uint8_t> Frame(Device form, uint8_t command, const std::vector<uint8_t>& params);
std::vector<uint8_t> DebounceFrame(uint8_t value);

class SimTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Writes the control file and waits until the library has looked at it.
  void Control(const mousesim::ControlSettings& settings);

  hid_device* OpenCommand(Device device);
  int Send(hid_device* device, const std::vector<uint8_t>& frame);
  // True when a report arrived within the time-out.
  bool Receive(hid_device* device, int milliseconds, Report& report);
  // Drops the reports already waiting.
  void Drain(hid_device* device);
  std::string Memory(const std::string& key);
  mousesim::KeyValues MemorySnapshot() { return mousesim::ReadMemorySnapshot(folder_); }
  std::vector<mousesim::FrameLogEntry> Log() { return mousesim::ReadFrameLog(folder_); }
  std::string LastOutcome();

  const HidApi* hid_ = nullptr;
  std::string folder_;
  mousesim::ControlSettings control_;
  std::vector<hid_device*> opened_;
};

}  // namespace simtest
