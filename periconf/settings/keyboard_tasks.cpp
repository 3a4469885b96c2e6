/*
 * Turns a profile's stored key assignments into two byte images and streams them to the keyboard
 * as feature reports. SendKeyboardKeys drives it: BuildSlotArea and BuildKeyTable each read the
 * assignments from the database, GoesToSlot and GoesToTable split the rows between them, and
 * SendGroups cuts each image into reports between two SendMarker calls. One TaskResult passes
 * through all the sends. KeysNotSent stands apart and counts, from rows alone, the keys that find
 * no place, so it must split and cap them as the builders do.
 */
#include "periconf/settings/keyboard_tasks.h"

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

#include "periconf/catalogue/key_catalogue.h"
#include "periconf/settings/macro_block.h"
#include "periconf/storage/config_database.h"

namespace {

constexpr std::uint8_t kSlotGroup = 0x88;
constexpr std::uint8_t kTableGroup = 0x99;
constexpr std::size_t kGroupData = 6;
constexpr std::size_t kGroupsPerFrame = 8;
constexpr int kMostPlayCount = 255;

struct Marker {
  std::uint8_t bytes[4];
};
constexpr Marker kSlotsStart = {{0x01, 0x23, 0x45, 0x67}};
constexpr Marker kSlotsEnd = {{0xAB, 0xCD, 0xEF, 0x00}};
constexpr Marker kTableStart = {{0x76, 0x54, 0x32, 0x10}};
constexpr Marker kTableEnd = {{0xFE, 0xDC, 0xBA, 0x00}};

std::uint8_t LowByte(int value) { return static_cast<std::uint8_t>(value & 0xFF); }

bool GoesToSlot(int type) { return type == function_type::kMacro || type == function_type::kShortcut; }
// Type 0 goes to neither side, so such a row takes up no slot and no table entry.
bool GoesToTable(int type) { return type != 0 && !GoesToSlot(type); }

// A missing macro still plays once, with nothing to play.
int MacroPlayCount(ConfigDatabase& db, int macro_id) {
  int times = 0;
  if (!db.GetMacroPlayTimes(macro_id, &times)) return 1;
  // Keeps the count within the single byte PutSlot writes: a stored 0 plays once, and 300 becomes
  // 255 where LowByte alone would give 44.
  return std::clamp(times, 1, kMostPlayCount);
}

std::vector<BlockEvent> StoredMacroEvents(ConfigDatabase& db, int macro_id) {
  std::vector<MacroEventRecord> events;
  db.ListMacroEvents(macro_id, &events);
  return MacroBlockEvents(events, VirtualKeyToKeyCode);
}

// `slot` must point at 64 zeroed bytes, because bytes 0 and 1 and whatever follows the last event
// are not written here. Thirty events fill it exactly: the last timing byte lands at 4 + 2 * 29 +
// 1 = 63.
void PutSlot(std::uint8_t* slot, int key_code, int play_count, const std::vector<BlockEvent>& events) {
  slot[2] = LowByte(key_code);
  slot[3] = LowByte(play_count);
  const int count = EventsThatFit(events, kMostSlotEvents);
  for (int i = 0; i < count; ++i) {
    slot[kSlotHeaderSize + 2 * i] = events[i].key_code;
    slot[kSlotHeaderSize + 2 * i + 1] = events[i].timing;
  }
}

void SendMarker(const FeatureSender& send, const Marker& marker, TaskResult* result) {
  CommandFrame frame{};
  frame[0] = kKeyboardReportId;
  std::copy(std::begin(marker.bytes), std::end(marker.bytes), frame.begin() + 1);
  KeepFirstFailure(result, send(frame));
}

// The report ID opens the first group, so a frame is its groups alone.
void SendGroups(const FeatureSender& send, std::uint8_t header, const std::uint8_t* data, std::size_t size,
                TaskResult* result) {
  // 48 data bytes to a report. `size` has to be a multiple of 6, since copy_n takes a whole group
  // even at the end; 768 and 48 both are.
  const std::size_t per_frame = kGroupsPerFrame * kGroupData;
  for (std::size_t start = 0; start < size; start += per_frame) {
    CommandFrame frame{};
    for (std::size_t g = 0; g < kGroupsPerFrame && start + g * kGroupData < size; ++g) {
      std::uint8_t* group = frame.data() + g * (kGroupData + 2);
      group[0] = kKeyboardReportId;
      group[1] = header;
      std::copy_n(data + start + g * kGroupData, kGroupData, group + 2);
    }
    KeepFirstFailure(result, send(frame));
  }
}

}  // namespace

