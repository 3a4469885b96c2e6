// Two real copies of Periconf.exe: the second finds the first, brings it to
// the front and ends with 0; a close from outside ends the first with 1. A
// lock whose holder shows no answering window is said aloud.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "periconf/product/product.h"
#include "tests/support/test_paths.h"

namespace {

// Owns one started program and its two handles. The destructor ends a program that still runs, so
// a failed assertion leaves no copy behind to disturb the next test.
class Process {
 public:
  explicit Process(const std::wstring& path) {
    STARTUPINFOW startup = {sizeof(startup)};
    // CreateProcessW may write into its command line, so it needs a buffer that can change. The
    // quotes keep a path with spaces together as one argument.
    std::wstring command = L"\"" + path + L"\"";
    started_ = CreateProcessW(path.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                              &startup, &info_);
  }
  ~Process() {
    if (!started_) return;
    // A wait of 0 ms only asks whether the process still runs. Exit code 99 cannot be mistaken for
    // the 0 and 1 that the tests expect.
    if (WaitForSingleObject(info_.hProcess, 0) == WAIT_TIMEOUT) TerminateProcess(info_.hProcess, 99);
    CloseHandle(info_.hThread);
    CloseHandle(info_.hProcess);
  }
  bool started() const { return started_; }
  DWORD id() const { return info_.dwProcessId; }
  // Exit code, or -1 when still running after timeout_ms.
  int Wait(DWORD timeout_ms) {
    if (WaitForSingleObject(info_.hProcess, timeout_ms) != WAIT_OBJECT_0) return -1;
    DWORD code = 0;
    GetExitCodeProcess(info_.hProcess, &code);
    return static_cast<int>(code);
  }

 private:
  PROCESS_INFORMATION info_ = {};
  bool started_ = false;
};

// Walks the top-level windows and takes the first with a window property named kProductTitle; the
// caption plays no part. After the last window GetWindow gives null, for which IsWindow is false,
// and the walk ends.
HWND FindMarkedWindow() {
  for (HWND window = GetWindow(GetDesktopWindow(), GW_CHILD); IsWindow(window);
       window = GetWindow(window, GW_HWNDNEXT)) {
    if (GetPropW(window, kProductTitle)) return window;
  }
  return nullptr;
}

HWND WaitForMarkedWindow() {
  // 200 looks 50 ms apart give the program about 10 seconds to show its window.
  for (int i = 0; i < 200; ++i) {
    if (HWND window = FindMarkedWindow()) return window;
    Sleep(50);
  }
  return nullptr;
}

TEST(SingleInstance, SecondCopyRaisesTheFirstAndEnds) {
  const std::string path = testpaths::BinPath("Periconf.exe");
  const std::wstring program(path.begin(), path.end());
  Process first(program);
  ASSERT_TRUE(first.started());
  HWND window = WaitForMarkedWindow();
  ASSERT_NE(window, nullptr) << "the first copy never showed its window";

  wchar_t caption[128] = {};
  GetWindowTextW(window, caption, 128);
  EXPECT_STREQ(caption, kProductTitle);
  RECT frame;
  GetWindowRect(window, &frame);
  EXPECT_EQ(frame.right - frame.left, 1200);
  EXPECT_EQ(frame.bottom - frame.top, 720);

  // The window is minimized first, so finding it restored later proves that the second copy acted
  // on it.
  ShowWindow(window, SW_MINIMIZE);
  ASSERT_TRUE(IsIconic(window));

  Process second(program);
  ASSERT_TRUE(second.started());
  // Waiting for the second copy to end comes before the checks on the window, so they see its
  // finished work.
  EXPECT_EQ(second.Wait(10000), 0);
  EXPECT_FALSE(IsIconic(window)) << "the first copy was not restored";
  EXPECT_EQ(GetForegroundWindow(), window);

  PostMessageW(window, WM_CLOSE, 0, 0);
  EXPECT_EQ(first.Wait(10000), 1) << "a close from outside ends the run with 1";
}

// A visible top-level window of process `id` with this caption, or null.
HWND FindWindowOf(DWORD id, const wchar_t* caption) {
  for (HWND window = GetWindow(GetDesktopWindow(), GW_CHILD); IsWindow(window);
       window = GetWindow(window, GW_HWNDNEXT)) {
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    wchar_t text[64] = {};
    GetWindowTextW(window, text, 64);
    // The caption was cut to 63 characters above, so a longer `caption` argument could never
    // match.
    if (owner == id && IsWindowVisible(window) && lstrcmpW(text, caption) == 0) return window;
  }
  return nullptr;
}

TEST(SingleInstance, ALockWithoutAnAnsweringWindowIsSaidAloud) {
  // The lock's holder never shows a window, as a copy stuck in its start.
  HANDLE lock = CreateMutexW(nullptr, TRUE, kProductTitle);
  ASSERT_NE(lock, nullptr);
  // CreateMutexW also succeeds when the name exists already, so only the last error tells whether
  // this test made the lock.
  ASSERT_NE(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS)) << "another copy runs already";
  const std::string path = testpaths::BinPath("Periconf.exe");
  Process second(std::wstring(path.begin(), path.end()));
  ASSERT_TRUE(second.started());

  HWND box = nullptr;
  // The loop ends when the box is found, when the second copy has ended, or after 300 turns of 50
  // ms, about 15 seconds. Wait(0) returns at once and gives -1 while the copy runs.
  for (int i = 0; i < 300 && !box && second.Wait(0) == -1; ++i) {
    box = FindWindowOf(second.id(), L"MessageBox");
    Sleep(50);
  }
  ASSERT_NE(box, nullptr) << "the second copy ended without a word";
  PostMessageW(box, WM_CLOSE, 0, 0);
  EXPECT_EQ(second.Wait(10000), 0) << "the box ends the second copy";
  // The lock is kept until the second copy has ended: closing the last handle destroys the mutex,
  // and the copy would then find no lock.
  CloseHandle(lock);
}

}  // namespace
