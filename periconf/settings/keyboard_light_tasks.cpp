/*
 * Builds the complete set of reports in memory from two databases, then sends it. The builder
 * looks up the active mode's record, gathers key colours and animation frames as flat byte arrays,
 * writes their counts into the head report and cuts the arrays into numbered reports. An empty
 * feature list is the sign that no mode is active, and the sender turns it into a data fault
 * before anything goes out. The apply report repeats the counts from the head.
 */
#include "periconf/settings/keyboard_light_tasks.h"

#include <algorithm>

#include "periconf/settings/dpi_settings.h"
#include "periconf/storage/config_database.h"

namespace {

constexpr std::uint8_t kModeReport = 0x4C;
constexpr std::uint8_t kKeyColourReport = 0x4D;
constexpr std::uint8_t kFrameReport = 0x4E;
constexpr std::uint8_t kApplyReport = 0x4F;
constexpr std::size_t kReportHeader = 4;  // 07, kind, seq, n
constexpr std::size_t kKeyEntrySize = 4;
constexpr std::size_t kFrameEntrySize = 5;

std::uint8_t Byte(int value) { return static_cast<std::uint8_t>(value & 0xFF); }

// COLORREF: red in the low byte.
void PutRgb(std::uint8_t* out, int colour) {
  out[0] = Byte(colour);
  out[1] = Byte(colour >> 8);
  out[2] = Byte(colour >> 16);
}

// Cuts `entries` (each `size` bytes) into reports of one kind.
void AddEntryReports(std::uint8_t kind, const std::vector<std::uint8_t>& entries, std::size_t size,
                     std::vector<CommandFrame>* out) {
  // With 65-byte frames this gives 61 / 4 = 15 key entries or 61 / 5 = 12 frame entries. Forty
  // keys become reports of 15, 15 and 10 entries with seq 0, 1 and 2; an empty list gives no
  // report.
  const std::size_t per_report = (kFrameSize - kReportHeader) / size;
  const std::size_t count = entries.size() / size;
  for (std::size_t first = 0, seq = 0; first < count; first += per_report, ++seq) {
    const std::size_t n = std::min(per_report, count - first);
    // The braces zero the frame, so the bytes behind a short last group are zero.
    CommandFrame frame{};
    frame[0] = kKeyboardReportId;
    frame[1] = kind;
    frame[2] = Byte(static_cast<int>(seq));
    frame[3] = Byte(static_cast<int>(n));
    std::copy_n(entries.begin() + first * size, n * size, frame.begin() + kReportHeader);
    out->push_back(frame);
  }
}

std::vector<std::uint8_t> KeyColourEntries(ConfigDatabase& db, int light_id) {
  std::vector<KeyLightRecord> keys;
  db.ListKeyLights(light_id, &keys);
  // The cut also keeps the count within the single byte that carries it in the head and apply
  // reports; the frame limit of 192 does the same.
  if (keys.size() > kMostKeyColours) keys.resize(kMostKeyColours);
  std::vector<std::uint8_t> entries(keys.size() * kKeyEntrySize);
  for (std::size_t i = 0; i < keys.size(); ++i) {
    entries[i * kKeyEntrySize] = Byte(keys[i].key_code);
    PutRgb(&entries[i * kKeyEntrySize + 1], keys[i].key_rgb);
  }
  return entries;
}

std::vector<std::uint8_t> FrameEntries(ConfigDatabase& frames, int mode) {
  std::vector<LightFrameRecord> rows;
  frames.ListLightFrames(mode, &rows);
  // Sorting comes before the cut, so a list that is too long loses its latest frames. The stable
  // sort keeps the listed order of keys within one frame.
  std::stable_sort(rows.begin(), rows.end(),
                   [](const LightFrameRecord& a, const LightFrameRecord& b) { return a.frameIndex < b.frameIndex; });
  if (rows.size() > kMostFrameEntries) rows.resize(kMostFrameEntries);
  std::vector<std::uint8_t> entries(rows.size() * kFrameEntrySize);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    entries[i * kFrameEntrySize] = Byte(rows[i].frameIndex);
    entries[i * kFrameEntrySize + 1] = Byte(rows[i].key_value);
    PutRgb(&entries[i * kFrameEntrySize + 2], rows[i].rgb_value);
  }
  return entries;
}

}  // namespace

KeyboardLightReports BuildKeyboardLightReports(ConfigDatabase& db, ConfigDatabase& frames, int profile) {
  KeyboardLightReports reports;
  LightRecord mode;
  const int active = ReadIntSetting(db, profile, kKeyboardLightModeKey).value_or(0);
  // 0 covers a missing or malformed setting too. Returning before the head is added leaves the
  // feature list empty, which SendKeyboardLighting relies on.
  if (active == 0 || !db.GetLight(profile, active, &mode)) return reports;
  const std::vector<std::uint8_t> keys = KeyColourEntries(db, mode.light_id);
  // Frames are found by mode number and key colours by record id, so profiles using the same mode
  // share its animation but not its key colours.
  const std::vector<std::uint8_t> steps = FrameEntries(frames, mode.mode);
  const std::uint8_t key_count = Byte(static_cast<int>(keys.size() / kKeyEntrySize));
  const std::uint8_t frame_count = Byte(static_cast<int>(steps.size() / kFrameEntrySize));

  CommandFrame head{};
  const std::uint8_t fields[] = {kKeyboardReportId, kModeReport,        Byte(mode.mode), Byte(mode.brightness),
                                 Byte(mode.speed),  Byte(mode.direction), Byte(mode.colorful)};
  std::copy(std::begin(fields), std::end(fields), head.begin());
  // The seven fields fill bytes 0 to 6, so the colour lands in 7 to 9, the key count in 10 and the
  // frame count in 11. A field added to the array shifts all of these.
  PutRgb(&head[std::size(fields)], mode.color_value);
  head[std::size(fields) + 3] = key_count;
  head[std::size(fields) + 4] = frame_count;
  reports.features.push_back(head);
  AddEntryReports(kKeyColourReport, keys, kKeyEntrySize, &reports.features);
  AddEntryReports(kFrameReport, steps, kFrameEntrySize, &reports.features);
  // The payload begins at the 07; the 00 that precedes it in the output report is not put in here.
  reports.apply = {kKeyboardReportId, kApplyReport, key_count, frame_count};
  return reports;
}

TaskResult SendKeyboardLighting(const KeyboardLightTarget& target) {
  const KeyboardLightReports reports = BuildKeyboardLightReports(target.db, target.frames, target.profile);
  if (reports.features.empty()) return TaskFailed(TaskFault::kData, kApplyReport, "no active lighting mode");
  TaskResult result;
  for (const CommandFrame& frame : reports.features) KeepFirstFailure(&result, target.send(frame));
  // The writer gives only a bool, so its failure is turned into a task fault here, and an earlier
  // feature report failure still takes precedence.
  if (!target.write(reports.apply)) KeepFirstFailure(&result, TaskFailed(TaskFault::kDevice, kApplyReport, "write failed"));
  return result;
}
