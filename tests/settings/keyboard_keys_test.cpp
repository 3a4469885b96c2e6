// The keyboard page's key handlers and the custom key dialog's choices
// against a real database file, with the picture and the picker stood in
// for by a view that records what it was told.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "periconf/catalogue/key_catalogue.h"
#include "periconf/product/language_ids.h"
#include "periconf/product/task_codes.h"
#include "periconf/settings/custom_key.h"
#include "periconf/settings/keyboard_keys.h"
#include "periconf/settings/macro_block.h"
#include "tests/storage/storage_fixture.h"

namespace storagetest {
namespace {

constexpr int kProfile = 1;
// Stands in for the language texts. A number comes back as its own name, 205 as "t205", so the
// expectations can tell which text was asked for without depending on any wording.
std::wstring Text(int number) { return L"t" + std::to_wstring(number); }

// Keeps the latest state for checks, tips and the picker, but a growing list for messages and
// dialogs, where number and order matter.
class RecordingView : public KeyboardKeysView {
 public:
  void CheckKey(int key_code, bool checked) override { checks[key_code] = checked; }
  void UncheckAllKeys() override {
    checks.clear();
    selection_cleared = true;
  }
  // Label and text are joined by a bar, so a tip set to two empty strings reads "|" and can be
  // told from a key that has no tip at all.
  void SetKeyTip(int key_code, const std::wstring& label, const std::wstring& text) override {
    tips[key_code] = label + L"|" + text;
  }
  void ClearAllTips() override { tips.clear(); }
  void ClearKeySelection() override { selection_cleared = true; }
  void Redraw() override {}
  void ClearPickerChecks() override { picker_check = {0, 0, 0}; }
  void CheckPickerItem(int value, int value2, int value3) override { picker_check = {value, value2, value3}; }
  bool CurrentPickerItem(PickedFunction* item) override {
    *item = picker_item;
    // A value of 0 means that nothing is chosen in the picker, which is the state a new view
    // starts in.
    return picker_item.value != 0;
  }
  void SelectFirstPickerItem() override { picker_reset = true; }
  void ShowMessage(int title_text, int message_text) override { messages.push_back({title_text, message_text}); }
  // The question goes into the same list as plain messages, so a test can check that it was asked.
  // The answer is whatever the test has put into confirm.
  bool Confirm(int title_text, int message_text) override {
    messages.push_back({title_text, message_text});
    return confirm;
  }
  bool RunCustomKeyDialog(int key_code, int profile, int mode) override {
    dialogs.push_back({key_code, profile, mode});
    // With no function set, the dialog counts as cancelled. The test on dialog_ok also keeps an
    // empty std::function from being called, which would throw.
    return dialog_ok && dialog_ok(key_code, profile, mode);
  }

  bool Checked(int key_code) const {
    // Uses find because the method is const and must not add entries. A key the view was never
    // told about counts as unchecked.
    const auto found = checks.find(key_code);
    return found != checks.end() && found->second;
  }

  std::map<int, bool> checks;
  std::map<int, std::wstring> tips;
  bool selection_cleared = false;
  std::tuple<int, int, int> picker_check{0, 0, 0};
  PickedFunction picker_item;
  bool picker_reset = false;
  std::vector<std::pair<int, int>> messages;
  bool confirm = true;
  std::vector<std::tuple<int, int, int>> dialogs;
  std::function<bool(int, int, int)> dialog_ok;
};

KeyAssignmentRecord Key(int key_code, int type, int value, const std::wstring& desc = L"d") {
  return KeyRow(kProfile, key_code, type, value, desc);
}

class KeyboardKeysTest : public DatabaseTest {
 protected:
  // Returns 0 when the key has no row, which the tests read as the key having its default
  // function.
  int StoredType(int key_code) {
    KeyAssignmentRecord row;
    return db.GetKeyAssignment(kProfile, 0, key_code, &row) ? row.macro_type : 0;
  }

