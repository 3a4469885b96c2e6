// The button page of the real main window under Wine, driven by real clicks
// and key presses, against the simulated mouse by cable and through the
// receiver: each kind of function assigned and applied ends up in the
// database and in the mouse, a factory function takes the row away and
// gives the button its default back, and a profile switch shows that
// profile's buttons while the mouse follows.
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "lumo/device_controls/button_map_ctrl.h"
#include "lumo/device_controls/dlist_box.h"
#include "periconf/catalogue/key_catalogue.h"
#include "periconf/storage/config_database.h"
#include "tests/support/file_dialog_answer_win32.h"
#include "tests/support/modal_script_win32.h"
#include "tests/support/real_input_win32.h"
#include "tests/ui/main_window_fixture_win32.h"

namespace {

constexpr int kProfileList = 512;
constexpr int kButtonList = 516;
constexpr int kMousePicture = 517;
constexpr int kTypeBox = 519;
constexpr int kValueBox = 520;
constexpr int kKeyBox = 521;
constexpr int kApply = 522;
// Type box entries in their order.
constexpr int kMouseEntry = 0, kKeyEntry = 1, kMacroEntry = 2, kMediaEntry = 3, kShortcutEntry = 4;
constexpr int kImport = 509;
constexpr int kExport = 510;


class ButtonPageTest : public MainWindowTest {
 protected:
  // Rows of the button list in layout order: left, right, middle, back,
  // forward, DPI+, DPI-.
  void PickButton(int row) {
    const CRect r = w.Control(kButtonList)->GetRect();
    w.Click(POINT{r.left + 40, r.top + row * (MouseKeyCtrl::kRowHeight + MouseKeyCtrl::kRowGap) + 13});
  }

  void Apply() {
    w.ClickControl(kApply);
    ASSERT_TRUE(w.PumpUntilIdle());
  }

  std::string Memory(int profile, int button, const char* field) {
    return w.Memory()["profile" + std::to_string(profile) + ".button" + std::to_string(button) + "." + field];
  }

  std::wstring Label(int row) { return dynamic_cast<MouseKeyCtrl*>(w.Control(kButtonList))->GetItemKeyDesc(row); }

