// Selecting a profile reaches the simulated mouse: the selection posts task
// 12, a worker pass runs it, and the mouse's memory holds the new profile.
#include <gtest/gtest.h>

#include "periconf/product/language_ids.h"
#include "periconf/product/task_codes.h"
#include "periconf/app/worker_pass.h"
#include "periconf/settings/profile_switch.h"
#include "tests/device/sim_fixture.h"
#include "tests/storage/storage_fixture.h"

namespace storagetest {
namespace {

// The main window's side of a pass, over the simulator's device link.
class SimHost : public WorkerHost {
 public:
  explicit SimHost(SimRig& rig) : rig_(rig) {}
  void PollDevice() override {}
  LiveLightingState GetLiveLightingState() override { return {}; }
  void SendMusicFrame() override {}
  void SendScreenFrame() override {}
  void StartAudio() override {}
  void DiscoverDevices() override { rig_.link->Rediscover(); }
  bool DevicePresent() override { return rig_.link->state().device_present; }
  void EnableMainWindow(bool) override {}
  void CloseWaitDialog() override {}
  void Sleep(int milliseconds) override { sleeps.push_back(milliseconds); }
  std::vector<int> sleeps;

 private:
  SimRig& rig_;
};

struct Link {
  const char* name;
  bool cable;
  int connection;
};

TEST(ProfileSwitchSimTest, SelectedProfileBecomesTheMousesActiveProfile) {
  for (const Link& link : {Link{"cable", true, 0}, Link{"receiver", false, 2}}) {
    SCOPED_TRACE(link.name);
    mousesim::ControlSettings control;
    control.cable = link.cable;
    control.receiver = !link.cable;
    SimRig rig(std::string("storage-sim-") + link.name, control);
    ASSERT_TRUE(rig.loaded()) << SimLibraryPath();
    rig.link->Rediscover();
    ASSERT_EQ(rig.link->state().connection, link.connection);

    std::wstring folder = DataFolder(std::string("switch-db-") + link.name);
    ConfigDatabase db(DatabaseKind::kConfiguration);
    ASSERT_TRUE(db.OpenForProduct(folder, kStem));
    ProfileList list;
    int wakeup = 0;
    LoadProfileList(db, DeviceFamily::kMouse, language::kEnglish, [](int) { return L"Profile"; }, &list, &wakeup);

    SimHost host(rig);
    WorkerPass pass(&host);
    pass.SetRoutine(task::kSwitchProfile, [&] {
      SwitchMouseProfile(
          list, rig.link->state().connection,
          [&](CommandFrame* frame, bool wantReply) { rig.manager->SendCommand(frame, wantReply); },
          [&](int ms) { host.Sleep(ms); });
    });

    for (int index : {1, 2, 0}) {
      pass.PostTask(SelectProfile(db, DeviceFamily::kMouse, index, &list));
      pass.Run();
      const int expected = index + 1;
      EXPECT_EQ(mousesim::ReadMemorySnapshot(rig.folder)["active_profile"], std::to_string(expected));
      EXPECT_EQ(db.GetActiveProfile(), expected);
    }
    auto frames = rig.Frames();
    ASSERT_FALSE(frames.empty());
    EXPECT_EQ(frames.back().outcome, "applied");
    EXPECT_EQ(frames.back().bytes[link.cable ? 2 : 6], 0xF7);
    EXPECT_EQ(host.sleeps, (std::vector<int>{kProfileSwitchPauseMs, 100, kProfileSwitchPauseMs, 100,
                                              kProfileSwitchPauseMs, 100}));
    EXPECT_TRUE(pass.queue().Empty());
  }
}

}  // namespace
}  // namespace storagetest
