// The firmware behind the keyboard's command collection. Output reports: it
// answers the status query in the cable form and refuses everything else.
// Feature reports (report ID 0x07): the key transfer, frame by frame.
//
//   slots  07 01 23 45 67 | 16 frames of eight groups "07 88 + 6 bytes" |
//          07 AB CD EF 00 (the 768 slot bytes are stored)
//   table  07 76 54 32 10 | one frame of eight groups "07 99 + 6 bytes" |
//          07 FE DC BA 00 (the 48 table bytes are stored; one transfer more)
//
//   lighting  07 4C mode brightness speed direction preset R G B K F |
//             key colour reports 07 4D seq n + n x "key R G B" (n = 15 but
//             the last) | frame reports 07 4E seq n + n x "frame key R G B"
//             (n = 12 but the last) | the output report 00 07 4F K F, which
//             stores them all (K at most 128, F at most 192)
//
// A lighting report out of turn (a wrong seq or n, frames before the key
// colours, apply before the last entry) is refused and drops the lighting
// transfer; a new 4C always starts one afresh. The two transfers do not
// disturb each other.
//
// A data frame's groups fill bytes 0..63 (the first group's 07 is the report
// ID); bytes a frame does not name must be zero. The slot start always begins a
// new transfer; any other frame out of turn, or a group with a bad header,
// is refused and drops the transfer being received.
#pragma once
#include <array>
#include <cstdint>

#include "tools/mouse-sim/firmware.h"
#include "tools/mouse-sim/keyboard_memory.h"

namespace mousesim {

inline constexpr uint8_t kKeyReportId = 0x07;

class KeyboardFirmware {
 public:
  explicit KeyboardFirmware(KeyboardMemory& memory) : memory_(memory) {}
  FrameResult HandleOutput(const OutputReport& frame, const LinkView& link);
  // `frame` starts with its report ID 0x07.
  FrameResult HandleFeature(const OutputReport& frame);
  // Forgets a half-received transfer (new session, keyboard plugged again).
  void Restart() {
    stage_ = Stage::Idle;
    light_ = LightTransfer{};
  }

 private:
  // What the next frame must be (after the slot start, which is always taken).
  enum class Stage { Idle, SlotData, TableStart, TableData, TableEnd };

  // A lighting transfer being received.
  struct LightTransfer {
    bool open = false;
    int key_count = 0;
    int frame_count = 0;
    int keys_received = 0;
    int frames_received = 0;
    int next_key_seq = 0;
    int next_frame_seq = 0;
    std::array<uint8_t, kLightSettingsSize> settings{};
    std::array<uint8_t, kKeyColourCapacity * kKeyColourEntry> keys{};
    std::array<uint8_t, kFrameEntryCapacity * kFrameEntry> frames{};
  };

  FrameResult Accept(Stage next, bool memory_changed);
  FrameResult Refuse();
  FrameResult HandleLight(const OutputReport& frame);
  // Entries of a 4D or 4E report into `out`; false when out of turn.
  bool TakeEntries(const OutputReport& frame, int entry_size, int per_report, int total, int* received,
                   int* next_seq, uint8_t* out);
  FrameResult ApplyLight(const OutputReport& frame);

  KeyboardMemory& memory_;
  Stage stage_ = Stage::Idle;
  int slot_frames_ = 0;  // slot data frames received in this transfer
  std::array<uint8_t, kKeySlotBytes> slots_{};
  std::array<uint8_t, kKeyTableSize> table_{};
  LightTransfer light_;
};

}  // namespace mousesim
