/*
 * Encodes macros and shortcuts as key code and timing byte pairs, packs them into a block and
 * sends it in frames. MacroBlockEvents and ShortcutBlockEvents produce the pairs, BuildBlock cuts
 * them with EventsThatFit and adds the header, and SendMacroBlock transmits the result.
 * BuildStoredMacroBlock joins the first steps for a macro in the database.
 */
#include "periconf/settings/macro_block.h"

#include <algorithm>
#include <bitset>

#include "periconf/catalogue/key_catalogue.h"
#include "periconf/device/command_frame.h"
#include "periconf/settings/task_faults.h"
#include "periconf/storage/config_database.h"

namespace {

// One step of the delay scale. Each upTo is 31 units, the most a five-bit count holds, and the
// table must stay in rising order for the search to find the finest unit.
struct DelayUnit {
  int upTo;  // largest delay of the unit, in ms
  int unitMs;
  int code;
};
// Delays up to 10 ms are one count of 10 ms.
constexpr DelayUnit kUnits[] = {{310, 10, 0}, {1550, 50, 1}, {3100, 100, 2}, {kMaxEventDelayMs, 1000, 3}};

std::uint8_t LowByte(int value) { return static_cast<std::uint8_t>(value & 0xFF); }

constexpr int kReleaseBit = 0x80;

}  // namespace

// Rounds down to whole units: a 400 ms press is 8 x 50 ms, 0x28, and a 2000 ms release is 20 x 100
// ms, 0x80 | 0x40 | 20 = 0xD4. A negative delay counts as 0.
std::uint8_t TimingByte(bool release, int delayMs) {
  int unit = 0;
  int count = 0;
  if (delayMs >= 0 && delayMs <= 10) {
    count = 1;
  } else if (delayMs > 10) {
    // The cap equals the last upTo, so find_if always finds a unit and its result can be
    // dereferenced.
    const int delay = std::min(delayMs, kMaxEventDelayMs);
    const DelayUnit& u = *std::find_if(std::begin(kUnits), std::end(kUnits),
                                       [delay](const DelayUnit& x) { return delay <= x.upTo; });
    unit = u.code;
    count = delay / u.unitMs;
  }
  const int value = (release ? kReleaseBit : 0) | unit << 5 | count;
  // A zero byte is never sent: it goes as one 10 ms press.
  return value == 0 ? 1 : static_cast<std::uint8_t>(value);
}

int EventsThatFit(const std::vector<BlockEvent>& events, int most) {
  if (static_cast<int>(events.size()) <= most) return static_cast<int>(events.size());
  std::bitset<256> down;
  int fit = 0;
  for (int i = 0; i < most; ++i) {
    // A press sets the key's bit and a release clears it. For A down, A up, B down, C down, C up
    // with `most` 4, only the second event leaves nothing held, so the result is 2.
    down.set(events[i].key_code, (events[i].timing & kReleaseBit) == 0);
    if (down.none()) fit = i + 1;
  }
  return fit;
}

std::vector<BlockEvent> MacroBlockEvents(const std::vector<MacroEventRecord>& events,
                                         const KeyCodeOfVirtualKey& keyCodeOf) {
  std::vector<BlockEvent> out;
  for (const MacroEventRecord& e : events) {
    // A skipped event takes its delay with it; nothing is added to its neighbours.
    if (e.type != kEventKeyDown && e.type != kEventKeyUp) continue;
    out.push_back({LowByte(keyCodeOf(e.value)), TimingByte(e.type == kEventKeyUp, e.delay_time)});
  }
  return out;
}

std::vector<BlockEvent> ShortcutBlockEvents(int shortcut) {
  const ShortcutKeys keys = ShortcutEvents(shortcut);
  std::vector<BlockEvent> events;
  for (int i = 0; i < keys.count; ++i) events.push_back({keys.bytes[2 * i], keys.bytes[2 * i + 1]});
  return events;
}

MacroBlock BuildBlock(std::uint8_t profileByte, std::uint8_t keyCode, std::uint8_t playCount,
                      const std::vector<BlockEvent>& events) {
  MacroBlock block{};
  // The same count limits the loop and fills byte 3, so the header never announces events that
  // were cut. At 67 events the last timing byte is 137, the end of the sent part.
  const int count = EventsThatFit(events, kMacroBlockMaxEvents);
  block[0] = profileByte;
  block[1] = keyCode;
  block[2] = playCount;
  block[3] = static_cast<std::uint8_t>(count);
  for (int i = 0; i < count; ++i) {
    block[4 + 2 * i] = events[i].key_code;
    block[5 + 2 * i] = events[i].timing;
  }
  return block;
}

MacroBlock BuildStoredMacroBlock(ConfigDatabase& db, int macroId, std::uint8_t profileByte, std::uint8_t keyCode,
                                 const KeyCodeOfVirtualKey& keyCodeOf) {
  MacroRecord macro;
  if (!db.GetMacro(macroId, &macro)) return BuildBlock(profileByte, keyCode, 0, {});
  std::vector<MacroEventRecord> events;
  db.ListMacroEvents(macroId, &events);
  return BuildBlock(profileByte | LowByte(macro.loop_type), keyCode, LowByte(macro.play_times),
                    MacroBlockEvents(events, keyCodeOf));
}

TaskResult SendMacroBlock(const MacroBlock& block, int connection, const CommandSender& send, const Pause& pause) {
  // Settled before the first frame, so a missing connection costs no pauses.
  if (ParameterOffset(connection) < 0) return NoConnectionFault(command::kMacroFirst);
  TaskResult result;
  for (int k = 0; k < kMacroBlockFrames; ++k) {
    CommandFrame frame;
    // Frame k carries bytes 23k to 23k + 22; the last one, k = 5, carries 115 to 137.
    BuildCommandFrame(connection, static_cast<std::uint8_t>(command::kMacroFirst + k),
                      block.data() + k * kMacroBlockFrameBytes, kMacroBlockFrameBytes, &frame);
    KeepFirstFailure(&result, send(&frame, true));
    pause(kMacroBlockPauseMs);
  }
  return result;
}
