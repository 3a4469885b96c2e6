// The block behind a button that plays a macro (row type 3) or a shortcut
// (row type 7): a 512-byte image whose first 138 bytes travel to the mouse
// in the six frames 0xF0..0xF5.
//
//   byte 0     profile byte (macros: OR-ed with the loop mode)
//   byte 1     key code of the button
//   byte 2     play count
//   byte 3     number of events N
//   4 + 2i     key code of event i
//   5 + 2i     timing byte of event i: bit 7 release, bits 6-5 unit, 4-0 count
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "periconf/settings/command_sender.h"
#include "periconf/storage/records.h"

class ConfigDatabase;

constexpr std::size_t kMacroBlockSize = 512;
constexpr int kMacroBlockFrames = 6;
constexpr int kMacroBlockFrameBytes = 23;
constexpr std::size_t kMacroBlockSentBytes = kMacroBlockFrames * kMacroBlockFrameBytes;  // 138
// The events the sent bytes hold. A longer macro is cut to fit (see
// EventsThatFit): a count above it would make the mouse play bytes it
// never received.
constexpr int kMacroBlockMaxEvents = (kMacroBlockSentBytes - 4) / 2;
constexpr int kMacroBlockPauseMs = 20;
// Longest delay a timing byte expresses (31 × 1000 ms).
constexpr int kMaxEventDelayMs = 31000;

// Event types of t_macrorecord that the mouse plays.
constexpr int kEventKeyDown = 2;
constexpr int kEventKeyUp = 3;

using MacroBlock = std::array<std::uint8_t, kMacroBlockSize>;

// One event as the block carries it.
struct BlockEvent {
  std::uint8_t key_code = 0;
  std::uint8_t timing = 0;
};

std::uint8_t TimingByte(bool release, int delayMs);

// How many of `events` to send where at most `most` fit: all of them when
// they fit; otherwise the longest start, within `most`, after which no key
// is held down, so a cut macro never leaves a key pressed. A release of a
// key that is not down holds nothing.
int EventsThatFit(const std::vector<BlockEvent>& events, int most);

// Key code of a Windows virtual-key code (0 when the key has none).
using KeyCodeOfVirtualKey = std::function<int(int virtualKey)>;

// The key-down and key-up events of a stored macro in order; other event
// types are skipped.
std::vector<BlockEvent> MacroBlockEvents(const std::vector<MacroEventRecord>& events,
                                         const KeyCodeOfVirtualKey& keyCodeOf);

// The events of predefined shortcut 1..15; none for any other value.
std::vector<BlockEvent> ShortcutBlockEvents(int shortcut);

// A zeroed block with the header and the events that fit its sent bytes
// (EventsThatFit); byte 3 counts the events written.
MacroBlock BuildBlock(std::uint8_t profileByte, std::uint8_t keyCode, std::uint8_t playCount,
                      const std::vector<BlockEvent>& events);

// The block of a type 3 row: the macro's loop mode joins the profile byte,
// its play count and events follow. A macro that is gone gives play count
// 0 and no events; the block is still worth sending, it silences the button.
MacroBlock BuildStoredMacroBlock(ConfigDatabase& db, int macroId, std::uint8_t profileByte, std::uint8_t keyCode,
                                 const KeyCodeOfVirtualKey& keyCodeOf);

// Sends the block's first 138 bytes as 0xF0..0xF5 in the connection's form
// (0 cable, 1 or 2 receiver), each with its reply read, pausing 20 ms after
// each, also after a frame failed. Gives the first failure; without a
// connection nothing is sent.
TaskResult SendMacroBlock(const MacroBlock& block, int connection, const CommandSender& send, const Pause& pause);
