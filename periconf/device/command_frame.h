// The 65-byte command frame in its two header forms, the fixed debounce
// frame, the status query and the tagged status reply.
//
//   byte   cable (connection 0)   receiver (connection 1 or 2)
//   0      report ID 0            report ID 0
//   1      0x08                   BB AA 99 88 (forwarding tag), then 0x09
//   2      command ID             ...
//   3…     parameters             byte 6 command ID, parameters from byte 7
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>

constexpr std::size_t kFrameSize = 65;
constexpr std::size_t kPayloadSize = kFrameSize - 1;

// Byte 0 is the report ID; the payload follows.
using CommandFrame = std::array<std::uint8_t, kFrameSize>;
// A frame without its report ID, or a reply after hidapi removed it.
using Payload = std::array<std::uint8_t, kPayloadSize>;

namespace command {
enum : std::uint8_t {
  kMacroFirst = 0xF0,  // 0xF0..0xF5: the six frames of a macro block
  kAssignButton = 0xF6,
  kSwitchProfile = 0xF7,
  kReportRate = 0xF8,
  kDpi = 0xF9,
  kFactoryReset = 0xFB,
  kLighting = 0xFC,
  kStatus = 0xFD,
  kWakeUp = 0xFE,
  kDebounce = 0x2B,  // not a command ID: the fixed debounce header's first byte
};
}  // namespace command

// Header forms of the status query during discovery: a record's mode.
constexpr int kCableForm = 0;
constexpr int kReceiverForm = 2;

// Index of parameter 0 in a frame for the connection: 3 (cable), 7
// (receiver, connection 1 or 2), or -1 when there is no connection.
int ParameterOffset(int connection);

// Zeroes `frame` and fills in the header of the connection's form, the
// command ID and the parameters. False, with `frame` untouched, when the
// connection is none or the parameters do not fit.
bool BuildCommandFrame(int connection, std::uint8_t command_id, const std::uint8_t* parameters,
                       std::size_t count, CommandFrame* frame);
inline bool BuildCommandFrame(int connection, std::uint8_t command_id,
                              std::initializer_list<std::uint8_t> parameters, CommandFrame* frame) {
  return BuildCommandFrame(connection, command_id, parameters.begin(), parameters.size(), frame);
}

// The command ID `frame` carries, for the trail of a failed transfer: byte 2
// in the cable form, byte 6 in the receiver form, else byte 1 (the debounce
// header's first byte, a feature report's type).
int CommandIdOf(const CommandFrame& frame);

// The debounce time travels under a fixed header whatever the connection.
CommandFrame BuildDebounceFrame(std::uint8_t value);

// The 0xFD status query as a payload: cable form for kCableForm, receiver
// form for kReceiverForm, all zero for any other form.
Payload StatusQuery(int form);

// Status values of a reply's byte 6.
constexpr int kStatusNotLinked = 0;
constexpr int kStatusReceiver = 1;
constexpr int kStatusCable = 3;
// Battery values above this mean "no level reported".
constexpr int kBatteryMax = 100;

struct StatusReply {
  int battery = 0;  // byte 5
  int status = 0;   // byte 6
};

// True when `data` (a reply without report ID, at least 7 bytes) starts
// with the reply tag AA 55 CC 33; fills `reply` only then.
bool ParseStatusReply(const std::uint8_t* data, std::size_t size, StatusReply* reply);
