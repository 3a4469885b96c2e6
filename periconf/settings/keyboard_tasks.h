// Worker task 6: a keyboard profile's keys to the keyboard as feature
// reports (report ID 0x07). Macro and shortcut keys travel as 64-byte slots,
// every other assigned key as an entry of a 12-entry key table:
//
//   slot       0, 0, key code, play count, then up to 30 two-byte events
//              (key code, timing byte) as in a macro block, zero after them
//   key table  byte i = key code of entry i, byte 12 + i = low byte of its
//              macro_value (i = 0..11)
//
// Each transfer is framed by a start and an end report; the data between
// them goes in 8-byte groups, a two-byte group header and six data bytes,
// eight groups to a report:
//
//   slots      07 01 23 45 67 | 16 reports of groups 07 88 + 6 slot bytes |
//              07 AB CD EF 00
//   (50 ms)
//   key table  07 76 54 32 10 | one report of groups 07 99 + 6 table bytes |
//              07 FE DC BA 00
//
// Worker thread only.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "periconf/device/command_frame.h"
#include "periconf/settings/command_sender.h"
#include "periconf/storage/records.h"

class ConfigDatabase;

constexpr std::uint8_t kKeyboardReportId = 0x07;
constexpr int kKeyTableEntries = 12;
constexpr std::size_t kKeyTableSize = 48;
constexpr int kSentSlots = 12;
constexpr std::size_t kSlotSize = 64;
constexpr std::size_t kSlotHeaderSize = 4;
// Events a slot holds after its header; a longer macro is cut to fit
// (EventsThatFit of macro_block.h) rather than spill into the next key's
// slot.
constexpr int kMostSlotEvents = static_cast<int>((kSlotSize - kSlotHeaderSize) / 2);
constexpr std::size_t kSentSlotBytes = kSentSlots * kSlotSize;  // 768
constexpr int kSlotsToTablePauseMs = 50;

using KeyTable = std::array<std::uint8_t, kKeyTableSize>;
using SlotArea = std::array<std::uint8_t, kSentSlotBytes>;

// HidDeviceManager::SendFeature or a stand-in.
using FeatureSender = std::function<TaskResult(const CommandFrame& frame)>;

// Where the keys go and whose keys they are.
struct KeyboardKeysTarget {
  ConfigDatabase& db;
  FeatureSender send;
  Pause pause;
  int profile = 0;
};

// Slots of the profile's macro keys (type 3, table order) followed by its
// shortcut keys (type 7); keys beyond the twelfth slot are left out.
SlotArea BuildSlotArea(ConfigDatabase& db, int profile);
// Entries of the profile's keys of every other assigned type, in table
// order; keys beyond the twelfth entry are left out.
KeyTable BuildKeyTable(ConfigDatabase& db, int profile);

// How many of `rows`, stored in this order for one profile (a later row for
// the same layer and key replaces an earlier one), the keyboard never
// receives: rows beyond the twelve slots or the twelve table entries, and
// rows of other function layers.
int KeysNotSent(const std::vector<KeyAssignmentRecord>& rows);

// Task 6: the slots, the pause, then the key table; every report is sent
// even after one failed. Gives the first failure.
TaskResult SendKeyboardKeys(const KeyboardKeysTarget& target);
