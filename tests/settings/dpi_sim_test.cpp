// The DPI page's settings reach the simulated mouse: a handler stores and
// posts, worker passes run the task, and the mouse's memory and frame log
// say what arrived. Every scenario runs by cable and through the receiver.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "periconf/settings/dpi_page.h"
#include "periconf/settings/dpi_tasks.h"
#include "tests/device/sim_worker_host.h"
#include "tests/storage/storage_fixture.h"

namespace {

constexpr int kProfile = 1;

struct Link {
  const char* name;
  bool cable;
};
const Link kLinks[] = {{"cable", true}, {"receiver", false}};

// Exactly one of the two links is plugged in, so whatever the simulated mouse receives came by the
// link under test.
mousesim::ControlSettings Plugged(bool cable, mousesim::MouseState mouse = mousesim::MouseState::On) {
  mousesim::ControlSettings control;
  control.cable = cable;
  control.receiver = !cable;
  control.mouse = mouse;
  return control;
}

// The window's side: database, page logic and worker over one simulator.
class DpiRig {
 public:
  // Rediscover runs first so that the connection is settled before a test asks for it, and the
  // default configuration can only be written once the database is open. No pass runs in here,
  // which matters because the callback held by tasks uses members that are declared after it.
  DpiRig(const std::string& name, const mousesim::ControlSettings& control)
      : sim("settings-sim-" + name, control), host(sim), pass(&host) {
    sim.link->Rediscover();
    db.OpenForProduct(storagetest::DataFolder("dpi-" + name), storagetest::kStem);
    db.WriteDefaultConfig(kProfile);
    tasks.InstallInto(&pass);
  }

  int Connection() const { return sim.link->state().connection; }
  // Passes repeat until the queue is empty, so a task posted while another one runs is carried out
  // too. A task that posted itself on each run would keep this from returning.
  void RunTasks() {
    while (!pass.queue().Empty()) pass.Run();
  }
  // The snapshot is read afresh on each call, so a value asked for after RunTasks is never one
  // left over from before it.
  std::string Memory(const std::string& key) { return mousesim::ReadMemorySnapshot(sim.folder)[key]; }
  // A failed read is not reported on its own: value starts out empty, and the caller's comparison
  // then shows the difference.
  std::wstring Stored(const std::wstring& key) {
    std::wstring value;
    db.GetConfigValue(kProfile, key, &value);
    return value;
  }
  // Frames the mouse got other than status queries.
  std::vector<mousesim::FrameLogEntry> Commands() const {
    std::vector<mousesim::FrameLogEntry> commands;
    for (auto& entry : sim.Frames()) {
      // The filter goes by outcome alone, so a frame that reached the mouse without being applied
      // stays in the list and the scenarios' check for "applied" can catch it.
      if (entry.outcome != "answered") commands.push_back(entry);
    }
    return commands;
  }

