#include "periconf/settings/button_tasks.h"

#include "periconf/catalogue/key_catalogue.h"
#include "periconf/device/hid_device_manager.h"
#include "periconf/storage/config_database.h"

namespace {

std::uint8_t Byte(int value) { return static_cast<std::uint8_t>(value & 0xFF); }

bool SendFunction(const ButtonTarget& target, int key_code, int value) {
  CommandFrame frame;
  if (!BuildCommandFrame(target.connection, command::kAssignButton,
                         {Byte(target.profile), Byte(key_code), Byte(value)}, &frame)) {
    return false;
  }
  target.device.SendCommand(&frame, true);
  return true;
}

}  // namespace

bool SendButtonRow(const ButtonTarget& target, const KeyAssignmentRecord& row) {
  return SendFunction(target, row.key_code, row.macro_value);
}

bool SendSelectedButton(const ButtonTarget& target, int key_code, const std::vector<LayoutKey>& keys) {
  KeyAssignmentRecord row;
  if (target.db.GetMouseKey(target.profile, key_code, &row)) return SendButtonRow(target, row);
  for (const LayoutKey& key : keys) {
    if (key.key_value == key_code) return SendFunction(target, key_code, key.func_value);
  }
  return false;
}

int SendAllButtons(const ButtonTarget& target) {
  std::vector<KeyAssignmentRecord> rows;
  target.db.ListMouseKeys(target.profile, &rows);
  int sent = 0;
  for (const KeyAssignmentRecord& row : rows) sent += SendButtonRow(target, row) ? 1 : 0;
  return sent;
}
