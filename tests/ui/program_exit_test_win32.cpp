// Periconf.exe itself, started as its own process against the simulated
// mouse: each way out ends it with its tray icon gone, and a second start
// brings a hidden window back.
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "base/utf8_text.h"
#include "periconf/product/product.h"
#include "periconf/ui/settings/app_setting_win32.h"
#include "periconf/ui/window/tray_icon_win32.h"
#include "tests/support/real_input_win32.h"
#include "tests/support/test_paths.h"
#include "tests/ui/tray_probe_win32.h"
#include "tools/mouse-sim/sim_control.h"

namespace {

constexpr UINT kQuitRequest = 0x069B;
constexpr WPARAM kQuitRequestCode = 610;
// The close button's centre in the 1200-pixel window.
constexpr POINT kCloseButton{1155, 25};
constexpr DWORD kLimitMs = 30000;

bool WaitFor(const std::function<bool()>& done) {
  const DWORD start = GetTickCount();
  while (!done()) {
    if (GetTickCount() - start > kLimitMs) return false;
    Sleep(50);
  }
  return true;
}

class RunningProgram {
 public:
  RunningProgram() {
    static const std::string state = testpaths::TempFolder("program-exit-sim");
    mousesim::WriteControl(state, mousesim::Plugged(false, true));
    SetEnvironmentVariableA(mousesim::kStateFolderVariable, state.c_str());
    SetEnvironmentVariableA("PERICONF_HID_LIBRARY", testpaths::BinPath("mouse-sim.dll").c_str());
    std::wstring command = L"\"" + WideFromUtf8(testpaths::BinPath("Periconf.exe")) + L"\"";
    const std::wstring folder = WideFromUtf8(testpaths::BinPath());
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    started_ = CreateProcessW(nullptr, &command[0], nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(), &startup,
                              &process_) != FALSE;
  }
  ~RunningProgram() {
    if (!started_) return;
    if (!Ended(0)) TerminateProcess(process_.hProcess, 1);
    WaitForSingleObject(process_.hProcess, kLimitMs);
    CloseHandle(process_.hThread);
    CloseHandle(process_.hProcess);
  }

  // The program's marked main window, once its tray icon shows.
  HWND Window() {
    if (!started_) return nullptr;
    WaitFor([this] {
      window_ = FindWindowOf(process_.dwProcessId);
      return window_ && TrayIconShown(window_);
    });
    return window_;
  }
  bool Ended(DWORD ms) { return WaitForSingleObject(process_.hProcess, ms) == WAIT_OBJECT_0; }
  DWORD ExitCode() {
    DWORD code = 0;
    GetExitCodeProcess(process_.hProcess, &code);
    return code;
  }

 private:
  static HWND FindWindowOf(DWORD process_id) {
    for (HWND window = GetWindow(GetDesktopWindow(), GW_CHILD); window; window = GetWindow(window, GW_HWNDNEXT)) {
      DWORD owner = 0;
      GetWindowThreadProcessId(window, &owner);
      if (owner == process_id && GetPropW(window, kProductTitle)) return window;
    }
    return nullptr;
  }

  PROCESS_INFORMATION process_{};
  bool started_ = false;
  HWND window_ = nullptr;
};

void ClickIn(HWND window, POINT client) {
  // The window takes no input while a task of the worker runs.
  WaitFor([window] { return IsWindowEnabled(window) != FALSE || !IsWindow(window); });
  SetForegroundWindow(window);
  realinput::MoveTo(window, client);
  Sleep(100);
  realinput::Press();
  realinput::Release();
}

// Clicks the close button until `done`: a click can meet the window
// disabled by a worker task that started just after the look.
bool CloseUntil(HWND window, const std::function<bool()>& done) {
  return WaitFor([&] {
    if (done()) return true;
    ClickIn(window, kCloseButton);
    Sleep(300);
    return done();
  });
}

// Right click on the icon as the shell reports it, then the menu's exit item.
void ChooseTrayExit(HWND window) {
  // A task that starts while the menu is open disables its owner, which
  // closes the menu: open it once the start-up tasks are done.
  DWORD enabled_since = GetTickCount();
  WaitFor([&] {
    if (!IsWindowEnabled(window)) enabled_since = GetTickCount();
    return GetTickCount() - enabled_since > 3000;
  });
  PostMessageW(window, TrayIcon::kCallbackMessage, TrayIcon::kIconId, WM_RBUTTONUP);
  HWND menu_window = nullptr;
  ASSERT_TRUE(WaitFor([&] { return (menu_window = FindWindowW(L"#32768", nullptr)) && IsWindowVisible(menu_window); }));
  // Another process's menu cannot be read; exit is the lower of its two items.
  RECT menu{};
  GetWindowRect(menu_window, &menu);
  ClickIn(GetDesktopWindow(), POINT{(menu.left + menu.right) / 2, menu.top + (menu.bottom - menu.top) * 3 / 4});
}

struct WayOut {
  const char* name;
  const wchar_t* exit_mode;
  std::function<void(HWND)> take;
};

TEST(ProgramExit, EveryWayOutEndsTheProgramAndTakesTheIconAway) {
  const WayOut ways[] = {
      {"close button set to exit", L"2", [](HWND w) { CloseUntil(w, [w] { return !IsWindow(w); }); }},
      {"tray menu exit", L"1", ChooseTrayExit},
      {"quit request", L"1", [](HWND w) { PostMessageW(w, kQuitRequest, kQuitRequestCode, 0); }},
      {"close from outside", L"1", [](HWND w) { PostMessageW(w, WM_CLOSE, 0, 0); }},
  };
  for (const WayOut& way : ways) {
    SCOPED_TRACE(way.name);
    WriteAppSetting(kExitModeSetting, way.exit_mode);
    RunningProgram program;
    HWND window = program.Window();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(TrayIconShown(window));
    way.take(window);
    EXPECT_TRUE(program.Ended(kLimitMs));
    EXPECT_FALSE(TrayIconShown(window));
  }
}

TEST(ProgramExit, AQuitRequestWithAnotherCodeIsIgnored) {
  RunningProgram program;
  HWND window = program.Window();
  ASSERT_NE(window, nullptr);
  PostMessageW(window, kQuitRequest, kQuitRequestCode + 1, 0);
  EXPECT_FALSE(program.Ended(1000));
  EXPECT_TRUE(TrayIconShown(window));
  PostMessageW(window, kQuitRequest, kQuitRequestCode, 0);
  EXPECT_TRUE(program.Ended(kLimitMs));
}

TEST(ProgramExit, ASecondStartBringsTheHiddenWindowBack) {
  WriteAppSetting(kExitModeSetting, L"1");
  RunningProgram first;
  HWND window = first.Window();
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(CloseUntil(window, [window] { return !IsWindowVisible(window); }));
  EXPECT_TRUE(TrayIconShown(window));

  RunningProgram second;
  ASSERT_TRUE(second.Ended(kLimitMs));
  EXPECT_EQ(second.ExitCode(), 0u);
  EXPECT_TRUE(WaitFor([&] { return IsWindowVisible(window) != FALSE; }));
  PostMessageW(window, kQuitRequest, kQuitRequestCode, 0);
  EXPECT_TRUE(first.Ended(kLimitMs));
}

}  // namespace