  // The order of the members matters. Those further down keep references or pointers to those
  // above, so the simulator has to be built first and destroyed last.
  SimRig sim;
  SimWorkerHost host;
  WorkerPass pass;
  ConfigDatabase db{DatabaseKind::kConfiguration};
  // The callback uses logic and reloads, which are constructed later. That works because it is
  // called from a running task, long after the constructor has finished.
  SimTasks tasks{sim, db, host, [this] {
                   logic.LoadDpiPage(kProfile);
                   ++reloads;
                 }};
  DpiPageLogic logic{db, {[this](int code) { pass.PostTask(code); }, [this] { return pass.queue().Empty(); }}};
  int reloads = 0;
};

struct Scenario {
  const char* name;
  std::function<void(DpiRig&)> act;
  std::vector<std::pair<std::wstring, std::wstring>> stored;  // rows of the profile afterwards
  std::vector<std::pair<std::string, std::string>> memory;    // the mouse's memory afterwards
  // Unless fixed_header is set, ExpectedFrame turns these bytes into the whole frame for the link
  // in use, so one row serves both links.
  std::vector<std::uint8_t> command;                          // the last frame's command and parameters
  bool fixed_header = false;                                  // command holds frame bytes 1.. instead
};

// Ids and positions map by fixed offsets: report rate radio 526 is stored as 526 - 525 = 1, stage
// radio 547 as 547 - 544 = 3, and slider position 15 as (15 + 1) * 100 = 1600 DPI. A DPI frame
// carries the stage, its colour index, the level, then red, green and blue. The level is the DPI
// over 100, less one, so 6400 goes out as 63.
const Scenario kScenarios[] = {
    {"report rate radio 526", [](DpiRig& r) { r.logic.OnReportRate(kProfile, 526); },
     {{L"report_rate", L"1"}},
     {{"profile1.report_rate", "1"}},
     {0xF8, 0x01}},
    {"slider to 15 with stage 2 selected",
     [](DpiRig& r) {
       // Loading makes the page take over the stored stage 2. The later scenario that moves the
       // slider without loading writes dpi_group0_value, while its frame still carries the stored
       // stage 2.
       r.logic.LoadDpiPage(kProfile);
       r.logic.OnDpiSlider(kProfile, SliderEvent::kMoved, 15);
       // The release passes position 0, yet 1600 must remain stored: the value comes from the
       // move, not from the release.
       r.logic.OnDpiSlider(kProfile, SliderEvent::kReleased, 0);
     },
     {{L"dpi_group2_value", L"1600"}, {L"dpi_index", L"2"}},
     {{"profile1.dpi.active", "2"}, {"profile1.dpi.stage2.value", "1600"}, {"profile1.dpi.stage2.level", "15"}},
     {0xF9, 0x02, 0x02, 15, 0x00, 0x00, 0xFF}},
    {"stored DPI off the table goes as 0xFF",
     [](DpiRig& r) {
       // 3250 lies between two levels of 100 DPI, so the frame has no level to name. The database
       // keeps 3250 while the mouse's memory reads 3200.
       r.db.SetConfigValue(kProfile, L"dpi_group3_value", L"3250");
       r.logic.OnDpiStage(kProfile, 547, 3, nullptr);
     },
     {{L"dpi_index", L"3"}, {L"dpi_group3_value", L"3250"}},
     {{"profile1.dpi.active", "3"}, {"profile1.dpi.stage3.value", "3200"}, {"profile1.dpi.stage3.color", "FFFF00"}},
     {0xF9, 0x03, 0x03, 0xFF, 0xFF, 0xFF, 0x00}},
    {"recolour stage 4 with the fourth preset",
     [](DpiRig& r) {
       r.logic.LoadDpiPage(kProfile);
       r.logic.OnDpiStage(kProfile, 548, kStageColourArea, [](std::uint32_t) { return PaletteChoice{0x00FFFF, 3}; });
     },
     {{L"dpi_index", L"4"}, {L"dpi_group4_rgb", L"65535"}, {L"dpi_color4_value", L"3"}},
     {{"profile1.dpi.active", "4"},
      {"profile1.dpi.stage4.color", "FFFF00"},
      {"profile1.dpi.stage4.color_index", "3"},
      {"profile1.dpi.stage4.value", "6400"}},
     {0xF9, 0x04, 0x03, 63, 0xFF, 0xFF, 0x00}},
    {"first DPI change of the default database sends stage 2",
     [](DpiRig& r) { r.logic.OnDpiSlider(kProfile, SliderEvent::kMoved, 10); },
     {{L"dpi_group0_value", L"1100"}, {L"dpi_index", L"2"}},
     {{"profile1.dpi.active", "2"}, {"profile1.dpi.stage2.value", "2400"}, {"profile1.dpi.stage0.value", "800"}},
     {0xF9, 0x02, 0x02, 23, 0x00, 0x00, 0xFF}},
    {"debounce slider to 9", [](DpiRig& r) { r.logic.OnAntishake(kProfile, SliderEvent::kMoved, 9); },
     {{L"antishake_time", L"9"}},
     {{"profile1.debounce", "9"}},
     {0x2B, 0xAA, 0x55, 0xCC, 0x33, 0x03, 0x09},
     true},
};

TEST(DpiSimTest, PageSettingsReachTheMousesActiveProfile) {
  for (const Link& link : kLinks) {
    for (const Scenario& s : kScenarios) {
      SCOPED_TRACE(std::string(link.name) + ": " + s.name);
      // The scenario's index goes into the name, as in "cable-0", so each run gets a simulator
      // folder and a database of its own and starts from the defaults.
      DpiRig rig(std::string(link.name) + "-" + std::to_string(&s - kScenarios), Plugged(link.cable));
      ASSERT_TRUE(rig.sim.loaded()) << SimLibraryPath();
      ASSERT_EQ(rig.Connection(), link.cable ? 0 : 2);

      // The handler only stores and posts. Nothing reaches the mouse until RunTasks, so the checks
      // have to come after both.
      s.act(rig);
      rig.RunTasks();

      for (const auto& [key, value] : s.stored) EXPECT_EQ(rig.Stored(key), value) << testing::PrintToString(key);
      for (const auto& [key, value] : s.memory) EXPECT_EQ(rig.Memory(key), value) << key;
      const auto commands = rig.Commands();
      // This has to be an assertion that ends the test, since back() on an empty vector is
      // undefined.
      ASSERT_FALSE(commands.empty());
      EXPECT_EQ(commands.back().outcome, "applied");
      std::vector<std::uint8_t> expected = s.command;
      // Builds the frame for fixed_header rows: a zero byte in front, then the command, then zeros
      // up to kFrameSize. The debounce row becomes 00 2B AA 55 CC 33 03 09 00 and so on, the same
      // by cable and by receiver.
      expected.insert(expected.begin(), 0x00);
      expected.resize(kFrameSize, 0);
      EXPECT_EQ(commands.back().bytes, s.fixed_header ? expected : ExpectedFrame(link.cable, s.command));
    }
  }
}

TEST(DpiSimTest, FactoryResetRestoresTheMouseAndReloadsButKeepsTheDatabase) {
  for (const Link& link : kLinks) {
    SCOPED_TRACE(link.name);
    DpiRig rig(std::string("reset-") + link.name, Plugged(link.cable));
    ASSERT_TRUE(rig.sim.loaded()) << SimLibraryPath();
    rig.logic.OnReportRate(kProfile, 528);
    rig.logic.OnDpiStage(kProfile, 545, 3, nullptr);
    rig.RunTasks();
    // Both values must first differ from the factory's 0 and 2, or the checks after the reset
    // would pass without one.
    ASSERT_EQ(rig.Memory("profile1.report_rate"), "3");
    ASSERT_EQ(rig.Memory("profile1.dpi.active"), "1");
    // The rows are read past ConfigDatabase and after the earlier tasks have run, so a later
    // difference can only come from the reset.
    storagetest::RawDb raw(WideFromUtf8(rig.db.Path()));
    const auto rows = raw.Rows("SELECT * FROM t_configdata ORDER BY config_id");

    rig.pass.PostTask(task::kFactoryReset);
    rig.RunTasks();

    EXPECT_EQ(rig.Memory("profile1.report_rate"), "0");
    EXPECT_EQ(rig.Memory("profile1.dpi.active"), "2");
    EXPECT_EQ(rig.Commands().back().bytes, ExpectedFrame(link.cable, {0xFB}));
    EXPECT_EQ(raw.Rows("SELECT * FROM t_configdata ORDER BY config_id"), rows);
    EXPECT_EQ(rig.reloads, 1);
    // The page now shows what the database kept, rate 3 and stage 1, although the mouse itself is
    // back at 0 and 2.
    EXPECT_EQ(rig.logic.view().report_rate_radio, 3);
    EXPECT_EQ(rig.logic.view().checked_stage, 1);
  }
}

TEST(DpiSimTest, WithTheMouseOffNothingIsSentButEverythingIsStored) {
  DpiRig rig("mouse-off", Plugged(false, mousesim::MouseState::Off));
  ASSERT_TRUE(rig.sim.loaded()) << SimLibraryPath();
  // The receiver is found even though its mouse is off, so a present device does not imply a
  // connection.
  ASSERT_TRUE(rig.sim.link->state().device_present);
  ASSERT_EQ(rig.Connection(), -1);

  rig.logic.LoadDpiPage(kProfile);
  rig.logic.OnReportRate(kProfile, 527);
  rig.logic.OnAntishake(kProfile, SliderEvent::kMoved, 20);
  rig.logic.OnDpiSlider(kProfile, SliderEvent::kMoved, 40);
  rig.logic.OnDpiStage(kProfile, 544, 3, nullptr);
  rig.pass.PostTask(task::kFactoryReset);
  rig.RunTasks();

  EXPECT_TRUE(rig.Commands().empty());
  EXPECT_EQ(rig.Stored(L"report_rate"), L"2");
  EXPECT_EQ(rig.Stored(L"antishake_time"), L"20");
  EXPECT_EQ(rig.Stored(L"dpi_group2_value"), L"4100");
  EXPECT_EQ(rig.Stored(L"dpi_index"), L"0");
  // The reset could not be sent, and the page is still reloaded once.
  EXPECT_EQ(rig.reloads, 1);
}

}  // namespace

