// The macro page in the real main window under Wine: recording real key
// presses in each delay mode, and the keyboard hook gone once recording
// ends, whether by the stop button, the event limit, another page or the
// user leaving the window; capture messages that the hook did not deliver
// are ignored. Pictures of the page go to PERICONF_SHOTS when set.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "lumo/controls/check_button.h"
#include "lumo/controls/edit.h"
#include "lumo/device_controls/dlist_box.h"
#include "lumo/device_controls/record_list.h"
#include "periconf/app/language_setting_win32.h"
#include "periconf/product/language_ids.h"
#include "periconf/storage/config_database.h"
#include "periconf/ui/lang_text_win32.h"
#include "periconf/ui/dialogs/ui_message_box.h"
#include "periconf/ui/key_monitor_win32.h"
#include "periconf/ui/settings/app_setting_win32.h"
#include "periconf/ui/window/tray_icon_win32.h"
#include "periconf/ui/window_ids.h"
#include "tests/support/file_dialog_answer_win32.h"
#include "tests/support/modal_script_win32.h"
#include "tests/support/real_input_win32.h"
#include "tests/support/test_paths.h"
#include "tests/ui/main_window_fixture_win32.h"

namespace {

constexpr int kMacroTab = 2;
enum : int { kList = 90, kNew = 100, kRecorded = 108, kNone = 109, kFixed = 110, kFixedBox = 114, kRecord = 116 };
enum : int { kStop = 117, kEvents = 128, kExport = 104 };

void SendKey(WORD vk, bool up) {
  INPUT input = {};
  input.type = INPUT_KEYBOARD;
  input.ki.wVk = vk;
  input.ki.wScan = static_cast<WORD>(MapVirtualKeyW(vk, MAPVK_VK_TO_VSC));
  input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
  SendInput(1, &input, sizeof input);
}

// A window of another thread to type into, as another program's would be:
// a plain edit box with its own message loop.
class OtherWindow {
 public:
  OtherWindow() {
    std::promise<HWND> made;
    std::future<HWND> window = made.get_future();
    thread_ = std::thread([this, &made] {
      HWND edit = CreateWindowExW(0, L"EDIT", L"", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 1250, 100, 300, 120, nullptr,
                                  nullptr, GetModuleHandleW(nullptr), nullptr);
      thread_id_ = GetCurrentThreadId();
      made.set_value(edit);
      MSG msg;
      while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
      }
      DestroyWindow(edit);
    });
    window_ = window.get();
  }
  ~OtherWindow() {
    PostThreadMessageW(thread_id_, WM_QUIT, 0, 0);
    thread_.join();
  }
  HWND hwnd() const { return window_; }
  std::wstring Text() const {
    wchar_t text[64] = {};
    GetWindowTextW(window_, text, 64);
    return text;
  }

 private:
  std::thread thread_;
  DWORD thread_id_ = 0;
  HWND window_ = nullptr;
};

// Every message window of this process: where the pages take their hooked keys.
std::vector<HWND> MessageWindows() {
  std::vector<HWND> windows;
  for (HWND window = FindWindowExW(HWND_MESSAGE, nullptr, L"PericonfMessageWindow", nullptr); window;
       window = FindWindowExW(HWND_MESSAGE, window, L"PericonfMessageWindow", nullptr)) {
    windows.push_back(window);
  }
  return windows;
}

// How many events the macro held while a hooked key was still on its way.
int g_watched_macro = 0;
std::size_t g_stored_inside_hook = 0;

// Called before the program's hook (installed last, it runs first); what
// the database holds when the program's hook has answered is what the
// program wrote inside it.
LRESULT CALLBACK WatchHook(int code, WPARAM wparam, LPARAM lparam) {
  const bool program_hooked = KeyMonitor::CurrentHook() != nullptr;
  const LRESULT answer = CallNextHookEx(nullptr, code, wparam, lparam);
  if (program_hooked) {
    std::vector<MacroEventRecord> events;
    configDatabase().ListMacroEvents(g_watched_macro, &events);
    g_stored_inside_hook = std::max(g_stored_inside_hook, events.size());
  }
  return answer;
}

