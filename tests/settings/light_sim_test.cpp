// Lighting reaches the simulated mouse: handlers store and post, worker
// passes run task 15, and live colour frames go out; the mouse's memory and
// frame log say what arrived.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "periconf/settings/light_page.h"
#include "periconf/settings/light_tasks.h"
#include "periconf/settings/music_page.h"
#include "tests/device/sim_worker_host.h"
#include "tests/settings/synthetic_audio.h"
#include "tests/storage/storage_fixture.h"

namespace {

// Runs lighting from the page's handlers to the simulated mouse and checks the frame bytes and the
// memory they change. LightRig joins the parts: a handler writes to the database and posts a task,
// RunTasks works through the queue, and the task sends what the database holds by then. The live
// tests skip the queue and call the screen and music senders directly with a painted screen or
// synthetic audio.
constexpr int kProfile = 1;

LayoutLight Layout() {
  LayoutLight light;
  light.default_mode = 4;
  light.default_brightness = 3;
  light.default_speed = 1;
  light.modes = {{L"872", 872, 3, 0x03}, {L"873", 873, 4, 0x27}, {L"874", 874, 5, 0x81}, {L"875", 875, 6, 0x43}};
  return light;
}

// The members are built in the order they are declared, and later ones take references to earlier
// ones: host needs sim, pass needs host, and tasks needs sim, db and host. Keep that order when
// adding to it. The constructor opens the database before it loads the page, because loading
// creates the mode records there.
class LightRig {
 public:
  LightRig(const std::string& name, bool cable) : sim("light-sim-" + name, mousesim::Plugged(cable, !cable)), host(sim), pass(&host) {
    sim.link->Rediscover();
    db.OpenForProduct(storagetest::DataFolder("light-" + name), storagetest::kStem);
    db.WriteDefaultConfig(kProfile);
    tasks.InstallInto(&pass);
    logic.LoadLightPage(kProfile, 601, Layout());
  }
  // Call this between groups of handler calls. Until the queue is empty again, handlers other than
  // a mode selection store their value without posting.
  void RunTasks() {
    while (!pass.queue().Empty()) pass.Run();
  }
  std::map<std::string, std::string> Memory() { return mousesim::ReadMemorySnapshot(sim.folder); }
  // Gives the bytes of the last frame the mouse applied, passing over those with another outcome.
  // The result is empty if none was applied.
  std::vector<std::uint8_t> LastCommand() {
    std::vector<std::uint8_t> last;
    for (auto& entry : sim.Frames()) {
      if (entry.outcome == "applied") last = entry.bytes;
    }
    return last;
  }

  SimRig sim;
  SimWorkerHost host;
  WorkerPass pass;
  ConfigDatabase db{DatabaseKind::kConfiguration};
  SimTasks tasks{sim, db, host};
  // The logic sees the real queue of the worker pass, so whether a handler posts depends on what
  // is still waiting there. The wait flag is dropped.
  LightPageLogic logic{db, {[this](int code, bool) { pass.PostTask(code); }, [this] { return pass.queue().Empty(); }}};
};
class LightSimTest : public testing::TestWithParam<bool> {};

TEST_P(LightSimTest, ModeAndParametersReachTheMouse) {
  const bool cable = GetParam();
  LightRig rig(cable ? "mode-cable" : "mode-receiver", cable);
  rig.logic.OnLightModeSelect(kProfile, 3);
  // The selection's task is still queued, so this value is only stored. It reaches the mouse
  // because the task reads the record when it runs.
  rig.logic.OnBrightness(kProfile, 2);
  rig.RunTasks();
  // The queue is empty again, so this call posts; the three after it ride along with its task.
  rig.logic.OnSpeed(kProfile, 1);
  rig.logic.OnPresetColour(kProfile, 7);
  rig.logic.OnDirection(kProfile, false);
  rig.logic.OnColourEdit(kProfile, {255, 0, 0});
  rig.RunTasks();
  // After FC come the mode less one (3 is sent as 02), brightness 2, speed 1, preset 7, direction
  // 1 for false, then red, green and blue.
  EXPECT_EQ(rig.LastCommand(), ExpectedFrame(cable, {0xFC, 0x02, 0x02, 0x01, 0x07, 0x01, 0xFF, 0x00, 0x00}));
  auto memory = rig.Memory();
  EXPECT_EQ(memory["profile1.light.mode"], "2");
  EXPECT_EQ(memory["profile1.light.brightness"], "2");
  EXPECT_EQ(memory["profile1.light.preset"], "7");
  EXPECT_EQ(memory["profile1.light.color"], "FF0000");

  // Area colours are stored but never sent: the frame carries the mode's colour.
  rig.logic.OnLightModeSelect(kProfile, 5);
  rig.logic.OnAreaEdit(kProfile, {0, 0, 255});
  rig.RunTasks();
  // Mode 5 goes out as 04, with the layout's default brightness 3 and speed 1 and the white of a
  // new record.
  EXPECT_EQ(rig.LastCommand(), ExpectedFrame(cable, {0xFC, 0x04, 0x03, 0x01, 0x00, 0x00, 0xFF, 0xFF, 0xFF}));
  EXPECT_EQ(rig.Memory()["profile1.light.color"], "FFFFFF");
}

// The parameter is true for the cable, and the generator turns it into a readable test name.
INSTANTIATE_TEST_SUITE_P(Links, LightSimTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "cable" : "receiver"; });

