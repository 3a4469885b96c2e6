// What live lighting costs: the real window on the lighting page, linked by
// cable, in a steady mode, then the screen-colour mode, then the music mode
// on a generated sound (Wine has no loopback capture). For each it prints
// "measure MODE", runs the window's own message loop (no polling) for the
// measuring time plus a second, and prints "frames MODE N": the live frames
// the simulated mouse logged meanwhile. The processor time is counted from
// outside (tools/bench/live_lighting): under Wine this process's /proc is
// the wineserver's. Asserts nothing about time.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "lumo/device_controls/dlist_box.h"
#include "periconf/settings/audio_source_win32.h"
#include "periconf/ui/pages/light_page_win32.h"
#include "periconf/ui/window_ids.h"
#include "tests/settings/synthetic_audio.h"
#include "tests/ui/main_window_fixture_win32.h"

namespace {

// Before the window starts its worker.
const bool kGeneratedSound = (SetAudioSourceFactory([] {
                                return std::unique_ptr<AudioSource>(
                                    std::make_unique<SyntheticAudio>(SyntheticAudio::Sound::kBeat));
                              }),
                              true);

constexpr int kLightingTab = 4;

long LiveFramesLogged(const MainWindow& w) {
  const auto frames = w.Frames();
  return std::count_if(frames.begin(), frames.end(), [](const mousesim::FrameLogEntry& f) {
    return f.bytes.size() > 3 && f.bytes[2] == 0xFC && f.bytes[3] == 0x0B;
  });
}

// Waits in the message queue as the program's own loop does.
void RunWindowFor(DWORD ms) {
  const DWORD start = GetTickCount();
  for (DWORD spent = 0; spent < ms; spent = GetTickCount() - start) {
    MsgWaitForMultipleObjects(0, nullptr, FALSE, ms - spent, QS_ALLINPUT);
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
  }
}

class LiveLightingBench : public MainWindowTest {
 protected:
  void SelectMode(int mode) {
    auto* list = static_cast<DListBox*>(w.Control(light_control::kModeList));
    const int row = list->FindItemData(mode);
    ASSERT_GE(row, 0) << mode;
    const CRect r = list->GetItemRect(row);
    w.Click(POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
    ASSERT_TRUE(w.PumpUntilIdle());
  }
  void Measure(const char* mode, DWORD ms) {
    const long before = LiveFramesLogged(w);
    std::printf("measure %s\n", mode);
    std::fflush(stdout);
    RunWindowFor(ms + 1000);
    std::printf("frames %s %ld\n", mode, LiveFramesLogged(w) - before);
    std::fflush(stdout);
  }
};

TEST_F(LiveLightingBench, SteadyScreenColourAndMusic) {
  const char* seconds = std::getenv("PERICONF_BENCH_SECONDS");
  const DWORD ms = 1000 * static_cast<DWORD>(seconds ? std::max(1, std::atoi(seconds)) : 20);
  LinkBy(true);
  w.Click(w.TabCentre(control::kMouseStrip, kLightingTab));
  ASSERT_TRUE(w.PumpUntil([&] { return w.Shown(light_control::kModeList); }));
  ASSERT_TRUE(w.PumpUntilIdle());
  const struct {
    const char* name;
    int mode;
  } kModes[] = {{"steady", 1}, {"screen", 9}, {"music", 10}};
  for (const auto& m : kModes) {
    SelectMode(m.mode);
    w.Pump(2000);  // the mode's first frames and set-up are not its steady cost
    Measure(m.name, ms);
  }
}

}  // namespace