TEST(DpiSimTest, AFailedTaskSaysWhatFailedWithItsCommand) {
  struct Case {
    const char* name;
    mousesim::ControlSettings control;
    // Runs on a finished rig just before the task is posted, so the fault meets the task and not
    // the rig's setup.
    std::function<void(DpiRig&)> spoil;
    int code;
    TaskFault fault;
    int command;
    const char* error;  // how the error text begins
  };
  // Starts from the same plugging as the case that uses it, so Change alters nothing but the
  // failing writes.
  mousesim::ControlSettings failing = Plugged(false);
  failing.fail_writes = 1;
  const Case cases[] = {
      {"write refused", Plugged(false), [failing](DpiRig& r) { r.sim.Change(failing); }, task::kSendReportRate,
       TaskFault::kDevice, 0xF8, "write failed"},
      {"mouse off", Plugged(false, mousesim::MouseState::Off), [](DpiRig&) {}, task::kSendDpi, TaskFault::kDevice,
       0xF9, "no connection"},
      {"stored rate not a number", Plugged(true),
       [](DpiRig& r) { r.db.SetConfigValue(kProfile, L"report_rate", L"fast"); }, task::kSendReportRate,
       TaskFault::kData, 0xF8, "stored report_rate"},
      {"database closed", Plugged(true), [](DpiRig& r) { r.db.Close(); }, task::kSendDebounce, TaskFault::kProgram,
       0x2B, "reading antishake_time: SQLite result"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DpiRig rig(std::string("failure-") + std::to_string(&c - cases), c.control);
    ASSERT_TRUE(rig.sim.loaded()) << SimLibraryPath();
    c.spoil(rig);
    rig.pass.PostTask(c.code);
    rig.RunTasks();
    // One post must leave one failure, and front() below needs it to be there.
    ASSERT_EQ(rig.tasks.failures.size(), 1u);
    const auto& [code, result] = rig.tasks.failures.front();
    EXPECT_EQ(code, c.code);
    EXPECT_EQ(result.fault, c.fault);
    EXPECT_EQ(result.command, c.command);
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test: 0 if the text begins with c.error, npos otherwise.
    EXPECT_EQ(result.error.rfind(c.error, 0), 0u) << result.error;
  }
}
