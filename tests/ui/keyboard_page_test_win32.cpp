// The keyboard keys page in the real window with the simulated keyboard:
// keys remapped from the picker reach the keyboard's key table, macro and
// shortcut keys its slots;
// the limits refuse with their messages; restoring empties the keyboard; a
// profile file becomes a new profile; custom key actions asked for by
// another process run only for the shown profile's keys.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "lumo/device_controls/dlist_box.h"
#include "lumo/device_controls/key_func_control.h"
#include "lumo/device_controls/keyboard_ctrl.h"
#include "periconf/app/device_worker.h"
#include "periconf/product/task_codes.h"
#include "periconf/settings/custom_key_action.h"
#include "periconf/storage/config_database.h"
#include "periconf/ui/dialogs/custom_key_dlg.h"
#include "periconf/ui/dialogs/ui_message_box.h"
#include "periconf/ui/window_ids.h"
#include "tests/support/file_dialog_answer_win32.h"
#include "tests/support/modal_script_win32.h"
#include "tests/support/real_input_win32.h"
#include "tests/support/test_paths.h"
#include "tests/ui/main_window_fixture_win32.h"
#include "tools/mouse-sim/sim_catalogue.h"

namespace {

const bool kCatalogueChosen = (MainWindow::UseCatalogue(SimulatedKeyboardCatalogue()), true);

constexpr int kProfileList = 5102;
constexpr int kImport = 5105;
constexpr int kKeyboard = 5106;
constexpr int kPicker = 5108;
constexpr int kRestoreKeys = 5110;
constexpr int kRenameProfile = 5111;
constexpr int kKeyA = 4, kKeyB = 5, kKeyC = 6, kKeyQ = 20, kKeyW = 26, kKeyE = 8, kFn = 175;

std::string Zeros(int bytes) { return std::string(2 * bytes, '0'); }

class KeyboardPageTest : public MainWindowTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(kCatalogueChosen);
    LinkKeyboard();
    if (HasFatalFailure()) return;
    // Every test starts on profile 1 with no keys and no extra profiles.
    ConfigDatabase& db = configDatabase();
    std::vector<ProfileRecord> profiles;
    db.ListProfiles(&profiles);
    for (const ProfileRecord& p : profiles) {
      db.ClearProfileKeys(p.profile);
      if (p.profile > 3) db.DeleteProfile(p.profile);
    }
    db.SetActiveProfile(1);
    w.dialog().PostTask(task::kReloadPages);
    ASSERT_TRUE(w.PumpUntilIdle());
    ASSERT_TRUE(w.Shown(kKeyboard));
  }

  KeyboardCtrl* Keyboard() { return dynamic_cast<KeyboardCtrl*>(w.Control(kKeyboard)); }
  KeyFuncControl* Picker() { return dynamic_cast<KeyFuncControl*>(w.Control(kPicker)); }
  POINT KeyPoint(int code) {
    const POINT point = w.KeyPoint(kKeyboard, code);
    EXPECT_NE(point.x, 0) << "no key " << code;
    return point;
  }
  void ClickKey(int code) { w.Click(KeyPoint(code)); }
  // Right-clicks the key and picks menu entry `entry` (0 restore, 1 mouse
  // function, 2 macro, 3 shortcut); the custom key dialog that follows is
  // closed with OK.
  void KeyMenuWithDialog(int code, int entry) {
    ModalScript script;
    script.Then([entry] {
          HWND menu = FindWindowW(L"MenuWnd", nullptr);
          ASSERT_NE(menu, nullptr);
          ClickAt(menu, CPoint(60, 6 + entry * 35 + 17));
        })
        .WaitFor(L"CustomKeyDlg")
        .Then([] { ClickControl(*FindDialog(L"CustomKeyDlg"), CustomKeyDlg::kOk); });
    script.Run([&] {
      realinput::MoveTo(w.hwnd(), KeyPoint(code));
      realinput::PressRight();
      realinput::ReleaseRight();
      w.PumpUntil([&] { return script.Finished(); }, 15000);
    });
    ASSERT_TRUE(w.PumpUntilIdle());
  }
  // Clicks the picker item with these numbers, scrolled into view first.
  void Pick(int value) {
    KeyFuncControl* picker = Picker();
    const auto layout = w.dialog().worker()->Layout();
    int index = -1;
    for (size_t i = 0; i < layout->key_functions.size(); ++i) {
      if (layout->key_functions[i].value == value) index = static_cast<int>(i);
    }
    ASSERT_GE(index, 0) << value;
    picker->SetFirstRow(index / picker->GetColumnCount());
    const CRect cell = picker->GetItemRect(index);
    w.Click(POINT{(cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2});
    ASSERT_TRUE(w.PumpUntilIdle());
  }
  KeyAssignmentRecord Row(int code, int profile = 1) {
    KeyAssignmentRecord row;
    configDatabase().GetKeyAssignment(profile, 0, code, &row);
    return row;
  }
  int RowCount(int profile = 1) {
    std::vector<KeyAssignmentRecord> rows;
    return configDatabase().ListKeyAssignments(profile, 0, &rows);
  }
  std::string Table() { return w.Memory()["keyboard.table"]; }
  std::string Slots() { return w.Memory()["keyboard.slots"]; }
  int CurrentProfile() { return w.dialog().worker()->selection().current_profile; }
};

