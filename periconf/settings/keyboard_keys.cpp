/*
 * Keeps the selected key, the stored key rows and the page's controls in step. SelectKey records
 * the key that later calls act on; a menu command or picker choice then checks for a free place,
 * stores the key through ApplyKeyAssignment or the custom dialog, updates the picture and posts
 * the keyboard task. Places are counted from the database at each check, so there is no cached
 * count to maintain. Everything here works on layer 0.
 */
#include "periconf/settings/keyboard_keys.h"

#include <utility>

#include "periconf/catalogue/key_catalogue.h"
#include "periconf/product/task_codes.h"
#include "periconf/settings/button_page.h"
#include "periconf/storage/config_database.h"

namespace {

bool GoesToSlot(int type) { return type == function_type::kMacro || type == function_type::kShortcut; }
bool IsPickerType(int type) { return type == function_type::kKey || type == function_type::kPickerKey; }

// 0 means the command has no dialog mode, and RunKeyCommand then does nothing.
int ModeOfCommand(int command) {
  switch (command) {
    case key_command::kMacro:
      return function_type::kMacro;
    case key_command::kShortcut:
      return function_type::kShortcut;
    case key_command::kMouseFunction:
      return function_type::kMouse;
    default:
      return 0;
  }
}

}  // namespace

KeyTip KeyTipOf(const KeyAssignmentRecord& row, int language_id, const TextLookup& text) {
  // A type without a label gives an empty tip, which ShowKeyboardKeys takes as nothing to set.
  const int label = FunctionTypeText(row.macro_type);
  if (!label) return {};
  // The stored description is the default. Mouse functions and slot types replace it with text
  // looked up now; a mouse value that is not in the list keeps the stored description.
  KeyTip tip{text(label), row.macro_desc};
  if (row.macro_type == function_type::kMouse) {
    for (const FunctionChoice& choice : KeyboardMouseFunctions()) {
      if (choice.value == row.macro_value) tip.text = text(choice.label_text);
    }
  } else if (GoesToSlot(row.macro_type)) {
    tip.text = AssignmentText(row, language_id, text);
  }
  return tip;
}

KeyboardKeysLogic::KeyboardKeysLogic(ConfigDatabase& db, KeyboardKeysView& view, TaskPosting tasks, TextLookup text,
                                     int language_id)
    : db_(db), view_(view), tasks_(std::move(tasks)), text_(std::move(text)), language_id_(language_id) {}

bool KeyboardKeysLogic::SelectKey(int profile, int key_code) {
  view_.ClearPickerChecks();
  // Set before the Fn test, so that after a click on Fn the later calls see Fn and refuse it,
  // instead of changing the key selected before.
  selected_key_ = key_code;
  if (key_code == kFnKeyCode) {
    view_.ClearKeySelection();
    view_.ShowMessage(kFnKeyTitleText, kFnKeyMessageText);
    return false;
  }
  KeyAssignmentRecord row;
  // A key without a row is still selected; the picker just stays unchecked.
  if (db_.GetKeyAssignment(profile, 0, key_code, &row)) ShowPickerCheck(row);
  return true;
}

std::vector<KeyMenuEntry> KeyboardKeysLogic::KeyMenu(int profile, int key_code) {
  if (!SelectKey(profile, key_code)) return {};
  return {{201, key_command::kRestoreKey},
          {207, key_command::kMouseFunction},
          {206, key_command::kMacro},
          {209, key_command::kShortcut}};
}

void KeyboardKeysLogic::RunKeyCommand(int profile, int command) {
  if (selected_key_ == 0 || selected_key_ == kFnKeyCode) return;
  if (command == key_command::kRestoreKey) {
    // A default record has no values, so saving it removes the row and ApplyKeyAssignment takes
    // its clearing branch.
    ApplyKeyAssignment(profile, KeyAssignmentRecord());
    return;
  }
  const int mode = ModeOfCommand(command);
  if (!mode) return;
  // Mouse functions go to the key table, macros and shortcuts to the slots.
  const bool for_table = mode == function_type::kMouse;
  // The selected key is not counted. With 12 table keys stored, one of them can still be changed,
  // as the count is 11, while a thirteenth key sees 12 and is refused.
  if (CountOtherKeys(profile, for_table) >= (for_table ? kMostTableKeys : kMostSlotKeys)) {
    if (for_table) {
      view_.ShowMessage(kTableLimitTitleText, kTableLimitMessageText);
    } else {
      view_.ShowMessage(kSlotLimitTitleText, kSlotLimitMessageText);
    }
    return;
  }
  // The dialog has stored the key itself, so the page is rebuilt from the database. When it is
  // cancelled, nothing is redrawn or posted.
  if (!view_.RunCustomKeyDialog(selected_key_, profile, mode)) return;
  ShowKeyboardKeys(profile);
  tasks_.post(task::kKeyboardKeys);
}