SlotArea BuildSlotArea(ConfigDatabase& db, int profile) {
  SlotArea area{};
  std::vector<KeyAssignmentRecord> rows;
  db.ListKeyAssignments(profile, 0, &rows);
  // Macros take the first slots, shortcuts follow.
  std::stable_partition(rows.begin(), rows.end(),
                        [](const KeyAssignmentRecord& r) { return r.macro_type == function_type::kMacro; });
  int slot = 0;
  for (const KeyAssignmentRecord& row : rows) {
    // Tested before the address is worked out, so a thirteenth slot key cannot write past the
    // area.
    if (!GoesToSlot(row.macro_type) || slot == kSentSlots) continue;
    std::uint8_t* bytes = area.data() + slot * kSlotSize;
    if (row.macro_type == function_type::kMacro) {
      PutSlot(bytes, row.key_code, MacroPlayCount(db, row.macro_value), StoredMacroEvents(db, row.macro_value));
    } else {
      PutSlot(bytes, row.key_code, 1, ShortcutBlockEvents(row.macro_value));
    }
    ++slot;
  }
  return area;
}

KeyTable BuildKeyTable(ConfigDatabase& db, int profile) {
  KeyTable table{};
  std::vector<KeyAssignmentRecord> rows;
  db.ListKeyAssignments(profile, 0, &rows);
  int entry = 0;
  for (const KeyAssignmentRecord& row : rows) {
    if (!GoesToTable(row.macro_type) || entry == kKeyTableEntries) continue;
    table[entry] = LowByte(row.key_code);
    // Entry 3 has its key code in byte 3 and its value in byte 15. Bytes 24 to 47 stay zero.
    table[kKeyTableEntries + entry] = LowByte(row.macro_value);
    ++entry;
  }
  return table;
}

int KeysNotSent(const std::vector<KeyAssignmentRecord>& rows) {
  std::map<std::pair<int, int>, int> type_of;  // (layer, key) -> type
  for (const KeyAssignmentRecord& row : rows) {
    const std::pair<int, int> key{row.fn_layer, row.key_code};
    // Two zero values clear the key, so an earlier assignment of it no longer counts.
    if (row.macro_value == 0 && row.macro_value2 == 0) {
      type_of.erase(key);
    } else {
      type_of[key] = row.macro_type;
    }
  }
  int slots = 0;
  int table = 0;
  int elsewhere = 0;
  for (const auto& [key, type] : type_of) {
    if (key.first != 0) {
      ++elsewhere;
    } else if (GoesToSlot(type)) {
      ++slots;
    } else if (GoesToTable(type)) {
      ++table;
    }
  }
  // With 14 slot keys and 5 table keys on layer 0 and one key on layer 1 this gives 1 + 2 + 0 = 3.
  // The max keeps unused room on one side from offsetting keys lost on the other.
  return elsewhere + std::max(0, slots - kSentSlots) + std::max(0, table - kKeyTableEntries);
}

// KeepFirstFailure notes each report's outcome without ending the sequence, so a transfer with a
// failed report still gets its end marker.
TaskResult SendKeyboardKeys(const KeyboardKeysTarget& target) {
  TaskResult result;
  const SlotArea slots = BuildSlotArea(target.db, target.profile);
  SendMarker(target.send, kSlotsStart, &result);
  SendGroups(target.send, kSlotGroup, slots.data(), slots.size(), &result);
  SendMarker(target.send, kSlotsEnd, &result);
  target.pause(kSlotsToTablePauseMs);
  const KeyTable table = BuildKeyTable(target.db, target.profile);
  SendMarker(target.send, kTableStart, &result);
  SendGroups(target.send, kTableGroup, table.data(), table.size(), &result);
  SendMarker(target.send, kTableEnd, &result);
  return result;
}