// The key menu and the custom key dialog: key A a mouse function, key Q a
// macro, key W a shortcut. With key B remapped to "1", the key table begins
// 07 99 04 05 00 00 00 00 07 99 00 00 00 00 00 00 07 99 01 1E.
TEST_F(KeyboardPageTest, TheKeyMenuGivesMouseFunctionsMacrosAndShortcuts) {
  MacroRecord macro;
  macro.name = L"Burst";
  const int id = configDatabase().AddMacroWithEvents(macro, {{0, 0, 1, 0, L"A", 4, 10}, {0, 0, 2, 1, L"A", 4, 10}});
  ASSERT_GT(id, 0);
  KeyMenuWithDialog(kKeyA, 1);
  EXPECT_EQ(Row(kKeyA).macro_type, 5);
  EXPECT_EQ(Row(kKeyA).macro_value, 1);
  ClickKey(kKeyB);
  Pick(30);
  EXPECT_EQ(Table(), "0405" + Zeros(10) + "011E" + Zeros(34));
  const std::vector<mousesim::FrameLogEntry> frames = w.Frames();
  // The table frame comes just before the table's end marker; a status
  // query may have followed.
  const auto end = std::find_if(frames.rbegin(), frames.rend(), [](const mousesim::FrameLogEntry& f) {
    return f.bytes.size() > 4 && f.bytes[1] == 0xFE && f.bytes[2] == 0xDC && f.bytes[3] == 0xBA;
  });
  ASSERT_TRUE(end != frames.rend() && end + 1 != frames.rend());
  const std::vector<uint8_t> table_frame((end + 1)->bytes.begin(), (end + 1)->bytes.begin() + 20);
  EXPECT_EQ(table_frame, (std::vector<uint8_t>{0x07, 0x99, 0x04, 0x05, 0, 0, 0, 0, 0x07, 0x99, 0, 0, 0, 0, 0, 0,
                                               0x07, 0x99, 0x01, 0x1E}));

  KeyMenuWithDialog(kKeyQ, 2);
  std::vector<MacroRecord> macros;
  configDatabase().ListMacros(&macros);
  EXPECT_EQ(Row(kKeyQ).macro_type, 3);
  EXPECT_EQ(Row(kKeyQ).macro_value, macros.front().macro_id) << "the dialog offers the first macro first";
  KeyMenuWithDialog(kKeyW, 3);
  EXPECT_EQ(Row(kKeyW).macro_type, 7);
  EXPECT_EQ(Row(kKeyW).macro_value, 1);
  EXPECT_EQ(Slots().substr(0, 8), "00001401");
  EXPECT_EQ(Slots().substr(128, 8), "00001A01");
}