  RecordingView view;
  std::vector<int> posted;
  // The second hook reports an empty queue at each call, so no post is held back on account of one
  // still waiting, and posted can be compared with the number of changes.
  KeyboardKeysLogic logic{db, view, {[this](int code) { posted.push_back(code); }, [] { return true; }}, Text,
                          language::kEnglish};
};

TEST_F(KeyboardKeysTest, TheFnKeyTakesNoFunction) {
  EXPECT_FALSE(logic.SelectKey(kProfile, kFnKeyCode));
  EXPECT_TRUE(view.selection_cleared);
  EXPECT_TRUE(logic.KeyMenu(kProfile, kFnKeyCode).empty());
  // The item itself is a valid choice, so only the Fn key can be the reason for the refusal.
  view.picker_item = {4, 0, 0, L"A"};
  logic.PickKeyFunction(kProfile);
  // Three copies of one pair: selecting, opening the menu and picking each show the same message
  // once.
  const std::vector<std::pair<int, int>> fn(3, {kFnKeyTitleText, kFnKeyMessageText});
  EXPECT_EQ(view.messages, fn);
  EXPECT_EQ(StoredType(kFnKeyCode), 0);
  EXPECT_TRUE(posted.empty());
}

TEST_F(KeyboardKeysTest, PickingStoresKeysAndFunctionsAndShowsThem) {
  logic.SelectKey(kProfile, 4);
  view.picker_item = {5, 0, 0, L"B"};
  logic.PickKeyFunction(kProfile);
  logic.SelectKey(kProfile, 5);
  // This item carries a second and a third value and is stored as kPickerKey, while the plain item
  // above with zeros there is stored as kKey. All three values must come back to the picker.
  view.picker_item = {520, 3, 1, L"Mute"};
  logic.PickKeyFunction(kProfile);
  EXPECT_EQ(StoredType(4), function_type::kKey);
  EXPECT_EQ(StoredType(5), function_type::kPickerKey);
  EXPECT_TRUE(view.Checked(4) && view.Checked(5));
  EXPECT_EQ(view.tips[5], L"t205|Mute");
  EXPECT_EQ(view.picker_check, std::make_tuple(520, 3, 1));
  // The round brackets make two copies of the task code, one post for each pick.
  EXPECT_EQ(posted, std::vector<int>(2, task::kKeyboardKeys));

  // Selecting a remapped key checks its picker item; others clear it.
  logic.SelectKey(kProfile, 4);
  EXPECT_EQ(view.picker_check, std::make_tuple(5, 0, 0));
  // Key 6 has no stored function, so selecting it has to take away the check that key 4 left in
  // the picker.
  logic.SelectKey(kProfile, 6);
  EXPECT_EQ(view.picker_check, std::make_tuple(0, 0, 0));

  // The menu's first command gives the key its default back.
  ASSERT_EQ(logic.KeyMenu(kProfile, 4).size(), 4u);
  EXPECT_EQ(logic.KeyMenu(kProfile, 4)[0].command, key_command::kRestoreKey);
  // The command takes no key code. Key 6 was selected last, so it is the KeyMenu call for key 4
  // that makes 4 the key to restore.
  logic.RunKeyCommand(kProfile, key_command::kRestoreKey);
  EXPECT_EQ(StoredType(4), 0);
  EXPECT_FALSE(view.Checked(4));
  // The tip is overwritten with empty texts and not removed, hence the lone bar.
  EXPECT_EQ(view.tips[4], L"|");
  EXPECT_EQ(posted.size(), 3u);
}

TEST_F(KeyboardKeysTest, LimitsCountWhatGoesToTheTableAndToTheSlots) {
  // Twelve table keys, one of them a mouse function; twelve slot keys.
  for (int i = 0; i < 11; ++i) db.SaveKeyAssignment(Key(4 + i, function_type::kKey, 30 + i));
  // Keys 4 to 14 are eleven, and this one makes the twelve that fill the table. The next line
  // fills the slots with keys 40 to 51.
  db.SaveKeyAssignment(Key(15, function_type::kMouse, 1));
  for (int i = 0; i < 12; ++i) db.SaveKeyAssignment(Key(40 + i, function_type::kShortcut, 1 + i));
  // Accepts without storing anything, so an opened dialog does not change the counts for the cases
  // that follow.
  view.dialog_ok = [](int, int, int) { return true; };
  view.picker_item = {60, 0, 0, L"F3"};
  const std::pair<int, int> table{kTableLimitTitleText, kTableLimitMessageText};
  const std::pair<int, int> slots{kSlotLimitTitleText, kSlotLimitMessageText};
  struct Case {
    int key_code;
    int command;  // 0: pick from the picker
    std::vector<std::pair<int, int>> messages;
    size_t dialogs;
  };
  // What counts is whether a key already holds a place of the wanted kind. Key 4 may change its
  // function in a full table and key 40 its macro in full slots, but key 15 holds a table place
  // and is refused when it asks for a slot.
  const Case cases[] = {
      {30, 0, {table}, 0},                          // a thirteenth table key
      {30, key_command::kMouseFunction, {table}, 0},
      {30, key_command::kMacro, {slots}, 0},
      {30, key_command::kShortcut, {slots}, 0},
      {4, 0, {}, 0},                                // a table key changes its function
      {40, key_command::kMacro, {}, 1},             // a slot key gets another macro
      {15, key_command::kShortcut, {slots}, 0},
  };
  for (const Case& c : cases) {
    // Puts key and command into one number for the failure message, so key 30 with command 0 shows
    // as 30000.
    SCOPED_TRACE(c.key_code * 1000 + c.command);
    // The lists grow with each call, so they are emptied to let each case count only its own
    // messages and dialogs.
    view.messages.clear();
    view.dialogs.clear();
    logic.SelectKey(kProfile, c.key_code);
    if (c.command) {
      logic.RunKeyCommand(kProfile, c.command);
    } else {
      logic.PickKeyFunction(kProfile);
    }
    EXPECT_EQ(view.messages, c.messages);
    EXPECT_EQ(view.dialogs.size(), c.dialogs);
  }
  // Key 30 was refused each time, and a refusal must leave no row behind.
  EXPECT_EQ(StoredType(30), 0);
  // Mouse functions are table keys: full slots do not stop them.
  db.SaveKeyAssignment(Key(14, function_type::kKey, 0));
  view.messages.clear();
  view.dialogs.clear();
  logic.SelectKey(kProfile, 30);
  // Key 14 now has the value 0 and no longer counts, which leaves eleven table keys and room for
  // key 30.
  logic.RunKeyCommand(kProfile, key_command::kMouseFunction);
  EXPECT_TRUE(view.messages.empty());
  EXPECT_EQ(view.dialogs.size(), 1u);
  KeyAssignmentRecord row;
  ASSERT_TRUE(db.GetKeyAssignment(kProfile, 0, 4, &row));
  // The case that picked for key 4 with a full table did store: its first value, 30, gave way to
  // 60.
  EXPECT_EQ(row.macro_value, 60);
}

TEST_F(KeyboardKeysTest, TheCustomKeyDialogStoresAndTheKeysAreShownAgain) {
  const int macro = db.AddMacro(L"宏 1");
  // Puts the real dialog logic behind the view and saves at once, so the first entry of the list,
  // the only macro here, is what gets stored.
  view.dialog_ok = [&](int key_code, int profile, int mode) {
    CustomKeyChoice choice(db, key_code, profile, mode, Text, language::kEnglish);
    return choice.Save();
  };
  logic.SelectKey(kProfile, 9);
  logic.RunKeyCommand(kProfile, key_command::kMacro);
  const std::vector<std::tuple<int, int, int>> opened = {{9, kProfile, function_type::kMacro}};
  EXPECT_EQ(view.dialogs, opened);
  // The macro was stored with the Chinese word, and under English that word is replaced by text
  // 331 while the number stays.
  EXPECT_EQ(view.tips[9], L"t206|t331 1");
  EXPECT_EQ(posted, std::vector<int>{task::kKeyboardKeys});

  view.dialog_ok = nullptr;  // cancelled
  logic.SelectKey(kProfile, 10);
  logic.RunKeyCommand(kProfile, key_command::kShortcut);
  // The cancelled dialog posts nothing, so the count stays at the one from key 9.
  EXPECT_EQ(posted.size(), 1u);
  KeyAssignmentRecord row;
  ASSERT_TRUE(db.GetKeyAssignment(kProfile, 0, 9, &row));
  EXPECT_EQ(row.macro_value, macro);
}

TEST_F(KeyboardKeysTest, ShownKeysCarryTheTipOfTheirType) {
  db.SaveKeyAssignment(Key(4, function_type::kMacro, 1, L"宏 2"));
  db.SaveKeyAssignment(Key(5, function_type::kMouse, 2));
  db.SaveKeyAssignment(Key(6, function_type::kShortcut, 3));
  db.SaveKeyAssignment(Key(7, function_type::kMedia, 238, L"Play"));
  db.SaveKeyAssignment(Key(8, function_type::kWebPage, 1, L"example.org"));
  db.SaveKeyAssignment(Key(9, function_type::kSwitchProfile, 1));
  db.SaveKeyAssignment(Key(10, function_type::kDisabled, 1, L"off"));
  db.SaveKeyAssignment(KeyRow(2, 11, function_type::kKey, 4));
  // Key 30 has no row in the profile. Its leftover tip and check must go, which shows that the
  // view is cleared before the keys are shown.
  view.tips[30] = L"stale";
  view.checks[30] = true;

  logic.ShowKeyboardKeys(kProfile);
  // Mouse functions and shortcuts are named from the language texts, shortcut 3 as 700 + 3, while
  // media, web page and disabled keys show their stored description. Key 9, which switches
  // profiles, gets no tip, and the key of profile 2 does not appear.
  const std::map<int, std::wstring> tips = {{4, L"t206|t331 2"}, {5, L"t207|t222"},        {6, L"t209|t703"},
                                            {7, L"t208|Play"},   {8, L"t211|example.org"}, {10, L"t202|off"}};
  EXPECT_EQ(view.tips, tips);
  // The range includes key 9: it is checked like the others even though it has no tip.
  for (int key = 4; key <= 10; ++key) EXPECT_TRUE(view.Checked(key)) << key;
  EXPECT_FALSE(view.Checked(11));
  EXPECT_FALSE(view.Checked(30));

  // A language change shows the macro under the new language's word.
  db.SaveKeyAssignment(Key(12, function_type::kMacro, 1, L"Macro 3"));
  logic.SetLanguage(language::kChinese);
  logic.ShowKeyboardKeys(kProfile);
  // The name in the current language stays as it was stored, and now it is the English "Macro 3"
  // that gets the word from text 331.
  EXPECT_EQ(view.tips[4], L"t206|\x5B8F 2");
  EXPECT_EQ(view.tips[12], L"t206|t331 3");
}

TEST_F(KeyboardKeysTest, RestoringAsksFirst) {
  db.SaveKeyAssignment(Key(4, function_type::kKey, 5));
  view.confirm = false;
  logic.RestoreProfileKeys(kProfile);
  // A refused question must leave the row, and no task may be posted.
  EXPECT_EQ(StoredType(4), function_type::kKey);
  EXPECT_TRUE(posted.empty());
  view.confirm = true;
  logic.RestoreProfileKeys(kProfile);
  EXPECT_EQ(StoredType(4), 0);
  EXPECT_TRUE(view.picker_reset);
  EXPECT_TRUE(view.checks.empty());
  // The question itself is the last entry, since the view records what it asks along with its
  // messages.
  EXPECT_EQ(view.messages.back(), std::make_pair(kRestoreKeysTitleText, kRestoreKeysMessageText));
  EXPECT_EQ(posted, std::vector<int>{task::kKeyboardKeys});
}

TEST_F(KeyboardKeysTest, CustomKeyChoicesPerMode) {
  const int short_macro = db.AddMacro(L"Macro 1");
  const int long_macro = db.AddMacro(L"Long");
  std::vector<MacroEventRecord> events;
  for (int i = 0; i < 31; ++i) events.push_back({0, long_macro, kEventKeyUp, i, L"A", 'A', 0});
  events.push_back({0, long_macro, 7, 31, L"", 0, 0});  // not played, not counted
  db.AddMacroEvents(events);
  // Drops the 31st played event and the one of type 7. The short macro thus gets exactly 30
  // events, the most that go without a warning, and the long one keeps 31.
  events.resize(30);
  for (MacroEventRecord& e : events) e.macro_id = short_macro;
  db.AddMacroEvents(events);

  CustomKeyChoice macros(db, 20, kProfile, function_type::kMacro, Text, language::kChinese);
  EXPECT_EQ(macros.title_text(), 206);
  ASSERT_EQ(macros.values().size(), 2u);
  EXPECT_EQ(macros.values()[0].text, L"t331 1");
  // Nothing has been selected yet, so this is the first entry, the short macro.
  EXPECT_EQ(macros.WarningText(), 0);
  // Takes a position in the list, not a macro id. What Save stores is the id behind that position.
  macros.SelectValue(1);
  EXPECT_EQ(macros.WarningText(), kLongMacroText);
  ASSERT_TRUE(macros.Save());
  KeyAssignmentRecord row;
  ASSERT_TRUE(db.GetKeyAssignment(kProfile, 0, 20, &row));
  EXPECT_EQ(row.macro_type, function_type::kMacro);
  EXPECT_EQ(row.macro_value, long_macro);
  EXPECT_EQ(row.macro_desc, L"Long");

  CustomKeyChoice mouse(db, 20, kProfile, function_type::kMouse, Text, language::kEnglish);
  std::vector<std::pair<std::wstring, int>> shown;
  for (const ChoiceItem& item : mouse.values()) shown.push_back({item.text, item.data});
  // The values skip from 3 to 7, so position and value differ and each text has to be checked
  // together with its value.
  EXPECT_EQ(shown, (std::vector<std::pair<std::wstring, int>>{
                       {L"t220", 1}, {L"t222", 2}, {L"t223", 3}, {L"t227", 7}, {L"t228", 8}}));
  EXPECT_EQ(mouse.type().data, function_type::kMouse);
  EXPECT_EQ(mouse.title_text(), 207);

  CustomKeyChoice shortcuts(db, 20, kProfile, function_type::kShortcut, Text, language::kEnglish);
  ASSERT_EQ(shortcuts.values().size(), 15u);
  EXPECT_EQ(shortcuts.values()[14].text, L"t715");
  // Position 2 is the third shortcut and is stored as 3, just as position 14 shows text 715.
  shortcuts.SelectValue(2);
  ASSERT_TRUE(shortcuts.Save());
  ASSERT_TRUE(db.GetKeyAssignment(kProfile, 0, 20, &row));
  EXPECT_EQ(row.macro_type, function_type::kShortcut);
  EXPECT_EQ(row.macro_value, 3);

  // With nothing to choose, OK keeps what the key had.
  db.DeleteMacro(short_macro);
  db.DeleteMacro(long_macro);
  CustomKeyChoice empty(db, 20, kProfile, function_type::kMacro, Text, language::kEnglish);
  // Save reports false on an empty list and writes nothing, so the shortcut saved before is still
  // there.
  EXPECT_FALSE(empty.Save());
  EXPECT_TRUE(db.GetKeyAssignment(kProfile, 0, 20, &row));
}

}  // namespace
}  // namespace storagetest