class MacroPageTest : public MainWindowTest {
 protected:
  void SetUp() override {
    LinkByReceiver();
    // The link opens the button page once the worker is done; the macro tab comes after.
    ASSERT_TRUE(w.PumpUntilIdle());
    w.Pump(300);
    w.Click(w.TabCentre(control::kMouseStrip, kMacroTab));
    ASSERT_TRUE(w.PumpUntil([&] { return w.Shown(kNew) && !w.Shown(501); }));
    const int before = List()->GetItemCount();
    w.ClickControl(kNew);
    ASSERT_TRUE(w.PumpUntil([&] { return List()->GetItemCount() == before + 1; }, 3000))
        << "entries " << List()->GetItemCount() << ", New at " << w.Centre(kNew).x << "," << w.Centre(kNew).y;
    ASSERT_GT(Macro(), 0);
  }
  DListBox* List() { return dynamic_cast<DListBox*>(w.Control(kList)); }
  CRecordList* Events() { return dynamic_cast<CRecordList*>(w.Control(kEvents)); }
  int Macro() { return static_cast<int>(List()->GetCurData()); }
  std::vector<MacroEventRecord> Stored() {
    std::vector<MacroEventRecord> events;
    configDatabase().ListMacroEvents(Macro(), &events);
    return events;
  }
  // Presses and releases each key, waiting `gap` ms (pumping) between the
  // events; returns the measured gaps.
  std::vector<long long> Type(const std::vector<WORD>& keys, DWORD gap) {
    std::vector<long long> gaps;
    long long last = 0;
    for (WORD key : keys) {
      for (bool up : {false, true}) {
        const long long now = static_cast<long long>(GetTickCount64());
        if (last) gaps.push_back(now - last);
        last = now;
        SendKey(key, up);
        w.Pump(gap);
      }
    }
    return gaps;
  }
};

TEST_F(MacroPageTest, EachDelayModeRecordsRealKeysWithItsDelays) {
  struct Mode {
    const char* name;
    int button;
    const wchar_t* fixed;
  };
  for (const Mode& mode : {Mode{"recorded", kRecorded, L""}, Mode{"none", kNone, L""}, Mode{"fixed 25", kFixed, L"25"}}) {
    SCOPED_TRACE(mode.name);
    w.ClickControl(mode.button);
    if (*mode.fixed) dynamic_cast<MEdit*>(w.Control(kFixedBox))->SetEditText(mode.fixed);
    w.ClickControl(kRecord);
    ASSERT_TRUE(w.Shown(kStop));
    ASSERT_NE(KeyMonitor::CurrentHook(), nullptr);
    const std::vector<long long> gaps = Type({'A', 'B'}, 250);
    if (mode.button == kRecorded) SaveShot(w.hwnd(), L"macro_page_recording.png");
    w.ClickControl(kStop);
    EXPECT_EQ(KeyMonitor::CurrentHook(), nullptr);
    EXPECT_TRUE(w.Shown(kRecord));

    const std::vector<MacroEventRecord> events = Stored();
    ASSERT_EQ(events.size(), 4u);
    std::vector<std::pair<int, int>> keys;
    for (const auto& e : events) keys.emplace_back(e.type, e.value);
    EXPECT_EQ(keys, (std::vector<std::pair<int, int>>{{2, 'A'}, {3, 'A'}, {2, 'B'}, {3, 'B'}}));
    EXPECT_EQ(events[0].desc, L"A");
    EXPECT_EQ(events.back().delay_time, 0);
    for (std::size_t i = 0; i + 1 < events.size(); ++i) {
      if (mode.button == kNone) EXPECT_EQ(events[i].delay_time, 0);
      if (mode.button == kFixed) EXPECT_EQ(events[i].delay_time, 25);
      if (mode.button == kRecorded) {
        // The recorded delay is the time between the window seeing the two
        // keys; the test's own pauses bound it from below.
        EXPECT_GE(events[i].delay_time, gaps[i] - 50) << i;
        std::printf("recorded delay %d ms for an injected gap of %lld ms\n", events[i].delay_time, gaps[i]);
      }
    }
    // The hook is gone: a key now adds nothing.
    Type({'C'}, 50);
    EXPECT_EQ(Events()->GetItemCount(), 4);
    EXPECT_EQ(Stored().size(), 4u);
  }
  SaveShot(w.hwnd(), L"macro_page_recorded.png");
}

// The limit's stop stores the events only once the hook has answered: a
// database that is busy never holds up the system's keyboard.
TEST_F(MacroPageTest, TheSixtiethEventStopsTheRecordingWithANotice) {
  w.ClickControl(kNone);
  w.ClickControl(kRecord);
  g_watched_macro = Macro();
  g_stored_inside_hook = 0;
  HHOOK watch = SetWindowsHookExW(WH_KEYBOARD_LL, WatchHook, GetModuleHandleW(nullptr), 0);
  ASSERT_NE(watch, nullptr);
  ModalScript script;
  script.WaitFor(L"MessageBox").Then([] { ClickControl(*FindDialog(L"MessageBox"), CUIMessageBox::kFirstButton); });
  // Thirty-one presses: the thirtieth release is the sixtieth event.
  script.Run([&] { Type(std::vector<WORD>(31, 'A'), 20); });
  UnhookWindowsHookEx(watch);
  EXPECT_EQ(g_stored_inside_hook, 0u) << "the events were stored inside the keyboard hook";
  EXPECT_EQ(KeyMonitor::CurrentHook(), nullptr);
  EXPECT_EQ(Stored().size(), 60u);
  EXPECT_EQ(Events()->GetItemCount(), 60);
  EXPECT_TRUE(w.Shown(kRecord));
}

