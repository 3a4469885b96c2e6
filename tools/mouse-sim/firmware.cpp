/*
 * Decodes an output report for the mouse, applies it to the mouse memory and builds the answer.
 * HandleFrame rules out unknown headers, the other device's form and frames that cannot reach the
 * mouse, then passes the rest to Execute, which picks an Apply function or feeds the block
 * receiver. Done turns their yes or no into a FrameResult. The memory belongs to whoever created
 * the Firmware, while a half-received block waits in blocks_.
 */
#include "tools/mouse-sim/firmware.h"

#include <algorithm>

namespace mousesim {
namespace {

constexpr uint8_t kCableChannel = 0x08;
constexpr uint8_t kReceiverHeader[] = {0xBB, 0xAA, 0x99, 0x88, 0x09};
constexpr uint8_t kDebounceHeader[] = {0x2B, 0xAA, 0x55, 0xCC, 0x33, 0x03};
constexpr uint8_t kReplyTag[] = {0xAA, 0x55, 0xCC, 0x33};

constexpr uint8_t kFirstBlockCommand = 0xF0;
constexpr uint8_t kLastBlockCommand = 0xF5;
constexpr uint8_t kButtonCommand = 0xF6;
constexpr uint8_t kProfileCommand = 0xF7;
constexpr uint8_t kReportRateCommand = 0xF8;
constexpr uint8_t kDpiCommand = 0xF9;
constexpr uint8_t kResetCommand = 0xFB;
constexpr uint8_t kLightingCommand = 0xFC;
constexpr uint8_t kStatusCommand = 0xFD;
constexpr uint8_t kWakeupCommand = 0xFE;

enum class Form { Cable, Receiver, Debounce, Unknown };

struct Header {
  Form form = Form::Unknown;
  uint8_t command = 0;
  const uint8_t* params = nullptr;  // P0
};

template <size_t N>
bool StartsWith(const uint8_t* bytes, const uint8_t (&prefix)[N]) {
  return std::equal(prefix, prefix + N, bytes);
}

// The params point into the frame, so a Header must not outlive it. Both long headers put P0 at
// byte 7: the receiver form has five fixed bytes and the command in byte 6, while the debounce
// header fills bytes 1 to 6 itself and leaves the command at 0.
Header DecodeHeader(const OutputReport& frame) {
  Header header;
  const uint8_t* body = frame.data() + 1;  // after the report ID
  if (StartsWith(body, kDebounceHeader)) {
    header.form = Form::Debounce;
    header.params = frame.data() + 7;
  } else if (StartsWith(body, kReceiverHeader)) {
    header.form = Form::Receiver;
    header.command = frame[6];
    header.params = frame.data() + 7;
  } else if (body[0] == kCableChannel) {
    header.form = Form::Cable;
    header.command = frame[2];
    header.params = frame.data() + 3;
  }
  return header;
}

Form FormOf(DeviceKind device) {
  return device == DeviceKind::Cable ? Form::Cable : Form::Receiver;
}

// The mouse acknowledges by echoing the frame (without its report ID).
InputReport Echo(const OutputReport& frame) {
  InputReport reply{};
  std::copy(frame.begin() + 1, frame.end(), reply.begin());
  return reply;
}

// A refused frame gets no reply even for a command that normally answers.
FrameResult Done(bool accepted, bool answers, const OutputReport& frame) {
  FrameResult result;
  result.outcome = accepted ? Outcome::Applied : Outcome::Rejected;
  result.memory_changed = accepted;
  result.has_reply = accepted && answers;
  if (result.has_reply) result.reply = Echo(frame);
  return result;
}

}  // namespace

const char* OutcomeName(Outcome outcome) {
  switch (outcome) {
    case Outcome::Applied: return "applied";
    case Outcome::Answered: return "answered";
    case Outcome::NotLinked: return "not-linked";
    case Outcome::WrongForm: return "wrong-form";
    case Outcome::Rejected: break;
  }
  return "rejected";
}

InputReport StatusReport(const LinkView& link, bool answers_query) {
  // Zeroed first, so bytes 7 to 63 go out as 0.
  InputReport report{};
  std::copy(std::begin(kReplyTag), std::end(kReplyTag), report.begin());
  report[4] = answers_query ? kStatusCommand : 0;
  report[5] = link.battery;
  report[6] = link.status;
  return report;
}

FrameResult Firmware::HandleFrame(const OutputReport& frame, const LinkView& link) {
  FrameResult result;
  const Header header = DecodeHeader(frame);
  // The untouched result means Rejected without a reply.
  if (header.form == Form::Unknown) return result;
  if (header.form != Form::Debounce && header.form != FormOf(link.device)) {
    result.outcome = Outcome::WrongForm;
    return result;
  }
  // The debounce header names no device, so it skips the form check above and needs only a
  // reachable mouse.
  if (header.form == Form::Debounce) {
    if (!link.mouse_reachable) {
      result.outcome = Outcome::NotLinked;
      return result;
    }
    return Done(ApplyDebounce(memory_, header.params[0]), true, frame);
  }
  // The receiver answers status queries itself, linked or not.
  if (header.command == kStatusCommand) {
    result.outcome = Outcome::Answered;
    result.has_reply = true;
    result.reply = StatusReport(link, true);
    return result;
  }
  if (!link.mouse_reachable) {
    result.outcome = Outcome::NotLinked;
    return result;
  }
  return Execute(header.command, header.params, frame, link);
}

FrameResult Firmware::Execute(uint8_t command, const uint8_t* p, const OutputReport& frame,
                              const LinkView& link) {
  if (command >= kFirstBlockCommand && command <= kLastBlockCommand) {
    // 0xF0 to 0xF5 become parts 0 to 5. Feed copies 23 bytes from p, which in the receiver form
    // are bytes 7 to 29 of the frame.
    const BlockReceiver::Result stored = blocks_.Feed(command - kFirstBlockCommand, p, memory_);
    FrameResult result = Done(stored != BlockReceiver::Result::Refused, true, frame);
    // Done marks every accepted frame as a change, but a stored part has not reached the memory
    // yet; only the completing frame has.
    result.memory_changed = stored == BlockReceiver::Result::Completed;
    return result;
  }
  switch (command) {
    case kButtonCommand: return Done(ApplyButtonFunction(memory_, p), true, frame);
    case kProfileCommand: return Done(ApplyActiveProfile(memory_, p), true, frame);
    case kReportRateCommand: return Done(ApplyReportRate(memory_, p), true, frame);
    case kDpiCommand: return Done(ApplyDpiStage(memory_, p), false, frame);
    case kLightingCommand: {
      FrameResult result = Done(ApplyLighting(memory_, p), false, frame);
      // In this mode ApplyLighting touches memory.live alone and leaves the profile's light
      // settings as they are.
      result.live_only = p[0] == kLiveFrameMode;
      return result;
    }
    case kResetCommand:
      // Overwrites the owner's object in place through the reference. With the block dropped too,
      // its remaining frames are refused until a new 0xF0.
      memory_ = DefaultMemory();
      blocks_.Clear();
      return Done(true, false, frame);
    case kWakeupCommand:
      // Only the receiver has a wake-up method.
      return Done(link.device == DeviceKind::Receiver && ApplyWakeupMethod(memory_, p), true, frame);
    default: break;
  }
  // A command without a case, such as 0xFA, ends as Rejected.
  return FrameResult{};
}

}  // namespace mousesim
