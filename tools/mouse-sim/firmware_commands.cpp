#include "tools/mouse-sim/firmware_commands.h"

#include <algorithm>

namespace mousesim {
namespace {

Rgb RgbAt(const uint8_t* p) { return Rgb{p[0], p[1], p[2]}; }

ProfileMemory& ActiveProfile(MouseMemory& memory) { return Profile(memory, memory.active_profile); }

}  // namespace

bool ApplyButtonFunction(MouseMemory& memory, const uint8_t* p) {
  const int profile = p[0];
  const int button = p[1];
  if (!IsProfileNumber(profile) || !IsButtonCode(button)) return false;
  ButtonSlot& slot = Button(Profile(memory, profile), button);
  slot.function = p[2];
  slot.has_block = false;
  slot.block.fill(0);
  return true;
}

bool ApplyActiveProfile(MouseMemory& memory, const uint8_t* p) {
  if (!IsProfileNumber(p[0])) return false;
  memory.active_profile = p[0];
  return true;
}

bool ApplyReportRate(MouseMemory& memory, const uint8_t* p) {
  if (p[0] > 3) return false;
  ActiveProfile(memory).report_rate = p[0];
  return true;
}

bool ApplyDpiStage(MouseMemory& memory, const uint8_t* p) {
  const int stage_index = p[0];
  if (stage_index >= kDpiStageCount) return false;
  ProfileMemory& profile = ActiveProfile(memory);
  DpiStage& stage = profile.stages[stage_index];
  profile.active_stage = stage_index;
  stage.color_index = p[1];
  // A level outside the table (the program sends 0xFF for a DPI it cannot
  // map) keeps the stage's DPI; the stage still becomes active and takes
  // its colour.
  if (p[2] < kDpiLevelCount) stage.level = p[2];
  stage.color = RgbAt(p + 3);
  return true;
}

bool ApplyLighting(MouseMemory& memory, const uint8_t* p) {
  if (p[0] == kLiveFrameMode) {
    LiveColours& live = memory.live;
    for (int zone = 0; zone < kLightZoneCount; ++zone) {
      live.zones[zone] = RgbAt(p + 1 + 3 * zone);
    }
    if (live.frames < kMaxLiveFrameCount) ++live.frames;
    return true;
  }
  LightSettings& light = ActiveProfile(memory).light;
  light.mode = p[0];
  light.brightness = p[1];
  light.speed = p[2];
  light.preset = p[3];
  light.direction = p[4];
  light.color = RgbAt(p + 5);
  return true;
}

bool ApplyWakeupMethod(MouseMemory& memory, const uint8_t* p) {
  if (p[0] > 1) return false;
  memory.wakeup_method = p[0];
  return true;
}

bool ApplyDebounce(MouseMemory& memory, uint8_t value) {
  if (value < 1 || value > 64) return false;
  ActiveProfile(memory).debounce = value;
  return true;
}

BlockReceiver::Result BlockReceiver::Feed(int part, const uint8_t* p, MouseMemory& memory) {
  if (part == 0) {
    // Profile byte (low nibble; the high nibble is the loop mode) and button
    // are known from the first frame, so a block for nothing is refused early.
    if (!IsProfileNumber(p[0] & 0x0F) || !IsButtonCode(p[1])) {
      next_part_ = -1;
      return Result::Refused;
    }
    block_.fill(0);
  } else if (part != next_part_) {
    next_part_ = -1;
    return Result::Refused;
  }
  std::copy(p, p + kBlockFrameBytes, block_.begin() + part * kBlockFrameBytes);
  if (part + 1 < kBlockFrameCount) {
    next_part_ = part + 1;
    return Result::Stored;
  }
  next_part_ = -1;
  ButtonSlot& slot = Button(Profile(memory, block_[0] & 0x0F), block_[1]);
  slot.function = 0;
  slot.has_block = true;
  slot.block = block_;
  return Result::Completed;
}

}  // namespace mousesim
