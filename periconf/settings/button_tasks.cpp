/*
 * Turns stored button assignments into frames or macro blocks for the mouse. SendButtonRow chooses
 * the form by the row's macro type; SendSelectedButton and SendAllButtons read their rows from the
 * database when they run and pass them through it. What goes out is therefore what was stored
 * last, so an assignment has to be stored before its task runs.
 */
#include "periconf/settings/button_tasks.h"

#include "periconf/catalogue/key_catalogue.h"
#include "periconf/settings/macro_block.h"
#include "periconf/settings/task_faults.h"
#include "periconf/storage/config_database.h"

namespace {

// Keeps the low eight bits, so 300 goes out as 44.
std::uint8_t Byte(int value) { return static_cast<std::uint8_t>(value & 0xFF); }

TaskResult SendFunction(const ButtonTarget& target, int key_code, int value) {
  CommandFrame frame;
  // If no frame can be built for this connection, the fault is returned and send is not called.
  if (!BuildCommandFrame(target.connection, command::kAssignButton,
                         {Byte(target.profile), Byte(key_code), Byte(value)}, &frame)) {
    return NoConnectionFault(command::kAssignButton);
  }
  return target.send(&frame, true);
}

MacroBlock ShortcutBlock(int shortcut, std::uint8_t profile_byte, std::uint8_t key_code) {
  return BuildBlock(profile_byte, key_code, 1, ShortcutBlockEvents(shortcut));
}

}  // namespace

TaskResult SendButtonRow(const ButtonTarget& target, const KeyAssignmentRecord& row) {
  const std::uint8_t profile = Byte(target.profile);
  const std::uint8_t key = Byte(row.key_code);
  switch (row.macro_type) {
    case function_type::kMacro:
      return SendMacroBlock(BuildStoredMacroBlock(target.db, row.macro_value, profile, key, VirtualKeyToKeyCode),
                            target.connection, target.send, target.pause);
    case function_type::kShortcut:
      return SendMacroBlock(ShortcutBlock(row.macro_value, profile, key), target.connection, target.send,
                            target.pause);
    default:
      return SendFunction(target, row.key_code, row.macro_value);
  }
}

TaskResult SendSelectedButton(const ButtonTarget& target, int key_code, const std::vector<LayoutKey>& keys) {
  KeyAssignmentRecord row;
  if (target.db.GetMouseKey(target.profile, key_code, &row)) return SendButtonRow(target, row);
  // Reached only without a stored row; the first layout key with this code supplies the function.
  for (const LayoutKey& key : keys) {
    if (key.key_value == key_code) return SendFunction(target, key_code, key.func_value);
  }
  // Neither a row nor a layout key knows the button: nothing is sent, and the fault names it, as
  // in "button 5".
  return StoredValueFault(command::kAssignButton, L"button " + std::to_wstring(key_code));
}

TaskResult SendAllButtons(const ButtonTarget& target, int* rows_sent) {
  std::vector<KeyAssignmentRecord> rows;
  target.db.ListMouseKeys(target.profile, &rows);
  TaskResult result;
  int sent = 0;
  for (const KeyAssignmentRecord& row : rows) {
    TaskResult row_result = SendButtonRow(target, row);
    // Counted before the move below, which may empty row_result.
    sent += row_result.ok() ? 1 : 0;
    KeepFirstFailure(&result, std::move(row_result));
  }
  if (rows_sent) *rows_sent = sent;
  return result;
}
