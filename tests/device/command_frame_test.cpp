/*
 * Pins down the byte layout of command frames, debounce frames, status queries and status replies
 * by comparing builder output with literal header bytes. The connection number picks the header,
 * the command byte closes it, and parameters follow with zeros up to the end of the frame. In the
 * other direction, a four-byte tag guards the reply parser, which hands back battery and status
 * only when the tag matches.
 */
#include "periconf/device/command_frame.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// The frame's leading bytes; everything after them must be zero.
void ExpectFrame(const CommandFrame& frame, const Bytes& head) {
  for (std::size_t i = 0; i < kFrameSize; ++i) {
    const std::uint8_t expected = i < head.size() ? head[i] : 0;
    EXPECT_EQ(frame[i], expected) << "byte " << i;
  }
}

struct FrameCase {
  int connection;
  std::uint8_t command;
  Bytes parameters;
  Bytes head;
};

TEST(CommandFrameTest, HeaderFormFollowsTheConnection) {
  const FrameCase cases[] = {
      {0, 0xF8, {3}, {0x00, 0x08, 0xF8, 0x03}},
      {2, 0xF8, {3}, {0x00, 0xBB, 0xAA, 0x99, 0x88, 0x09, 0xF8, 0x03}},
      {1, 0xF8, {3}, {0x00, 0xBB, 0xAA, 0x99, 0x88, 0x09, 0xF8, 0x03}},
      {0, 0xF6, {1, 2, 3, 4}, {0x00, 0x08, 0xF6, 1, 2, 3, 4}},
      {2, 0xFE, {1}, {0x00, 0xBB, 0xAA, 0x99, 0x88, 0x09, 0xFE, 0x01}},
      {0, 0xFD, {}, {0x00, 0x08, 0xFD}},
  };
  for (const FrameCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "connection " << c.connection << " command " << int(c.command));
    CommandFrame frame;
    // A non-zero fill exposes any byte the builder leaves unwritten, since ExpectFrame wants zeros
    // behind the parameters.
    frame.fill(0xEE);
    ASSERT_TRUE(BuildCommandFrame(c.connection, c.command, c.parameters.data(), c.parameters.size(), &frame));
    ExpectFrame(frame, c.head);
  }
}

TEST(CommandFrameTest, NoFrameWithoutAConnection) {
  for (int connection : {-1, 3, 7}) {
    CommandFrame frame;
    frame.fill(0xEE);
    EXPECT_FALSE(BuildCommandFrame(connection, 0xF8, {3}, &frame));
    // Byte 0 still holding 0xEE shows that a refused connection leaves the caller's buffer alone.
    EXPECT_EQ(frame[0], 0xEE) << "connection " << connection;
    EXPECT_EQ(ParameterOffset(connection), -1);
  }
}

TEST(CommandFrameTest, ParametersMustFitBehindTheHeader) {
  // Both limits end at index 64: 3 header bytes plus 62 parameters, or 7 plus 58, make 65. One
  // more parameter is refused.
  const Bytes longest_cable(62, 0x11);
  const Bytes longest_receiver(58, 0x22);
  CommandFrame frame;
  ASSERT_TRUE(BuildCommandFrame(0, 0xF0, longest_cable.data(), longest_cable.size(), &frame));
  EXPECT_EQ(frame[64], 0x11);
  ASSERT_TRUE(BuildCommandFrame(2, 0xF0, longest_receiver.data(), longest_receiver.size(), &frame));
  EXPECT_EQ(frame[64], 0x22);
  EXPECT_FALSE(BuildCommandFrame(0, 0xF0, longest_cable.data(), 63, &frame));
  EXPECT_FALSE(BuildCommandFrame(2, 0xF0, longest_receiver.data(), 59, &frame));
}

TEST(CommandFrameTest, DebounceHeaderIsFixed) {
  ExpectFrame(BuildDebounceFrame(8), {0x00, 0x2B, 0xAA, 0x55, 0xCC, 0x33, 0x03, 0x08});
}

TEST(CommandFrameTest, StatusQueryPerHeaderForm) {
  // A payload has no leading zero byte, so the cable query starts with 0x08, which a frame holds
  // at index 1. Form 1 yields zeros here, although connection 1 gets the receiver header in a
  // frame.
  struct {
    int form;
    Bytes head;
  } cases[] = {
      {kCableForm, {0x08, 0xFD}},
      {kReceiverForm, {0xBB, 0xAA, 0x99, 0x88, 0x09, 0xFD}},
      {1, {}},  // any other form carries no header
      {-1, {}},
  };
  for (const auto& c : cases) {
    const Payload payload = StatusQuery(c.form);
    for (std::size_t i = 0; i < kPayloadSize; ++i) {
      EXPECT_EQ(payload[i], i < c.head.size() ? c.head[i] : 0) << "form " << c.form << " byte " << i;
    }
  }
}

TEST(CommandFrameTest, OnlyTaggedRepliesAreRead) {
  Payload reply{};
  const std::uint8_t tag[] = {0xAA, 0x55, 0xCC, 0x33};
  std::copy(std::begin(tag), std::end(tag), reply.begin());
  reply[5] = 77;
  reply[6] = kStatusCable;
  StatusReply status;
  ASSERT_TRUE(ParseStatusReply(reply.data(), reply.size(), &status));
  EXPECT_EQ(status.battery, 77);
  EXPECT_EQ(status.status, kStatusCable);

  for (int damaged = 0; damaged < 4; ++damaged) {
    Payload other = reply;
    // Flipping one tag byte at a time proves that each of the four is compared.
    other[damaged] ^= 0xFF;
    StatusReply untouched{-5, -5};
    EXPECT_FALSE(ParseStatusReply(other.data(), other.size(), &untouched)) << "byte " << damaged;
    EXPECT_EQ(untouched.battery, -5);
  }
  // Six bytes stop short of the status at index 6, so a valid tag alone is not enough.
  EXPECT_FALSE(ParseStatusReply(reply.data(), 6, &status));
}

}  // namespace
