/*
 * Receives two independent transfers for the keyboard and answers its status queries. Key slots
 * and then the key table arrive through HandleFeature between marker frames, with stage_ naming
 * what may come next. Light data also arrives there, as numbered reports gathered in light_, but
 * is committed by an apply frame through HandleOutput. Data is staged in buffers and copied to the
 * memory only at a closing frame, so a broken transfer never leaves a half-written part there.
 */
#include "tools/mouse-sim/keyboard_firmware.h"

#include <algorithm>

namespace mousesim {
namespace {

constexpr uint8_t kCableChannel = 0x08;
constexpr uint8_t kStatusCommand = 0xFD;

using Marker = uint8_t[5];
constexpr Marker kSlotStart = {kKeyReportId, 0x01, 0x23, 0x45, 0x67};
constexpr Marker kSlotEnd = {kKeyReportId, 0xAB, 0xCD, 0xEF, 0x00};
constexpr Marker kTableStart = {kKeyReportId, 0x76, 0x54, 0x32, 0x10};
constexpr Marker kTableEnd = {kKeyReportId, 0xFE, 0xDC, 0xBA, 0x00};

constexpr uint8_t kSlotGroup = 0x88;
constexpr uint8_t kTableGroup = 0x99;
constexpr int kGroupsPerFrame = 8;
constexpr int kGroupSize = 8;     // 07, tag, 6 bytes
constexpr int kGroupPayload = 6;
constexpr int kFramePayload = kGroupsPerFrame * kGroupPayload;  // 48
constexpr int kSlotFrameCount = kKeySlotBytes / kFramePayload;  // 16
static_assert(kFramePayload == kKeyTableSize, "one table frame carries the whole table");

constexpr uint8_t kLightMode = 0x4C;
constexpr uint8_t kKeyColours = 0x4D;
constexpr uint8_t kLightFrames = 0x4E;
constexpr uint8_t kLightApply = 0x4F;
constexpr int kLightHeader = 4;  // 07, kind, seq, n
// Counts the report ID and kind, the settings and the two entry counts; everything after them must
// be zero.
constexpr int kModeFields = 2 + kLightSettingsSize + 2;
// The header leaves 61 bytes, so 15 entries of 4 bytes fit with one byte over.
constexpr int kKeyColoursPerReport = (kOutputReportSize - kLightHeader) / kKeyColourEntry;  // 15
constexpr int kFramesPerReport = (kOutputReportSize - kLightHeader) / kFrameEntry;          // 12

bool IsZero(uint8_t byte) { return byte == 0; }

bool ZeroFrom(const OutputReport& frame, int first) {
  return std::all_of(frame.begin() + first, frame.end(), IsZero);
}

// The apply kind 0x4F is left out because it comes as an output report.
bool IsLightReport(const OutputReport& frame) {
  return frame[0] == kKeyReportId && frame[1] >= kLightMode && frame[1] <= kLightFrames;
}

// The 60 bytes after the marker must be zero too.
bool IsMarker(const OutputReport& frame, const Marker& marker) {
  return std::equal(std::begin(marker), std::end(marker), frame.begin()) &&
         std::all_of(frame.begin() + std::size(marker), frame.end(), IsZero);
}

// Copies the eight group payloads of a data frame to `out`; false when a
// group does not start with 07 `tag` or the byte after the groups is set.
bool ReadGroups(const OutputReport& frame, uint8_t tag, uint8_t* out) {
  // A bad later group leaves out partly written, so callers pass a staging buffer and not the
  // memory.
  for (int g = 0; g < kGroupsPerFrame; ++g) {
    const uint8_t* group = frame.data() + g * kGroupSize;
    if (group[0] != kKeyReportId || group[1] != tag) return false;
    std::copy(group + 2, group + kGroupSize, out + g * kGroupPayload);
  }
  return IsZero(frame[kGroupsPerFrame * kGroupSize]);
}

}  // namespace

FrameResult KeyboardFirmware::HandleOutput(const OutputReport& frame, const LinkView& link) {
  // Output reports keep byte 0 for their own report ID, so the 07 and the kind sit one byte later
  // than in a feature report.
  if (frame[1] == kKeyReportId && frame[2] == kLightApply) return ApplyLight(frame);
  FrameResult result;
  if (link.mouse_reachable && frame[1] == kCableChannel && frame[2] == kStatusCommand) {
    result.outcome = Outcome::Answered;
    result.has_reply = true;
    result.reply = StatusReport(link, true);
  }
  return result;
}

FrameResult KeyboardFirmware::Accept(Stage next, bool memory_changed) {
  stage_ = next;
  FrameResult result;
  result.outcome = Outcome::Applied;
  result.memory_changed = memory_changed;
  return result;
}

// After this the rest of the transfer is refused until a new slot start marker. Slots already
// committed at their end marker stay in the memory.
FrameResult KeyboardFirmware::Refuse() {
  stage_ = Stage::Idle;
  return FrameResult{};
}

// The order is mode, all announced key colours, then frames. A report out of turn discards the
// whole transfer, and only a new mode report opens another.
FrameResult KeyboardFirmware::HandleLight(const OutputReport& frame) {
  LightTransfer& t = light_;
  bool taken = false;
  switch (frame[1]) {
    case kLightMode: {
      // Reset before the checks, so a refused mode report also ends the transfer that was open.
      t = LightTransfer{};
      const int keys = frame[2 + kLightSettingsSize];
      const int frames = frame[3 + kLightSettingsSize];
      // These limits bound the later copies too, because TakeEntries never accepts more than the
      // announced totals.
      if (keys > kKeyColourCapacity || frames > kFrameEntryCapacity || !ZeroFrom(frame, kModeFields)) break;
      std::copy_n(frame.begin() + 2, kLightSettingsSize, t.settings.begin());
      t.open = true;
      t.key_count = keys;
      t.frame_count = frames;
      taken = true;
      break;
    }
    case kKeyColours:
      taken = t.open && t.frames_received == 0 &&
              TakeEntries(frame, kKeyColourEntry, kKeyColoursPerReport, t.key_count, &t.keys_received, &t.next_key_seq, t.keys.data());
      break;
    case kLightFrames:
      taken = t.open && t.keys_received == t.key_count &&
              TakeEntries(frame, kFrameEntry, kFramesPerReport, t.frame_count, &t.frames_received, &t.next_frame_seq,
                          t.frames.data());
      break;
  }
  if (!taken) {
    t = LightTransfer{};
    return FrameResult{};
  }
  FrameResult result;
  result.outcome = Outcome::Applied;
  return result;
}

// Each report must be as full as possible: for a total of 20 at 15 per report, the counts must be
// 15 and then 5. A further report is refused, as nothing remains and a count of 0 is not allowed.
bool KeyboardFirmware::TakeEntries(const OutputReport& frame, int entry_size, int per_report, int total,
                                   int* received, int* next_seq, uint8_t* out) {
  const int n = frame[3];
  if (frame[2] != *next_seq || n == 0 || n != std::min(per_report, total - *received)) return false;
  if (!ZeroFrom(frame, kLightHeader + n * entry_size)) return false;
  std::copy_n(frame.begin() + kLightHeader, n * entry_size, out + *received * entry_size);
  *received += n;
  ++*next_seq;
  return true;
}

FrameResult KeyboardFirmware::ApplyLight(const OutputReport& frame) {
  LightTransfer& t = light_;
  // The apply frame repeats both counts and they must match the mode report. If both are 0, it may
  // follow the mode report directly.
  const bool complete = t.open && t.keys_received == t.key_count && t.frames_received == t.frame_count &&
                        frame[3] == t.key_count && frame[4] == t.frame_count && ZeroFrom(frame, 5);
  FrameResult result;
  if (complete) {
    memory_.light = t.settings;
    memory_.key_colours = t.keys;
    memory_.light_frames = t.frames;
    // The counter stops at its maximum instead of overflowing.
    memory_.light_transfers = std::min(memory_.light_transfers + 1, kMaxTransferCount);
    result.outcome = Outcome::Applied;
    result.memory_changed = true;
  }
  // Cleared on success and failure alike, so a second apply needs a whole new transfer.
  t = LightTransfer{};
  return result;
}

FrameResult KeyboardFirmware::HandleFeature(const OutputReport& frame) {
  if (IsLightReport(frame)) return HandleLight(frame);
  // Tested before the stage, so a start marker restarts the key transfer from any point.
  if (IsMarker(frame, kSlotStart)) {
    slot_frames_ = 0;
    return Accept(Stage::SlotData, false);
  }
  switch (stage_) {
    case Stage::SlotData:
      // Frame k fills 48 bytes from offset 48 * k, so the sixteenth starts at 720. A seventeenth
      // is refused.
      if (slot_frames_ < kSlotFrameCount &&
          ReadGroups(frame, kSlotGroup, slots_.data() + slot_frames_ * kFramePayload)) {
        ++slot_frames_;
        return Accept(Stage::SlotData, false);
      }
      if (slot_frames_ == kSlotFrameCount && IsMarker(frame, kSlotEnd)) {
        // The slots take effect here, before the table has been sent.
        memory_.slots = slots_;
        return Accept(Stage::TableStart, true);
      }
      break;
    case Stage::TableStart:
      if (IsMarker(frame, kTableStart)) return Accept(Stage::TableData, false);
      break;
    case Stage::TableData:
      if (ReadGroups(frame, kTableGroup, table_.data())) return Accept(Stage::TableEnd, false);
      break;
    case Stage::TableEnd:
      if (IsMarker(frame, kTableEnd)) {
        // The table waited in table_ for this marker; only now does the transfer count as
        // finished.
        memory_.table = table_;
        memory_.transfers = std::min(memory_.transfers + 1, kMaxTransferCount);
        return Accept(Stage::Idle, true);
      }
      break;
    case Stage::Idle:
      break;
  }
  return Refuse();
}

}  // namespace mousesim
