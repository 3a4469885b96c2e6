/*
 * Builds the frames sent to the device and reads its status reply, without keeping any state.
 * ParameterOffset picks the header form from the connection, and BuildCommandFrame derives the
 * rest from that offset, with the command ID in the byte just before the parameters. CommandIdOf
 * goes the other way and recognises the form by its header bytes. StatusQuery uses the same
 * builder but drops the report ID, and ParseStatusReply likewise expects data without one.
 */
#include "periconf/device/command_frame.h"

#include <algorithm>

namespace {

constexpr std::uint8_t kCableChannel = 0x08;
constexpr std::uint8_t kReceiverChannel = 0x09;
// 0x8899AABB little-endian, in front of a forwarded payload.
constexpr std::uint8_t kForwardingTag[] = {0xBB, 0xAA, 0x99, 0x88};
constexpr std::uint8_t kReplyTag[] = {0xAA, 0x55, 0xCC, 0x33};
constexpr std::uint8_t kDebounceHeader[] = {command::kDebounce, 0xAA, 0x55, 0xCC, 0x33, 0x03};

}  // namespace

int ParameterOffset(int connection) {
  switch (connection) {
    case 0:
      return 3;
    case 1:
    case 2:
      return 7;
    default:
      return -1;
  }
}

int CommandIdOf(const CommandFrame& frame) {
  // Byte 1 separates the forms: 0x08 for the cable, while the forwarding tag starts with 0xBB.
  if (frame[1] == kCableChannel) return frame[2];
  if (std::equal(std::begin(kForwardingTag), std::end(kForwardingTag), frame.begin() + 1) &&
      frame[5] == kReceiverChannel) {
    return frame[6];
  }
  return frame[1];
}

bool BuildCommandFrame(int connection, std::uint8_t command_id, const std::uint8_t* parameters,
                       std::size_t count, CommandFrame* frame) {
  const int offset = ParameterOffset(connection);
  // A cable frame has room for 65 - 3 = 62 parameter bytes, a receiver frame for 65 - 7 = 58. The
  // negative offset is tested first, so it is never converted to an unsigned size.
  if (offset < 0 || count > kFrameSize - static_cast<std::size_t>(offset)) return false;
  frame->fill(0);
  if (offset == 3) {
    (*frame)[1] = kCableChannel;
  } else {
    std::copy(std::begin(kForwardingTag), std::end(kForwardingTag), frame->begin() + 1);
    (*frame)[5] = kReceiverChannel;
  }
  (*frame)[offset - 1] = command_id;
  // StatusQuery passes a null pointer with count 0, so the copy is skipped then.
  if (count > 0) std::copy(parameters, parameters + count, frame->begin() + offset);
  return true;
}

CommandFrame BuildDebounceFrame(std::uint8_t value) {
  CommandFrame frame{};
  // The six header bytes fill bytes 1 to 6, which puts the value in byte 7.
  std::copy(std::begin(kDebounceHeader), std::end(kDebounceHeader), frame.begin() + 1);
  frame[7] = value;
  return frame;
}

Payload StatusQuery(int form) {
  Payload payload{};
  CommandFrame frame;
  // The form is tested here because the builder would also accept connection 1, for which the
  // query has to stay all zero.
  if ((form == kCableForm || form == kReceiverForm) &&
      BuildCommandFrame(form, command::kStatus, nullptr, 0, &frame)) {
    std::copy(frame.begin() + 1, frame.end(), payload.begin());
  }
  return payload;
}

bool ParseStatusReply(const std::uint8_t* data, std::size_t size, StatusReply* reply) {
  // The size is tested first, so neither the tag comparison nor data[6] reads past the reply.
  if (size < 7 || !std::equal(std::begin(kReplyTag), std::end(kReplyTag), data)) return false;
  reply->battery = data[5];
  reply->status = data[6];
  return true;
}
