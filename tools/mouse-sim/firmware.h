// The firmware behind the command collection: decodes a 65-byte output
// report (cable form, receiver form or the fixed debounce header), applies
// it to the mouse memory and says what the device answers.
#pragma once
#include <array>
#include <cstdint>

#include "tools/mouse-sim/device_model.h"
#include "tools/mouse-sim/firmware_commands.h"
#include "tools/mouse-sim/mouse_memory.h"

namespace mousesim {

inline constexpr int kOutputReportSize = 65;  // report ID 0 + 64 bytes
inline constexpr int kInputReportSize = 64;   // as read, report ID removed

using OutputReport = std::array<uint8_t, kOutputReportSize>;
using InputReport = std::array<uint8_t, kInputReportSize>;

enum class Outcome {
  Applied,    // carried out (a block frame: stored until the block is complete)
  Answered,   // status query answered
  NotLinked,  // receiver without a linked mouse: accepted, nothing reaches the mouse
  WrongForm,  // header form of the other device: accepted by USB, ignored
  Rejected,   // unknown header or command, or a parameter the mouse refuses
};

const char* OutcomeName(Outcome outcome);

// The device in front of the firmware at the moment a frame arrives.
struct LinkView {
  DeviceKind device = DeviceKind::Cable;
  bool mouse_reachable = false;  // commands reach the device's memory
  uint8_t status = 0;            // status byte of a status report
  uint8_t battery = 0xFF;        // battery byte of a status report
};

struct FrameResult {
  Outcome outcome = Outcome::Rejected;
  bool memory_changed = false;
  // Only the live colours changed: the last frame of a stream is what counts.
  bool live_only = false;
  bool has_reply = false;
  InputReport reply{};
};

// Tag AA 55 CC 33, battery in byte 5, status in byte 6. Byte 4 is 0xFD when
// the report answers a query and 0 when the device sends it unasked.
InputReport StatusReport(const LinkView& link, bool answers_query);

class Firmware {
 public:
  explicit Firmware(MouseMemory& memory) : memory_(memory) {}
  FrameResult HandleFrame(const OutputReport& frame, const LinkView& link);
  // Forgets a half-received block (new session).
  void Restart() { blocks_.Clear(); }

 private:
  FrameResult Execute(uint8_t command, const uint8_t* p, const OutputReport& frame,
                      const LinkView& link);

  MouseMemory& memory_;
  BlockReceiver blocks_;
};

}  // namespace mousesim