TEST_F(MacroPageTest, AnExportThatCannotBeWrittenSaysSo) {
  const std::filesystem::path folder = testpaths::TempFolder("macro-export");
  const std::wstring path = (folder / "macro.xml").wstring();
  std::filesystem::remove(folder / "macro.xml");
  // Where the file is written before it takes its place, a folder stands:
  // the write fails as on a full or read-only disk.
  std::filesystem::create_directories(folder / "macro.xml.partial");
  {
    FileDialogAnswer answer(path);
    w.ClickControl(kExport);
    EXPECT_TRUE(answer.answered);
    EXPECT_TRUE(answer.message_closed) << "the message box showed";
  }
  EXPECT_FALSE(std::filesystem::exists(folder / "macro.xml"));

  std::filesystem::remove(folder / "macro.xml.partial");
  {
    FileDialogAnswer answer(path);
    w.ClickControl(kExport);
    EXPECT_TRUE(answer.answered);
    EXPECT_FALSE(answer.message_closed);
  }
  std::ifstream written(folder / "macro.xml", std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(written)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("<macroinfo name=\"Macro"), std::string::npos) << text;
}

TEST_F(MacroPageTest, LeavingThePageEndsTheRecordingAndItsHook) {
  w.ClickControl(kRecorded);
  w.ClickControl(kRecord);
  ASSERT_NE(KeyMonitor::CurrentHook(), nullptr);
  Type({'A'}, 100);
  w.Click(w.TabCentre(control::kMouseStrip, 3));
  EXPECT_EQ(KeyMonitor::CurrentHook(), nullptr);
  Type({'B'}, 50);
  EXPECT_EQ(Stored().size(), 2u) << "what was recorded is kept, and nothing after";

  w.Click(w.TabCentre(control::kMouseStrip, kMacroTab));
  EXPECT_TRUE(w.Shown(kRecord));
  EXPECT_FALSE(w.Shown(kStop));
}

// Closing to the tray, minimising or turning to another window ends the
// recording as the stop button does: what was typed before is kept, and
// what is typed afterwards reaches the other window and not the macro.
TEST_F(MacroPageTest, LeavingTheWindowEndsTheRecordingAndKeysReachTheOtherWindow) {
  struct Way {
    const char* name;
    std::function<void()> leave;
  };
  const int exit_mode = ReadAppSetting(kExitModeSetting);
  WriteAppSetting(kExitModeSetting, L"1");
  const Way ways[] = {
      {"closed to the tray", [&] { w.ClickControl(control::kCloseButton); }},
      {"minimised", [&] { w.ClickControl(control::kMinimiseButton); }},
      {"another window clicked", [] {}},
  };
  for (const Way& way : ways) {
    SCOPED_TRACE(way.name);
    OtherWindow other;
    w.ClickControl(kRecorded);
    w.ClickControl(kRecord);
    ASSERT_NE(KeyMonitor::CurrentHook(), nullptr);
    Type({'A'}, 50);
    way.leave();
    w.Pump(200);
    realinput::MoveTo(other.hwnd(), POINT{150, 40});
    realinput::Press();
    realinput::Release();
    ASSERT_TRUE(w.PumpUntil([&] { return GetForegroundWindow() == other.hwnd(); }, 5000));
    Type({'X', 'Y', 'Z'}, 50);
    EXPECT_TRUE(w.PumpUntil([&] { return other.Text() == L"xyz"; }, 5000))
        << "the other window has " << testing::PrintToString(other.Text());
    EXPECT_EQ(KeyMonitor::CurrentHook(), nullptr);
    std::vector<std::pair<int, int>> keys;
    for (const auto& e : Stored()) keys.emplace_back(e.type, e.value);
    EXPECT_EQ(keys, (std::vector<std::pair<int, int>>{{2, 'A'}, {3, 'A'}}));

    SendMessageW(w.hwnd(), TrayIcon::kCallbackMessage, TrayIcon::kIconId, WM_LBUTTONDOWN);
    ASSERT_TRUE(w.PumpUntil([&] { return IsWindowVisible(w.hwnd()) && !IsIconic(w.hwnd()); }, 5000));
    w.Pump(200);
    EXPECT_TRUE(w.Shown(kRecord));
    EXPECT_FALSE(w.Shown(kStop));
  }
  WriteAppSetting(kExitModeSetting, std::to_wstring(exit_mode));
}