void KeyboardKeysLogic::PickKeyFunction(int profile) {
  if (selected_key_ == 0) return;
  if (selected_key_ == kFnKeyCode) {
    view_.ShowMessage(kFnKeyTitleText, kFnKeyMessageText);
    return;
  }
  if (CountOtherKeys(profile, true) >= kMostTableKeys) {
    view_.ShowMessage(kTableLimitTitleText, kTableLimitMessageText);
    return;
  }
  PickedFunction item;
  if (!view_.CurrentPickerItem(&item)) return;
  KeyAssignmentRecord record;
  // The value alone decides the type: items from kFirstPickerFunction upwards become kPickerKey,
  // lower ones kKey.
  record.macro_type = item.value < kFirstPickerFunction ? function_type::kKey : function_type::kPickerKey;
  record.macro_value = item.value;
  record.macro_value2 = item.value2;
  record.macro_value3 = item.value3;
  record.macro_desc = item.text;
  ApplyKeyAssignment(profile, std::move(record));
}

bool KeyboardKeysLogic::ApplyKeyAssignment(int profile, KeyAssignmentRecord record) {
  if (selected_key_ == 0) return false;
  // Profile, key and layer are filled in here, so callers set only the function fields.
  record.profile = profile;
  record.key_code = selected_key_;
  record.fn_layer = 0;
  const bool stored = db_.SaveKeyAssignment(record) > 0;
  if (!stored) {
    view_.SetKeyTip(selected_key_, L"", L"");
    view_.CheckKey(selected_key_, false);
    view_.ClearKeySelection();
    view_.Redraw();
    view_.ClearPickerChecks();
  } else {
    view_.CheckKey(selected_key_, true);
    view_.Redraw();
    const KeyTip tip = KeyTipOf(record, language_id_, text_);
    view_.SetKeyTip(selected_key_, tip.label, tip.text);
    ShowPickerCheck(record);
  }
  // Posted in both branches, because a removed assignment has to reach the keyboard as well.
  tasks_.post(task::kKeyboardKeys);
  return stored;
}

void KeyboardKeysLogic::RestoreProfileKeys(int profile) {
  if (!view_.Confirm(kRestoreKeysTitleText, kRestoreKeysMessageText)) return;
  db_.ClearProfileKeys(profile);
  view_.SelectFirstPickerItem();
  ShowKeyboardKeys(profile);
  tasks_.post(task::kKeyboardKeys);
}

void KeyboardKeysLogic::ShowKeyboardKeys(int profile) {
  // Everything is cleared first, since the loop below only touches keys that have rows. Without
  // this, a key whose row is gone would keep its old check and tip.
  view_.ClearPickerChecks();
  view_.UncheckAllKeys();
  view_.ClearAllTips();
  std::vector<KeyAssignmentRecord> rows;
  db_.ListKeyAssignments(profile, 0, &rows);
  for (const KeyAssignmentRecord& row : rows) {
    view_.CheckKey(row.key_code, true);
    const KeyTip tip = KeyTipOf(row, language_id_, text_);
    if (!tip.label.empty()) view_.SetKeyTip(row.key_code, tip.label, tip.text);
  }
  view_.Redraw();
}

int KeyboardKeysLogic::CountOtherKeys(int profile, bool for_table) {
  std::vector<KeyAssignmentRecord> rows;
  db_.ListKeyAssignments(profile, 0, &rows);
  int count = 0;
  for (const KeyAssignmentRecord& row : rows) {
    // A key that is given another function frees its own place first.
    if (row.key_code == selected_key_ || row.macro_type == 0) continue;
    // Each row belongs to exactly one group: with for_table true the rows that are not macros or
    // shortcuts count, with false only those that are.
    count += GoesToSlot(row.macro_type) == !for_table ? 1 : 0;
  }
  return count;
}

void KeyboardKeysLogic::ShowPickerCheck(const KeyAssignmentRecord& row) {
  if (IsPickerType(row.macro_type)) view_.CheckPickerItem(row.macro_value, row.macro_value2, row.macro_value3);
}
