// A storm of plugs, unplugs and switch-offs of cable and receiver at random
// intervals against the open window: the window keeps answering, ends
// showing the true link state, and holds no more handles, GDI and USER
// objects, threads or memory after the storm than before it.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <random>

#include "periconf/ui/skin_images.h"
#include "periconf/ui/window_ids.h"
#include "tests/reliability/process_resources_win32.h"
#include "tests/ui/main_window_fixture_win32.h"

namespace {

using mousesim::ControlSettings;
using mousesim::MouseState;
using mousesim::Plugged;

constexpr int kWarmUpCycles = 10;
constexpr int kStormCycles = 100;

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
  const ProcessResources before = MeasureProcessResources();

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

  const ProcessResources after = MeasureProcessResources();
  PrintResources(before, after);
  ExpectNoGrowth(before, after);
}

}  // namespace