  // Puts every stored assignment away and adds one macro; gives its number.
  int FreshDatabase() {
    ConfigDatabase& db = configDatabase();
    for (int profile = 1; profile <= 3; ++profile) {
      for (int key = kFirstMouseButton; key <= kLastMouseButton; ++key) {
        KeyAssignmentRecord row;
        row.profile = profile;
        row.key_code = key;
        db.SaveMouseKey(row);
      }
    }
    MacroRecord macro;
    macro.name = L"Wave";
    macro.play_times = 2;
    const int id = db.AddMacroWithSettings(macro);
    db.AddMacroEvents({{0, id, 2, 0, L"W", 'W', 50}, {0, id, 3, 1, L"W", 'W', 0}});
    return id;
  }
};

TEST_F(ButtonPageTest, EachKindOfFunctionReachesTheMouseAndDefaultsComeBack) {
  for (const bool cable : {true, false}) {
    SCOPED_TRACE(cable ? "cable" : "receiver");
    LinkBy(cable);
    ASSERT_TRUE(w.PumpUntilIdle());
    const int macro = FreshDatabase();
    std::vector<MacroRecord> macros;
    const int macro_entry = configDatabase().ListMacros(&macros) - 1;
    // The page shows the database as it is now.
    w.dialog().PostTask(5);
    ASSERT_TRUE(w.PumpUntilIdle());
    ASSERT_TRUE(w.Shown(kButtonList));
    const int profile = configDatabase().GetActiveProfile();
    ASSERT_GT(profile, 0);

    PickButton(1);
    EXPECT_EQ(dynamic_cast<MouseCtrl*>(w.Control(kMousePicture))->GetSelectItem(), 1) << "the picture follows";
    w.Choose(kTypeBox, kMediaEntry);
    Apply();
    EXPECT_EQ(Memory(profile, 209, "function"), "238");
    EXPECT_EQ(Label(1), Text(230));

    PickButton(2);
    w.Choose(kTypeBox, kKeyEntry);
    ASSERT_TRUE(w.Shown(kKeyBox));
    EXPECT_FALSE(w.Shown(kValueBox));
    w.ClickControl(kKeyBox);
    realinput::Key('A');
    ASSERT_TRUE(w.PumpUntil([&] { return w.Title(kKeyBox) == L"A"; }, 5000));
    Apply();
    KeyAssignmentRecord row;
    ASSERT_TRUE(configDatabase().GetMouseKey(profile, 210, &row));
    EXPECT_EQ(row.macro_type, function_type::kKey);
    EXPECT_EQ(row.macro_value, 4);
    EXPECT_EQ(row.macro_desc, L"A");
    EXPECT_EQ(Memory(profile, 210, "function"), "4");

    PickButton(3);
    w.Choose(kTypeBox, kMacroEntry);
    w.Choose(kValueBox, macro_entry);
    Apply();
    ASSERT_TRUE(configDatabase().GetMouseKey(profile, 211, &row));
    EXPECT_EQ(row.macro_value, macro);
    EXPECT_EQ(Memory(profile, 211, "block").substr(0, 16), "0" + std::to_string(profile) + "D30202" "1A051A81")
        << "play twice, W down 50 ms, W up";

    PickButton(4);
    w.Choose(kTypeBox, kShortcutEntry);
    w.Choose(kValueBox, 14);
    Apply();
    EXPECT_EQ(Memory(profile, 212, "block").substr(0, 12), "0" + std::to_string(profile) + "D40104E201");
    EXPECT_EQ(Label(4), Text(715));

    PickButton(5);
    w.Choose(kTypeBox, kMouseEntry);
    w.Choose(kValueBox, 1);
    Apply();
    EXPECT_EQ(Memory(profile, 213, "function"), "209");

    // The factory function: no row, and the mouse is told its default.
    w.Choose(kValueBox, 5);
    Apply();
    EXPECT_FALSE(configDatabase().GetMouseKey(profile, 213, &row));
    EXPECT_EQ(Memory(profile, 213, "function"), "213");
    EXPECT_EQ(Label(5), Text(835));
  }
}

TEST_F(ButtonPageTest, TheLastLeftClickIsRefusedWithAMessage) {
  LinkByReceiver();
  ASSERT_TRUE(w.PumpUntilIdle());
  FreshDatabase();
  w.dialog().PostTask(5);
  ASSERT_TRUE(w.PumpUntilIdle());
  // Status queries of the idle poll come and go; commands are what counts.
  const auto commands = [&] {
    int n = 0;
    for (const auto& frame : w.Frames()) n += frame.outcome != "answered" ? 1 : 0;
    return n;
  };
  const int before = commands();
  PickButton(0);
  w.Choose(kTypeBox, kMediaEntry);
  // The message box is modal: it is closed from a timer of this thread.
  const UINT_PTR closer = SetTimer(nullptr, 0, 1500, [](HWND, UINT, UINT_PTR id, DWORD) {
    KillTimer(nullptr, id);
    HWND box = GetForegroundWindow();
    if (box) PostMessageW(box, WM_CLOSE, 0, 0);
  });
  w.ClickControl(kApply);
  KillTimer(nullptr, closer);
  KeyAssignmentRecord row;
  EXPECT_FALSE(configDatabase().GetMouseKey(configDatabase().GetActiveProfile(), 208, &row));
  EXPECT_EQ(commands(), before) << "nothing sent";
}

TEST_F(ButtonPageTest, AProfileSwitchShowsItsButtonsAndTheMouseFollows) {
  LinkByReceiver();
  ASSERT_TRUE(w.PumpUntilIdle());
  FreshDatabase();
  KeyAssignmentRecord row;
  row.profile = 2;
  row.key_code = 209;
  row.macro_type = function_type::kMedia;
  row.macro_value = 236;
  row.macro_desc = L"Stop";
  configDatabase().SaveMouseKey(row);
  configDatabase().SetActiveProfile(1);
  w.dialog().PostTask(5);
  ASSERT_TRUE(w.PumpUntilIdle());
  EXPECT_EQ(Label(1), Text(821));

  auto* list = dynamic_cast<DListBox*>(w.Control(kProfileList));
  ASSERT_NE(list, nullptr);
  for (const int entry : {1, 0}) {
    const CRect r = list->GetItemRect(entry);
    ASSERT_FALSE(r.IsRectEmpty());
    w.Click(POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
    ASSERT_TRUE(w.PumpUntilIdle());
    EXPECT_EQ(w.Memory()["active_profile"], std::to_string(entry + 1));
    EXPECT_EQ(configDatabase().GetActiveProfile(), entry + 1);
    EXPECT_EQ(Label(1), entry == 1 ? Text(231) : Text(821));
  }
}

TEST_F(ButtonPageTest, AProfileTravelsThroughAFileAndABadFileChangesNothing) {
  LinkByReceiver();
  ASSERT_TRUE(w.PumpUntilIdle());
  const int macro = FreshDatabase();
  ConfigDatabase& db = configDatabase();
  KeyAssignmentRecord row;
  row.profile = 1;
  row.key_code = 211;
  row.macro_type = function_type::kMacro;
  row.macro_value = macro;
  row.macro_desc = L"Wave";
  db.SaveMouseKey(row);
  db.SetActiveProfile(1);
  w.dialog().PostTask(5);
  ASSERT_TRUE(w.PumpUntilIdle());

  wchar_t temp[MAX_PATH] = {};
  GetTempPathW(MAX_PATH, temp);
  const std::wstring path = std::wstring(temp) + L"periconf-profile-1.xml";
  DeleteFileW(path.c_str());
  {
    FileDialogAnswer answer(path);
    w.ClickControl(kExport);
    EXPECT_TRUE(answer.answered);
    EXPECT_FALSE(answer.message_closed);
  }
  std::ifstream written(std::filesystem::path(path), std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(written)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("<macroinfo name=\"Wave\" macro_id=\"" + std::to_string(macro) + "\""), std::string::npos);

  // Into profile 2 of the same database: the macro is known, the button
  // follows, and task 14 gives the mouse its block.
  auto* list = dynamic_cast<DListBox*>(w.Control(kProfileList));
  const CRect second = list->GetItemRect(1);
  w.Click(POINT{(second.left + second.right) / 2, (second.top + second.bottom) / 2});
  ASSERT_TRUE(w.PumpUntilIdle());
  ASSERT_EQ(db.GetActiveProfile(), 2);
  std::vector<MacroRecord> macros;
  const int macro_count = db.ListMacros(&macros);
  {
    FileDialogAnswer answer(path);
    w.ClickControl(kImport);
    EXPECT_TRUE(answer.answered);
    EXPECT_FALSE(answer.message_closed);
  }
  ASSERT_TRUE(w.PumpUntilIdle());
  EXPECT_EQ(db.ListMacros(&macros), macro_count);
  ASSERT_TRUE(db.GetMouseKey(2, 211, &row));
  EXPECT_EQ(row.macro_value, macro);
  EXPECT_EQ(Label(3), L"Wave");
  EXPECT_EQ(Memory(2, 211, "block").substr(0, 4), "02D3");

  // A file that is not ours: a message, and nothing stored.
  const std::wstring bad = std::wstring(temp) + L"periconf-not-a-profile.xml";
  std::ofstream(std::filesystem::path(bad), std::ios::binary) << "PK\x03\x04 not a profile";
  {
    FileDialogAnswer answer(bad);
    w.ClickControl(kImport);
    EXPECT_TRUE(answer.answered);
    EXPECT_TRUE(answer.message_closed) << "the message box showed";
  }
  EXPECT_EQ(db.ListMacros(&macros), macro_count);
  std::vector<KeyAssignmentRecord> rows;
  EXPECT_EQ(db.ListMouseKeys(2, &rows), 1);
}

}  // namespace
