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

bool IsZero(uint8_t byte) { return byte == 0; }

bool IsMarker(const OutputReport& frame, const Marker& marker) {
  return std::equal(std::begin(marker), std::end(marker), frame.begin()) &&
         std::all_of(frame.begin() + std::size(marker), frame.end(), IsZero);
}

// Copies the eight group payloads of a data frame to `out`; false when a
// group does not start with 07 `tag` or the byte after the groups is set.
bool ReadGroups(const OutputReport& frame, uint8_t tag, uint8_t* out) {
  for (int g = 0; g < kGroupsPerFrame; ++g) {
    const uint8_t* group = frame.data() + g * kGroupSize;
    if (group[0] != kKeyReportId || group[1] != tag) return false;
    std::copy(group + 2, group + kGroupSize, out + g * kGroupPayload);
  }
  return IsZero(frame[kGroupsPerFrame * kGroupSize]);
}

}  // namespace

FrameResult KeyboardFirmware::HandleOutput(const OutputReport& frame, const LinkView& link) {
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

FrameResult KeyboardFirmware::Refuse() {
  stage_ = Stage::Idle;
  return FrameResult{};
}

FrameResult KeyboardFirmware::HandleFeature(const OutputReport& frame) {
  if (IsMarker(frame, kSlotStart)) {
    slot_frames_ = 0;
    return Accept(Stage::SlotData, false);
  }
  switch (stage_) {
    case Stage::SlotData:
      if (slot_frames_ < kSlotFrameCount &&
          ReadGroups(frame, kSlotGroup, slots_.data() + slot_frames_ * kFramePayload)) {
        ++slot_frames_;
        return Accept(Stage::SlotData, false);
      }
      if (slot_frames_ == kSlotFrameCount && IsMarker(frame, kSlotEnd)) {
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
