/*
 * Parses the input as a macro file, checks the accepted values against fixed ranges, then formats
 * the records and parses them once more. A refusal of the input passes, but a refusal of the
 * formatted text is a fault. The two parsed results are compared record by record, so the layout
 * of the input does not matter.
 */
#include "tools/fuzz/macro_file_check.h"

#include "periconf/storage/macro_file.h"

namespace {

bool InRange(int value, int low, int high) { return value >= low && value <= high; }

std::string CheckAccepted(const MacroFile& file) {
  const MacroRecord& macro = file.macro;
  // Ranges include both ends: 1 and 99 play times pass, 0 and 100 do not. The loop type is one of
  // three separate values, so 17 is a fault although it lies between two of them.
  if (!InRange(macro.play_times, 1, 99) || !InRange(macro.delay_type, 1, 3) ||
      (macro.loop_type != 0 && macro.loop_type != 16 && macro.loop_type != 32) || !InRange(macro.delay_time, 0, 99999)) {
    return "accepted play settings the program never writes";
  }
  if (file.events.size() > static_cast<std::size_t>(kMaxMacroFileEvents)) return "accepted more events than a block holds";
  for (std::size_t i = 0; i < file.events.size(); ++i) {
    const MacroEventRecord& event = file.events[i];
    // The index must equal the position, which catches gaps, duplicates and swaps alike: indexes
    // 0, 2 fail at the second event.
    if (event.record_index != static_cast<int>(i)) return "events out of order";
    if ((event.type != 2 && event.type != 3) || !InRange(event.value, 0, 255) || !InRange(event.delay_time, 0, 99999)) {
      return "accepted an event the program never writes";
    }
  }
  return {};
}

bool SameRecords(const MacroFile& a, const MacroFile& b) {
  // The event counts are compared here so that the loop below can index both lists by the length
  // of the first.
  if (a.macro.name != b.macro.name || a.macro.play_times != b.macro.play_times ||
      a.macro.delay_type != b.macro.delay_type || a.macro.loop_type != b.macro.loop_type ||
      a.macro.delay_time != b.macro.delay_time || a.events.size() != b.events.size()) {
    return false;
  }
  for (std::size_t i = 0; i < a.events.size(); ++i) {
    const MacroEventRecord& x = a.events[i];
    const MacroEventRecord& y = b.events[i];
    if (x.desc != y.desc || x.type != y.type || x.value != y.value || x.delay_time != y.delay_time ||
        x.record_index != y.record_index) {
      return false;
    }
  }
  return true;
}

}  // namespace

std::string CheckMacroFile(const std::uint8_t* data, std::size_t size) {
  MacroFile file;
  if (ParseMacroFile(reinterpret_cast<const char*>(data), size, &file) != MacroFileStatus::kOk) return {};
  std::string fault = CheckAccepted(file);
  if (!fault.empty()) return fault;
  const std::string written = FormatMacroFile(file.macro, file.events);
  MacroFile again;
  if (ParseMacroFile(written.data(), written.size(), &again) != MacroFileStatus::kOk) {
    return "its own writing is refused: " + written.substr(0, 200);
  }
  if (!SameRecords(file, again)) return "reading back changed it: " + written.substr(0, 300);
  return {};
}