// The page acts only on keys its own hook delivered: a capture message with
// a pointer to a key record, or with any number, sent or posted by anyone
// else records nothing and harms nothing.
TEST_F(MacroPageTest, CaptureMessagesTheHookDidNotDeliverAreIgnored) {
  w.ClickControl(kRecorded);
  w.ClickControl(kRecord);
  const std::vector<HWND> sinks = MessageWindows();
  ASSERT_FALSE(sinks.empty());
  KBDLLHOOKSTRUCT forged{};
  forged.vkCode = 'Q';
  forged.scanCode = MapVirtualKeyW('Q', MAPVK_VK_TO_VSC);
  for (HWND sink : sinks) {
    EXPECT_EQ(SendMessageW(sink, kKeyCaptureMessage, WM_KEYDOWN, reinterpret_cast<LPARAM>(&forged)), 0);
    for (LPARAM number : {1, 2, 3, 4096, 0x10000}) {
      EXPECT_TRUE(PostFromAnotherProcess(sink, kKeyCaptureMessage, number));
    }
  }
  EXPECT_EQ(Events()->GetItemCount(), 0);
  EXPECT_TRUE(w.Shown(kStop)) << "still recording";
  Type({'A'}, 50);
  w.ClickControl(kStop);
  std::vector<std::pair<int, int>> keys;
  for (const auto& e : Stored()) keys.emplace_back(e.type, e.value);
  EXPECT_EQ(keys, (std::vector<std::pair<int, int>>{{2, 'A'}, {3, 'A'}})) << "the real keys still count";
}

// A profile import on the button page lists its new macros here at once,
// and every stored default name shows with the interface language's word.
TEST_F(MacroPageTest, ImportedMacrosAppearAtOnceUnderTheLanguagesWord) {
  const std::filesystem::path file = std::filesystem::path(testpaths::TempFolder("macro-names")) / "profile.xml";
  std::ofstream(file, std::ios::binary)
      << "<?xml version=\"1.0\" encoding=\"UTF-8\"?><profile><profileinfo name=\"P\"/>"
         "<macroinfo name=\"Macro 7\" macro_id=\"907\" times=\"1\" type=\"1\" looptype=\"0\" delaytime=\"10\">"
         "<macroitems/></macroinfo>"
         "<macroinfo name=\"\xE5\xAE\x8F 8\" macro_id=\"908\" times=\"1\" type=\"1\" looptype=\"0\" "
         "delaytime=\"10\"><macroitems/></macroinfo>"
         "<macroinfo name=\"Mine\" macro_id=\"909\" times=\"1\" type=\"1\" looptype=\"0\" delaytime=\"10\">"
         "<macroitems/></macroinfo><keyitems/></profile>";
  const int before = List()->GetItemCount();
  w.Click(w.TabCentre(control::kMouseStrip, 1));
  {
    FileDialogAnswer answer(file.wstring());
    w.ClickControl(509);
    EXPECT_TRUE(answer.answered);
    EXPECT_FALSE(answer.message_closed);
  }
  ASSERT_TRUE(w.PumpUntilIdle());
  w.Click(w.TabCentre(control::kMouseStrip, kMacroTab));
  ASSERT_EQ(List()->GetItemCount(), before + 3);
  auto shown = [&] {
    std::vector<std::wstring> names;
    for (int i = before; i < before + 3; ++i) names.push_back(List()->GetItemText(i));
    return names;
  };
  EXPECT_EQ(shown(), (std::vector<std::wstring>{L"Macro 7", L"Macro 8", L"Mine"}));
  EXPECT_EQ(List()->GetCurSel(), before + 2) << "the last new macro is selected";

  CurrentLanguageId = language::kChinese;
  w.dialog().ReloadTexts();
  const std::wstring word = GetLangText(331);
  EXPECT_EQ(shown(), (std::vector<std::wstring>{word + L" 7", word + L" 8", L"Mine"}));
  w.Pump(300);
  SaveShot(w.hwnd(), L"macro_page_chinese_names.png");
  CurrentLanguageId = language::kEnglish;
  w.dialog().ReloadTexts();
  EXPECT_EQ(shown(), (std::vector<std::wstring>{L"Macro 7", L"Macro 8", L"Mine"}));
  MacroRecord stored;
  ASSERT_TRUE(configDatabase().GetMacro(static_cast<int>(List()->GetItemData(before + 1)), &stored));
  EXPECT_EQ(stored.name, L"\x5B8F 8") << "the stored name is untouched";
}

}  // namespace