// Key A holds mouse function 1 (stored), key B gets the picker's key "1"
// (30), key C the function numbered 520: the keyboard's key table follows.
TEST_F(KeyboardPageTest, PickerRemapsFillTheKeyTable) {
  configDatabase().SaveKeyAssignment({0, 1, 0, kKeyA, 0, L"", 5, 1, 0, 0, L"Left button"});
  w.dialog().PostTask(task::kReloadPages);
  ASSERT_TRUE(w.PumpUntilIdle());
  ClickKey(kKeyB);
  Pick(30);
  EXPECT_EQ(Row(kKeyB).macro_type, 2);
  EXPECT_EQ(Row(kKeyB).macro_value, 30);
  // Entry i: the key at byte i, the low byte of its value at byte 12 + i.
  EXPECT_EQ(Table(), "0405" + Zeros(10) + "011E" + Zeros(34));

  ClickKey(kKeyC);
  Pick(520);
  EXPECT_EQ(Row(kKeyC).macro_type, 12);
  EXPECT_EQ(Row(kKeyC).macro_value, 520);
  EXPECT_EQ(Table(), "040506" + Zeros(9) + "011E08" + Zeros(33));
  for (const KEY_INFO& key : Keyboard()->GetKeyItems()) {
    const int code = static_cast<int>(key.key_value);
    EXPECT_EQ(key.checked != 0, code == kKeyA || code == kKeyB || code == kKeyC) << code;
  }
  SaveShot(w.hwnd(), L"keyboard_page_keys.png");
}

TEST_F(KeyboardPageTest, LimitsRefuseWithTheirMessagesAndStoreNothing) {
  ConfigDatabase& db = configDatabase();
  auto closes_message = [&](const std::function<void()>& act) {
    ModalScript script;
    script.WaitFor(L"MessageBox").Then([] { ClickControl(*FindDialog(L"MessageBox"), CUIMessageBox::kFirstButton); });
    script.Run(act);
    return script.Finished();
  };
  EXPECT_TRUE(closes_message([&] { ClickKey(kFn); })) << "the Fn key";
  EXPECT_EQ(RowCount(), 0);

  // Eleven remapped keys and a mouse-function key fill the key table.
  for (int code = 30; code < 41; ++code) db.SaveKeyAssignment({0, 1, 0, code, 0, L"", 2, 4, 0, 0, L"A"});
  db.SaveKeyAssignment({0, 1, 0, 41, 0, L"", 5, 1, 0, 0, L"Left button"});
  w.dialog().PostTask(task::kReloadPages);
  ASSERT_TRUE(w.PumpUntilIdle());
  ClickKey(kKeyA);
  EXPECT_TRUE(closes_message([&] { Pick(5); })) << "a thirteenth table key";
  EXPECT_EQ(Row(kKeyA).macro_type, 0);
  EXPECT_EQ(RowCount(), 12);
}

// A macro key and a shortcut key reach the slots with the next transfer;
// restoring all keys empties the keyboard.
TEST_F(KeyboardPageTest, MacroAndShortcutKeysReachTheSlotsAndRestoringEmptiesThem) {
  MacroRecord macro;
  macro.name = L"Burst";
  macro.play_times = 2;
  const int id = configDatabase().AddMacroWithEvents(macro, {{0, 0, 1, 0, L"A", 4, 10}, {0, 0, 2, 1, L"A", 4, 10}});
  ASSERT_GT(id, 0);
  configDatabase().SaveKeyAssignment({0, 1, 0, kKeyQ, 0, L"", 3, id, 0, 0, L"Burst"});
  configDatabase().SaveKeyAssignment({0, 1, 0, kKeyW, 0, L"", 7, 1, 0, 0, L"Select all"});
  w.dialog().PostTask(task::kReloadPages);
  ASSERT_TRUE(w.PumpUntilIdle());
  ClickKey(kKeyB);
  Pick(30);

  const std::string slots = Slots();
  ASSERT_EQ(slots.size(), 2u * 768);
  // Slot: 0, 0, key code, play count, then the events.
  EXPECT_EQ(slots.substr(0, 8), "00001402");
  EXPECT_NE(slots.substr(8, 8), Zeros(4)) << "the macro's events";
  EXPECT_EQ(slots.substr(128, 8), "00001A01");
  EXPECT_NE(slots.substr(136, 16), Zeros(8)) << "the shortcut's events";
  EXPECT_EQ(Table(), "05" + Zeros(11) + "1E" + Zeros(35));

  ModalScript confirm;
  confirm.WaitFor(L"MessageBox").Then([] { ClickControl(*FindDialog(L"MessageBox"), CUIMessageBox::kFirstButton); });
  confirm.Run([&] { w.ClickControl(kRestoreKeys); });
  ASSERT_TRUE(confirm.Finished());
  ASSERT_TRUE(w.PumpUntilIdle());
  EXPECT_EQ(RowCount(), 0);
  EXPECT_EQ(Slots(), Zeros(768));
  EXPECT_EQ(Table(), Zeros(48));
}

