// How quickly a DPI slider change reaches the mouse, and whether a fast drag
// leaves the mouse busy afterwards: the real window against the simulated
// mouse by receiver, real input, the simulator's frame log as the clock's
// other end. Prints its numbers; asserts nothing about time.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "lumo/controls/slider.h"
#include "periconf/product/task_codes.h"
#include "periconf/ui/window_ids.h"
#include "tests/support/real_input_win32.h"
#include "tests/ui/main_window_fixture_win32.h"

namespace {

constexpr int kDpiSlider = 551;
constexpr int kChanges = 100;

double NowMs() {
  LARGE_INTEGER now, frequency;
  QueryPerformanceCounter(&now);
  QueryPerformanceFrequency(&frequency);
  return 1000.0 * static_cast<double>(now.QuadPart) / static_cast<double>(frequency.QuadPart);
}

// DPI frames in the log (the stage's table index is their third parameter).
std::vector<int> DpiLevels(MainWindow& w) {
  std::vector<int> levels;
  for (const auto& entry : w.Frames()) {
    // Receiver form: report ID, four address bytes, length, then the command.
    if (entry.bytes.size() > 9 && entry.bytes[6] == 0xF9) levels.push_back(entry.bytes[9]);
  }
  return levels;
}

double Percentile(std::vector<double> values, double p) {
  std::sort(values.begin(), values.end());
  return values[static_cast<size_t>(p * (values.size() - 1))];
}

class DpiSliderBench : public MainWindowTest {
 public:
  MSlider& Slider() { return *dynamic_cast<MSlider*>(w.Control(kDpiSlider)); }
  POINT At(int value) {
    const CRect track = Slider().GetRect();
    const int usable = track.Width() - Slider().GetThumbRect().Width();
    return POINT{track.left + (value * 2 + 1) * usable / 200, (track.top + track.bottom) / 2};
  }
};

TEST_F(DpiSliderBench, SliderToFrame) {
  LinkByReceiver();
  w.Click(w.TabCentre(control::kMouseStrip, 3));
  w.dialog().PostTask(task::kReloadPages);
  ASSERT_TRUE(w.PumpUntilIdle());

  // Single changes: press on the track (the value changes on the press).
  std::vector<double> latencies;
  for (int i = 0; i < kChanges; ++i) {
    const int value = 10 + (i % 2) * 40 + i % 7;
    ASSERT_TRUE(w.PumpUntil([&] { return IsWindowEnabled(w.hwnd()) != FALSE; }));
    const size_t before = DpiLevels(w).size();
    realinput::MoveTo(w.hwnd(), At(value));
    w.Pump(30);
    const double start = NowMs();
    realinput::Press();
    ASSERT_TRUE(w.PumpUntil([&] { return DpiLevels(w).size() > before; }, 5000));
    latencies.push_back(NowMs() - start);
    realinput::Release();
    ASSERT_TRUE(w.PumpUntilIdle());
    w.Pump(30);
  }
  std::printf("slider change to 0xF9 frame over %d changes: median %.1f ms, 95th percentile %.1f ms, worst %.1f ms\n",
              kChanges, Percentile(latencies, 0.5), Percentile(latencies, 0.95), Percentile(latencies, 1.0));

  // A fast drag over the whole range, a step every 5 ms.
  const size_t before = DpiLevels(w).size();
  realinput::MoveTo(w.hwnd(), At(Slider().GetProgress()));
  w.Pump(30);
  realinput::Press();
  for (int value = 0; value < 100; ++value) {
    realinput::MoveTo(w.hwnd(), At(value));
    w.Pump(5);
  }
  realinput::Release();
  const double released = NowMs();
  double last_frame = released;
  size_t seen = DpiLevels(w).size();
  // Quiet for a second: the mouse got everything it will get.
  while (NowMs() - last_frame < 1000) {
    w.Pump(2);
    const size_t now = DpiLevels(w).size();
    if (now != seen) {
      seen = now;
      last_frame = NowMs();
    }
  }
  const std::vector<int> levels = DpiLevels(w);
  std::printf("fast drag over 100 values: %zu frames sent, last frame %.1f ms after the release, "
              "mouse ends at %d, slider at %d\n",
              levels.size() - before, last_frame - released, levels.back(), Slider().GetProgress());
}

}  // namespace
