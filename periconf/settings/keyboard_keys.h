// The keyboard page's key assignments: selecting a key on the keyboard
// picture, its right-click menu, remapping it from the key-function picker,
// the custom key dialog's modes, restoring the profile's keys and showing
// them. Every change is stored first; task 6 then sends the profile's keys.
// The picture, the picker and the dialogs are reached through
// KeyboardKeysView, so this runs without a window.
#pragma once
#include <string>
#include <vector>

#include "periconf/catalogue/key_catalogue.h"
#include "periconf/settings/task_posting.h"
#include "periconf/storage/profiles.h"
#include "periconf/storage/records.h"

class ConfigDatabase;

// What the keyboard holds per profile: the key table's entries (every type
// but macros and shortcuts) and the macro slots (macros and shortcuts).
constexpr int kMostTableKeys = 12;
constexpr int kMostSlotKeys = 12;

// Message box texts (title, message) of the refusals and the question.
constexpr int kFnKeyTitleText = 366;
constexpr int kFnKeyMessageText = 365;
constexpr int kTableLimitTitleText = 368;
constexpr int kTableLimitMessageText = 367;
constexpr int kSlotLimitTitleText = 364;
constexpr int kSlotLimitMessageText = 363;
constexpr int kRestoreKeysTitleText = 166;
constexpr int kRestoreKeysMessageText = 165;

// Commands of the key menu.
namespace key_command {
enum : int {
  kRestoreKey = 606,
  kMacro = 608,
  kShortcut = 609,
  kMouseFunction = 610,
};
}  // namespace key_command

struct KeyMenuEntry {
  int text = 0;  // text number
  int command = 0;
};

// A key-function picker item: its three numbers and its shown text.
struct PickedFunction {
  int value = 0;
  int value2 = 0;
  int value3 = 0;
  std::wstring text;
};

// The page's controls as this logic drives them: the keyboard picture
// (KeyboardCtrl), the key-function picker (KeyFuncControl), message boxes
// and the custom key dialog.
class KeyboardKeysView {
 public:
  virtual ~KeyboardKeysView() = default;
  // Picture.
  virtual void CheckKey(int key_code, bool checked) = 0;
  virtual void UncheckAllKeys() = 0;
  // `label` is the tip's second line, `text` its third; both empty clears it.
  virtual void SetKeyTip(int key_code, const std::wstring& label, const std::wstring& text) = 0;
  virtual void ClearAllTips() = 0;
  virtual void ClearKeySelection() = 0;
  virtual void Redraw() = 0;
  // Picker.
  virtual void ClearPickerChecks() = 0;
  virtual void CheckPickerItem(int value, int value2, int value3) = 0;
  // False when no item is selected.
  virtual bool CurrentPickerItem(PickedFunction* item) = 0;
  virtual void SelectFirstPickerItem() = 0;
  // A notice with one button.
  virtual void ShowMessage(int title_text, int message_text) = 0;
  // A question with two buttons; true unless the user declined.
  virtual bool Confirm(int title_text, int message_text) = 0;
  // Runs the custom key dialog (mode 3 macro, 5 mouse function, 7 shortcut)
  // for the key; true when it closed with OK, having stored the key.
  virtual bool RunCustomKeyDialog(int key_code, int profile, int mode) = 0;
};

// The tip of a stored key: its type's label and what it does.
struct KeyTip {
  std::wstring label;
  std::wstring text;
};
KeyTip KeyTipOf(const KeyAssignmentRecord& row, int language_id, const TextLookup& text);

class KeyboardKeysLogic {
 public:
  KeyboardKeysLogic(ConfigDatabase& db, KeyboardKeysView& view, TaskPosting tasks, TextLookup text,
                    int language_id);

  // The key the page works on; 0 when none.
  int selected_key() const { return selected_key_; }

  // A key clicked on the picture. False, with the Fn message shown and the
  // selection removed, for the Fn key.
  bool SelectKey(int profile, int key_code);
  // A key right-clicked: selects it and gives its menu in order, or nothing
  // (the Fn message shown) for the Fn key.
  std::vector<KeyMenuEntry> KeyMenu(int profile, int key_code);
  // A key menu command for the selected key.
  void RunKeyCommand(int profile, int command);
  // The picker's current item becomes the selected key's function.
  void PickKeyFunction(int profile);
  // Stores `record` for the selected key of `profile`, shows it and posts
  // task 6. A record with no values removes the key's row. True when a row
  // is stored.
  bool ApplyKeyAssignment(int profile, KeyAssignmentRecord record);
  // Asks, then removes every key of the profile and posts task 6.
  void RestoreProfileKeys(int profile);
  // The picture's checks and tips become the profile's stored keys.
  // Macro names in the tips follow the interface language.
  void SetLanguage(int language_id) { language_id_ = language_id; }
  void ShowKeyboardKeys(int profile);

 private:
  // Keys of `profile` other than the selected one whose rows go to the
  // table (for_table) or to the slots.
  int CountOtherKeys(int profile, bool for_table);
  void ShowPickerCheck(const KeyAssignmentRecord& row);

  ConfigDatabase& db_;
  KeyboardKeysView& view_;
  TaskPosting tasks_;
  TextLookup text_;
  int language_id_;
  int selected_key_ = 0;
};