// Colours the test puts on its "screen".
class PaintedScreen : public ScreenSampler {
 public:
  bool Sample(const std::array<ScreenPoint, kLightZoneCount>& points, ZoneColours* colours) override {
    asked = points;
    // Each zone gets its own multiple, so swapped zones would show: zone 6 is 7 * 0x010203 =
    // 0x070E15.
    for (int z = 0; z < kLightZoneCount; ++z) (*colours)[z] = 0x010203u * static_cast<std::uint32_t>(z + 1);
    return true;
  }
  std::array<ScreenPoint, kLightZoneCount> asked{};
};

TEST(LightLiveFrames, ScreenColoursReachTheMouseAtMostEveryHundredMilliseconds) {
  LightRig rig("screen", true);
  PaintedScreen screen;
  FrameThrottle throttle(kScreenFrameInterval);
  ZoneColours previewed{};
  auto preview = [&previewed](const ZoneColours& c) { previewed = c; };
  EXPECT_TRUE(SendScreenColourFrame(throttle, 1200, 700, screen, preview, *rig.sim.manager));
  // Shares the throttle with the call before and follows it at once, so the interval has not
  // passed and nothing is sent; live.frames below stays at 1.
  EXPECT_FALSE(SendScreenColourFrame(throttle, 1200, 700, screen, preview, *rig.sim.manager));
  // The sample points scale with the screen: zone 0 lies at 1/2 of the width and 1/5 of the
  // height, zone 6 at 2/3 and 4/5.
  EXPECT_EQ(screen.asked[0].x, 600);
  EXPECT_EQ(screen.asked[0].y, 140);
  EXPECT_EQ(screen.asked[6].x, 800);
  EXPECT_EQ(screen.asked[6].y, 560);
  EXPECT_EQ(previewed[6], 0x070E15u);
  auto memory = rig.Memory();
  EXPECT_EQ(memory["live.frames"], "1");
  // The mouse holds red first, while the sampled value has red in its lowest byte, so 0x010203
  // reads back as 030201.
  EXPECT_EQ(memory["live.zone0"], "030201");
  EXPECT_EQ(memory["live.zone6"], "150E07");
  // An unknown screen size sends nothing.
  FrameThrottle fresh(kScreenFrameInterval);
  EXPECT_FALSE(SendScreenColourFrame(fresh, 0, 700, screen, preview, *rig.sim.manager));
}

TEST(LightLiveFrames, MusicFramesCarryTheImagesZoneColours) {
  LightRig rig("music", true);
  Visualizer visualizer;
  visualizer.SetupVisualizer(std::make_unique<SyntheticAudio>(SyntheticAudio::Sound::kTone));
  MusicPageLogic music(rig.db, visualizer);
  music.LoadMusicPage(kProfile);
  for (int i = 0; i < 10; ++i) visualizer.RunPass();
  EXPECT_FALSE(visualizer.enabled());
  EXPECT_TRUE(SendMusicFrame(visualizer, nullptr, *rig.sim.manager));
  // The passes above left the visualizer disabled; sending the first music frame is what enables
  // it.
  EXPECT_TRUE(visualizer.enabled());
  auto memory = rig.Memory();
  EXPECT_EQ(memory["live.zone0"], "00FEFE");  // cyan
  EXPECT_EQ(memory["live.zone2"], "00FE00");
  EXPECT_EQ(memory["live.zone4"], "FEFE00");
  EXPECT_EQ(memory["live.zone6"], "FE0000");
}

// The worker sets audio up before its first music frame, long after the
// page has given the visualizer the stored effect: the set-up keeps it.
TEST(LightLiveFrames, AudioSetUpAfterThePageLoadedKeepsTheStoredEffect) {
  LightRig rig("music-late", true);
  Visualizer visualizer;
  MusicPageLogic music(rig.db, visualizer);
  music.LoadMusicPage(kProfile);
  music.OnMusicEffect(kProfile, music_effect::kColourRows);
  visualizer.SetupVisualizer(std::make_unique<SyntheticAudio>(SyntheticAudio::Sound::kTone));
  // The passes come after the set-up so that the frame is made from the new audio source.
  for (int i = 0; i < 10; ++i) visualizer.RunPass();
  EXPECT_TRUE(SendMusicFrame(visualizer, nullptr, *rig.sim.manager));
  auto memory = rig.Memory();
  EXPECT_EQ(memory["live.zone0"], "00FEFE");
  EXPECT_EQ(memory["live.zone6"], "FE0000");
}

}  // namespace
