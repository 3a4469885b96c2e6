/*
 * Reads and writes the files through which the simulation is steered and observed: the control
 * settings, the memory snapshot and the frame log. Control text is read leniently, with defaults
 * for missing keys and clamping for numbers, while a malformed frame log line is refused whole.
 * Nothing is cached, so each read call goes to the file again.
 */
#include "tools/mouse-sim/sim_control.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace mousesim {
namespace {

const char* MouseStateName(MouseState state) {
  switch (state) {
    case MouseState::Off: return "off";
    case MouseState::OutOfRange: return "out_of_range";
    case MouseState::On: break;
  }
  return "on";
}

// Names match exactly, including case; an unknown one returns the fallback, so a typing error
// leaves the state as it was.
MouseState MouseStateFromName(const std::string& name, MouseState fallback) {
  if (name == "on") return MouseState::On;
  if (name == "off") return MouseState::Off;
  if (name == "out_of_range") return MouseState::OutOfRange;
  return fallback;
}

int Clamp(int value, int low, int high) { return std::min(std::max(value, low), high); }

std::string Hex4(int value) {
  char text[8];
  // The mask keeps the text at four digits even for a negative or larger value, so it fits the
  // buffer: 256 gives "0x0100".
  std::snprintf(text, sizeof text, "0x%04X", static_cast<unsigned>(value) & 0xFFFF);
  return text;
}

}  // namespace

// Compares field by field, so a new setting must be added here as well as in FormatControl and
// ParseControl, or a change to it alone goes unnoticed.
bool operator==(const ControlSettings& a, const ControlSettings& b) {
  return a.cable == b.cable && a.receiver == b.receiver && a.mouse == b.mouse &&
         a.battery == b.battery && a.charging == b.charging &&
         a.cable_release == b.cable_release && a.receiver_release == b.receiver_release &&
         a.fail_writes == b.fail_writes && a.reply_delay_ms == b.reply_delay_ms &&
         a.keyboard == b.keyboard;
}

std::string FormatControl(const ControlSettings& s) {
  std::ostringstream out;
  out << "# Simulated Tolvarin R480 and K87: what is plugged in and how the mouse behaves.\n"
      << "cable=" << (s.cable ? 1 : 0) << "\n"
      << "receiver=" << (s.receiver ? 1 : 0) << "\n"
      << "# on, off or out_of_range\n"
      << "mouse=" << MouseStateName(s.mouse) << "\n"
      << "battery=" << s.battery << "\n"
      << "charging=" << (s.charging ? 1 : 0) << "\n"
      << "cable_release=" << Hex4(s.cable_release) << "\n"
      << "receiver_release=" << Hex4(s.receiver_release) << "\n"
      << "fail_writes=" << s.fail_writes << "\n"
      << "reply_delay_ms=" << s.reply_delay_ms << "\n"
      << "# the K87 keyboard on its cable\n"
      << "keyboard=" << (s.keyboard ? 1 : 0) << "\n";
  return out.str();
}

ControlSettings ParseControl(const KeyValues& values) {
  // Starts from the defaults, and each lookup passes the field's own value as the fallback.
  ControlSettings s;
  s.cable = IntValue(values, "cable", s.cable) != 0;
  s.receiver = IntValue(values, "receiver", s.receiver) != 0;
  auto mouse = values.find("mouse");
  if (mouse != values.end()) s.mouse = MouseStateFromName(mouse->second, s.mouse);
  // Out-of-range numbers move to the nearest limit instead of being dropped: 150 becomes 100.
  // LinkOf can then narrow the battery to one byte without loss.
  s.battery = Clamp(IntValue(values, "battery", s.battery), 0, 100);
  s.charging = IntValue(values, "charging", s.charging) != 0;
  s.cable_release = Clamp(IntValue(values, "cable_release", s.cable_release), 0, 0xFFFF);
  s.receiver_release = Clamp(IntValue(values, "receiver_release", s.receiver_release), 0, 0xFFFF);
  s.fail_writes = Clamp(IntValue(values, "fail_writes", s.fail_writes), 0, 1000000);
  s.reply_delay_ms = Clamp(IntValue(values, "reply_delay_ms", s.reply_delay_ms), 0, 60000);
  s.keyboard = IntValue(values, "keyboard", s.keyboard) != 0;
  return s;
}

bool WriteControl(const std::filesystem::path& folder, const ControlSettings& settings) {
  std::error_code error;
  // The error code overload reports a failure without throwing, and the code is not examined; the
  // result returned is that of replacing the file.
  std::filesystem::create_directories(folder, error);
  return ReplaceFileAtomically(folder / kControlFileName, FormatControl(settings));
}

KeyValues ReadMemorySnapshot(const std::filesystem::path& folder) {
  std::string text;
  // An unreadable file gives an empty map, which ParseMemory turns into the factory memory.
  if (!ReadWholeFile(folder / kMemoryFileName, text)) return {};
  return ParseKeyValues(text);
}

bool ParseFrameLogLine(const std::string& line, FrameLogEntry& entry) {
  std::istringstream in(line);
  // Filled on the side and moved to `entry` only at the end, so a refused line leaves the caller's
  // entry untouched.
  FrameLogEntry parsed;
  if (!(in >> parsed.elapsed_ms >> parsed.device >> parsed.collection >> parsed.outcome)) return false;
  std::string byte;
  while (in >> byte) {
    if (byte.size() != 2) return false;
    char* end = nullptr;
    unsigned long value = std::strtoul(byte.c_str(), &end, 16);
    // Refuses a token with a character left over, such as "4G"; one bad byte rejects the whole
    // line.
    if (*end != '\0') return false;
    parsed.bytes.push_back(static_cast<uint8_t>(value));
  }
  // A frame has at least one byte, so a line with only the four leading fields is refused.
  if (parsed.bytes.empty()) return false;
  entry = std::move(parsed);
  return true;
}

// Counterpart of ParseFrameLogLine, which splits at white space: device, collection and outcome
// must be single words, or the line does not read back the same.
std::string FormatFrameLogLine(const FrameLogEntry& entry) {
  std::string line = std::to_string(entry.elapsed_ms) + " " + entry.device + " " +
                     entry.collection + " " + entry.outcome;
  // Room for a space, two digits and the terminating zero.
  char hex[4];
  for (uint8_t byte : entry.bytes) {
    std::snprintf(hex, sizeof hex, " %02X", byte);
    line += hex;
  }
  return line;
}

std::vector<FrameLogEntry> ReadFrameLog(const std::filesystem::path& folder) {
  std::vector<FrameLogEntry> entries;
  std::string text;
  if (!ReadWholeFile(folder / kFrameLogFileName, text)) return entries;
  std::istringstream lines(text);
  std::string line;
  FrameLogEntry entry;
  while (std::getline(lines, line)) {
    // Lines that do not parse are skipped, the rest keep their file order. Reusing `entry` is fine
    // because a successful parse replaces it entirely, so no bytes carry over from the line
    // before.
    if (ParseFrameLogLine(line, entry)) entries.push_back(entry);
  }
  return entries;
}

// Shorthand for the three settings that decide how the mouse is reached; the others keep their
// defaults.
ControlSettings Plugged(bool cable, bool receiver, MouseState mouse) {
  ControlSettings control;
  control.cable = cable;
  control.receiver = receiver;
  control.mouse = mouse;
  return control;
}

}  // namespace mousesim
