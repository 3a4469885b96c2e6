// A storm of plugs, unplugs and switch-offs of cable and receiver at random
// intervals against the open window: the window keeps answering, ends
// showing the true link state, and holds no more handles, GDI and USER
// objects, threads or memory after the storm than before it.
#include <windows.h>
#include <psapi.h>
#include <tlhelp32.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <random>
#include <thread>

#include "periconf/ui/skin_images.h"
#include "periconf/ui/window_ids.h"
#include "tests/ui/main_window_fixture_win32.h"

namespace {

using mousesim::ControlSettings;
using mousesim::MouseState;
using mousesim::Plugged;

constexpr int kWarmUpCycles = 10;
constexpr int kStormCycles = 100;
// A window that does not answer for this long counts as hung.
constexpr UINT kHungMs = 10000;

struct Resources {
  int hid = 0;
  DWORD gdi = 0;
  DWORD user = 0;
  DWORD handles = 0;
  int threads = 0;
  SIZE_T working_set = 0;
};

int ThreadCount() {
  HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
  if (snapshot == INVALID_HANDLE_VALUE) return -1;
  int count = 0;
  THREADENTRY32 entry{};
  entry.dwSize = sizeof(entry);
  for (BOOL more = Thread32First(snapshot, &entry); more; more = Thread32Next(snapshot, &entry)) {
    if (entry.th32OwnerProcessID == GetCurrentProcessId()) ++count;
  }
  CloseHandle(snapshot);
  return count;
}

int OpenHidHandles() {
  using Count = int(__cdecl*)();
  HMODULE library = GetModuleHandleW(L"mouse-sim.dll");
  auto count = library ? reinterpret_cast<Count>(GetProcAddress(library, "mousesim_open_handle_count")) : nullptr;
  return count ? count() : -1;
}

Resources Measure() {
  Resources r;
  r.hid = OpenHidHandles();
  r.gdi = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS);
  r.user = GetGuiResources(GetCurrentProcess(), GR_USEROBJECTS);
  GetProcessHandleCount(GetCurrentProcess(), &r.handles);
  r.threads = ThreadCount();
  PROCESS_MEMORY_COUNTERS memory{};
  GetProcessMemoryInfo(GetCurrentProcess(), &memory, sizeof(memory));
  r.working_set = memory.WorkingSetSize;
  return r;
}

// Sends the window an empty message over and over from another thread and
// keeps the longest answer time.
class ResponsivenessProbe {
 public:
  explicit ResponsivenessProbe(HWND window)
      : thread_([this, window] {
          while (!stop_) {
            const DWORD start = GetTickCount();
            DWORD_PTR result = 0;
            if (!SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL, kHungMs, &result)) hung_ = true;
            longest_ = std::max<DWORD>(longest_, GetTickCount() - start);
            Sleep(20);
          }
        }) {}
  ~ResponsivenessProbe() {
    stop_ = true;
    thread_.join();
  }
  bool hung() const { return hung_; }
  DWORD longest() const { return longest_; }

 private:
  std::atomic<bool> stop_{false};
  std::atomic<bool> hung_{false};
  std::atomic<DWORD> longest_{0};
  std::thread thread_;
};

class HotplugStormTest : public MainWindowTest {
 public:
  // One random change of what is plugged, as Windows would report it.
  void Cycle(std::mt19937& random) {
    static const ControlSettings kStates[] = {
        Plugged(true, false),  Plugged(false, true), Plugged(true, true), Plugged(false, true, MouseState::Off),
        Plugged(false, false), Plugged(false, true, MouseState::OutOfRange),
    };
    Replug(kStates[random() % std::size(kStates)]);
    w.Pump(50 + random() % 250);
  }
  void SettleLinkedByReceiver() {
    Replug(Plugged(false, true));
    ASSERT_TRUE(w.PumpUntil([&] { return Linked() && w.Image(control::kConnectionIcon) == skin::kReceiverIcon; }));
    ASSERT_TRUE(w.PumpUntilIdle(60000));
    w.Pump(1500);
  }
};

TEST_F(HotplugStormTest, TheWindowSurvivesAStormWithFlatResources) {
  std::mt19937 random(20261215);
  LinkByReceiver();
  // Caches (images, fonts, the database) fill in the first cycles.
  for (int i = 0; i < kWarmUpCycles; ++i) Cycle(random);
  SettleLinkedByReceiver();
  const Resources before = Measure();

  {
    ResponsivenessProbe probe(w.hwnd());
    for (int i = 0; i < kStormCycles; ++i) Cycle(random);
    EXPECT_FALSE(probe.hung()) << "the window stopped answering";
    std::printf("longest the window took to answer during the storm: %lu ms\n", probe.longest());
  }

  // The true state at the end, whatever the storm left pending.
  Replug(Plugged(false, false));
  EXPECT_TRUE(w.PumpUntil([&] { return NotLinked(); }, 60000));
  SettleLinkedByReceiver();
  EXPECT_TRUE(w.Shown(control::kMouseStrip));
  EXPECT_TRUE(w.Shown(control::kBattery));

  const Resources after = Measure();
  std::printf("before/after: HID %d/%d, GDI %lu/%lu, USER %lu/%lu, handles %lu/%lu, threads %d/%d, "
              "working set %zu/%zu KB\n",
              before.hid, after.hid, before.gdi, after.gdi, before.user, after.user, before.handles, after.handles,
              before.threads, after.threads, before.working_set / 1024, after.working_set / 1024);
  ASSERT_GT(before.hid, 0) << "the simulator counts the program's HID handles";
  EXPECT_EQ(after.hid, before.hid);
  // Wine reports no GDI, USER or kernel handle counts (zero); Windows does.
  if (before.gdi) EXPECT_LE(after.gdi, before.gdi + 5);
  if (before.user) EXPECT_LE(after.user, before.user + 5);
  if (before.handles) EXPECT_LE(after.handles, before.handles + 10);
  EXPECT_LE(after.threads, before.threads + 1);
  EXPECT_LE(after.working_set, before.working_set + 8 * 1024 * 1024);
}

}  // namespace