TEST_F(KeyboardPageTest, AProfileFileBecomesANewProfileWithItsOwnMacros) {
  const std::wstring path = std::filesystem::path(testpaths::TempFolder("keyboard-import")).wstring() + L"\\keys.xml";
  std::ofstream(std::filesystem::path(path), std::ios::binary)
      << "<?xml version=\"1.0\"?><profile><profileinfo name=\"Raid\"/>"
         "<keyitems><item profile=\"1\" fn_layer=\"0\" key_code=\"20\" layout_value=\"0\" layout_desc=\"\" "
         "macro_type=\"3\" macro_value=\"7\" macro_value2=\"0\" macro_desc=\"Burst\"/></keyitems>"
         "<macroinfo name=\"Burst\" macro_id=\"7\" times=\"1\" type=\"0\" looptype=\"0\" delaytime=\"0\">"
         "<macroitems><item record_index=\"0\" type=\"1\" desc=\"A\" value=\"4\" delaytime=\"10\"/>"
         "<item record_index=\"1\" type=\"2\" desc=\"A\" value=\"4\" delaytime=\"10\"/></macroitems></macroinfo>"
         "</profile>";
  // A stored "Burst" numbered 7, left by an earlier run, would be reused.
  configDatabase().DeleteMacro(7);
  std::vector<MacroRecord> before;
  const int macros = configDatabase().ListMacros(&before);
  {
    FileDialogAnswer answer(path);
    w.ClickControl(kImport);
    EXPECT_TRUE(answer.answered);
    EXPECT_FALSE(answer.message_closed);
  }
  ASSERT_TRUE(w.PumpUntilIdle());
  std::vector<MacroRecord> after;
  ASSERT_EQ(configDatabase().ListMacros(&after), macros + 1);
  const int burst = after.back().macro_id;
  EXPECT_EQ(after.back().name, L"Burst");
  auto* list = dynamic_cast<DListBox*>(w.Control(kProfileList));
  ASSERT_EQ(list->GetItemCount(), 4);
  EXPECT_EQ(list->GetCurSel(), 3);
  const int profile = CurrentProfile();
  EXPECT_GT(profile, 3);
  EXPECT_EQ(Row(kKeyQ, profile).macro_value, burst) << "the macro renumbered";
  EXPECT_EQ(Slots().substr(0, 8), "00001401") << "the new profile's keys reached the keyboard";
}

// The rename button opens the list's editor on the selected profile: what
// the user types there is shown at once, stored, and read back by the next
// load; an empty name is refused with its message and the stored name back.
TEST_F(KeyboardPageTest, AProfileIsRenamedInPlace) {
  auto* list = dynamic_cast<DListBox*>(w.Control(kProfileList));
  ASSERT_EQ(list->GetCurSel(), 0);
  const int profile = CurrentProfile();
  // The other tests find the profile under its first name.
  struct NameBack {
    int profile;
    std::wstring name;
    ~NameBack() { configDatabase().RenameProfile(profile, name); }
  } name_back{profile, list->GetItemText(0)};
  auto retype = [&](const std::string& typed) {
    w.ClickControl(kRenameProfile);
    w.Pump(100);
    for (size_t i = 0; i < list->GetItemText(0).size(); ++i) realinput::Key(VK_BACK);
    for (char c : typed) realinput::Key(static_cast<WORD>(c));
    realinput::Key(VK_RETURN);
  };
  retype("RAID");
  // The typed keys arrive through the system's input queue.
  EXPECT_TRUE(w.PumpUntil([&] { return list->GetItemText(0) == L"raid"; }));
  std::wstring stored;
  configDatabase().GetProfileName(profile, &stored);
  EXPECT_EQ(stored, L"raid");

  ModalScript script;
  script.WaitFor(L"MessageBox").Then([] { ClickControl(*FindDialog(L"MessageBox"), CUIMessageBox::kFirstButton); });
  script.Run([&] {
    retype("");
    w.PumpUntil([&] { return script.Finished(); }, 15000);
  });
  EXPECT_TRUE(script.Finished()) << "the empty name was refused with a message";
  ASSERT_TRUE(w.PumpUntilIdle());
  EXPECT_EQ(list->GetItemText(0), L"raid");
  configDatabase().GetProfileName(profile, &stored);
  EXPECT_EQ(stored, L"raid");

  // What a restart does: the list is read from the database again.
  w.dialog().PostTask(task::kReloadPages);
  ASSERT_TRUE(w.PumpUntilIdle());
  EXPECT_EQ(list->GetItemText(0), L"raid");
  EXPECT_EQ(CurrentProfile(), profile);
}

