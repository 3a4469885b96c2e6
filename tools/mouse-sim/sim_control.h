// Control and inspection of the simulated mouse from outside the program:
// the state folder holds control.txt (written here, read by the library),
// memory.txt (the mouse memory, written by the library) and frames.log (one
// line per frame the library received). Formats: tools/mouse-sim/README.md.
#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/mouse-sim/key_value_text.h"

namespace mousesim {

inline constexpr const char* kStateFolderVariable = "PERICONF_SIM_STATE";
inline constexpr const char* kControlFileName = "control.txt";
inline constexpr const char* kMemoryFileName = "memory.txt";
inline constexpr const char* kFrameLogFileName = "frames.log";
// The library looks at the control file at most this often (and at every
// enumeration); wait a little longer than this after a change.
inline constexpr int kControlPollMs = 100;

enum class MouseState { On, Off, OutOfRange };

struct ControlSettings {
  bool cable = false;     // the mouse's USB cable is plugged in
  bool receiver = true;   // the 2.4 GHz receiver is plugged in
  MouseState mouse = MouseState::On;  // the radio side of the mouse
  int battery = 80;       // percent, 0..100
  bool charging = false;  // the cable then reports no battery level
  int cable_release = 0x0102;
  int receiver_release = 0x0102;
  int fail_writes = 0;     // this many writes fail after each change of the file
  int reply_delay_ms = 0;  // replies become readable this late
  bool keyboard = false;   // the K87 keyboard is plugged in
};

bool operator==(const ControlSettings& a, const ControlSettings& b);

// The plugged devices and the mouse's state, everything else at its default.
ControlSettings Plugged(bool cable, bool receiver, MouseState mouse = MouseState::On);

std::string FormatControl(const ControlSettings& settings);
// Missing or unreadable keys keep their defaults; values are clamped.
ControlSettings ParseControl(const KeyValues& values);

// Writes control.txt atomically.
bool WriteControl(const std::filesystem::path& folder, const ControlSettings& settings);

// memory.txt as key/value pairs; empty when it cannot be read.
KeyValues ReadMemorySnapshot(const std::filesystem::path& folder);

struct FrameLogEntry {
  long elapsed_ms = 0;     // since the library bound the folder
  std::string device;      // "cable" or "receiver"
  std::string collection;  // e.g. "mi_02&col02"
  std::string outcome;     // e.g. "applied", "wrong-form"
  std::vector<uint8_t> bytes;  // the 65 bytes written, report ID first
};

std::vector<FrameLogEntry> ReadFrameLog(const std::filesystem::path& folder);
// One log line; false when the line is not in the log format.
bool ParseFrameLogLine(const std::string& line, FrameLogEntry& entry);
std::string FormatFrameLogLine(const FrameLogEntry& entry);

}  // namespace mousesim