// Message 1092 names a t_key_otherdata row; only a row a key of the shown
// profile is assigned to is acted on.
TEST_F(KeyboardPageTest, CustomKeyActionsFromAnotherProcessRunOnlyForTheShownKeys) {
  ConfigDatabase& db = configDatabase();
  const int assigned = db.AddOtherData(L"", L"2", 11);
  const int unassigned = db.AddOtherData(L"", L"3", 11);
  db.SaveKeyAssignment({0, 1, 0, kKeyE, 0, L"", 11, assigned, 0, 0, L"Profile 2"});
  auto post = [&](int number) {
    EXPECT_TRUE(PostFromAnotherProcess(w.hwnd(), kCustomKeyActionMessage, number)) << "the message was posted";
  };
  post(unassigned);
  EXPECT_EQ(CurrentProfile(), 1) << "no key of profile 1 names that row";
  post(assigned);
  EXPECT_EQ(CurrentProfile(), 2);
  EXPECT_EQ(dynamic_cast<DListBox*>(w.Control(kProfileList))->GetCurSel(), 1);
  EXPECT_EQ(db.GetActiveProfile(), 1) << "the active mark stays";
  post(assigned);
  EXPECT_EQ(CurrentProfile(), 2) << "profile 2 has no key for it";
}

// The key menu's messages are the page's own: no other program opens the
// menu for a key, nor chooses one of its entries while the user has it open.
TEST_F(KeyboardPageTest, KeyMenuMessagesPostedByOthersAreIgnored) {
  constexpr UINT kOpenKeyMenu = WM_APP + 52;
  constexpr UINT kMenuChoice = WM_APP + 51;
  constexpr LPARAM kRestoreKeyCommand = 606;
  configDatabase().SaveKeyAssignment({0, 1, 0, kKeyA, 0, L"", 5, 1, 0, 0, L"Left"});
  int menus = 0;
  ModalScript forged_open;
  forged_open.Then([&] {
    if (HWND menu = FindWindowW(L"MenuWnd", nullptr)) {
      ++menus;
      PostMessageW(menu, WM_CLOSE, 0, 0);
    }
  });
  forged_open.Run([&] { EXPECT_TRUE(PostFromAnotherProcess(w.hwnd(), kOpenKeyMenu, kKeyA)); });
  EXPECT_EQ(menus, 0) << "a posted message opened the key menu";

  ModalScript forged_choice;
  forged_choice
      .Then([&] {
        HWND menu = FindWindowW(L"MenuWnd", nullptr);
        ASSERT_NE(menu, nullptr);
        PostMessageW(w.hwnd(), kMenuChoice, 0, kRestoreKeyCommand);
      })
      .Then([] { PostMessageW(FindWindowW(L"MenuWnd", nullptr), WM_CLOSE, 0, 0); });
  forged_choice.Run([&] {
    realinput::MoveTo(w.hwnd(), KeyPoint(kKeyA));
    realinput::PressRight();
    realinput::ReleaseRight();
    w.PumpUntil([&] { return forged_choice.Finished() && !FindWindowW(L"MenuWnd", nullptr); }, 15000);
  });
  ASSERT_TRUE(w.PumpUntilIdle());
  EXPECT_EQ(Row(kKeyA).macro_type, 5) << "the menu closed without a choice, yet the key was restored";
}

}  // namespace
