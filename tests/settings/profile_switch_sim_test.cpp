// Selecting a profile reaches the simulated mouse: the selection posts task
// 12, a worker pass runs it, and the mouse's memory holds the new profile.
#include <gtest/gtest.h>

#include "periconf/product/language_ids.h"
#include "periconf/product/task_codes.h"
#include "periconf/app/worker_pass.h"
#include "periconf/settings/profile_switch.h"
#include "tests/device/sim_worker_host.h"
#include "tests/storage/storage_fixture.h"

namespace storagetest {
namespace {

// Takes a profile selection all the way to a simulated mouse, once by cable and once through the
// receiver. SelectProfile updates the list and gives the task to post, the worker pass runs it,
// and the mouse's memory, the database and the recorded frames must then agree. The current
// profile has to be copied into the tasks' selection before Run.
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

    SimWorkerHost host(rig);
    WorkerPass pass(&host);
    SimTasks tasks(rig, db, host);
    tasks.InstallInto(&pass);

    // Indexes count from 0 and profiles from 1, so index 1 gives profile 2. Ending with 0 makes
    // the return to the first profile a real change.
    for (int index : {1, 2, 0}) {
      pass.PostTask(SelectProfile(db, DeviceFamily::kMouse, index, &list));
      tasks.selection.current_profile = list.currentProfile;
      pass.Run();
      const int expected = index + 1;
      EXPECT_EQ(mousesim::ReadMemorySnapshot(rig.folder)["active_profile"], std::to_string(expected));
      EXPECT_EQ(db.GetActiveProfile(), expected);
    }
    auto frames = rig.Frames();
    ASSERT_FALSE(frames.empty());
    EXPECT_EQ(frames.back().outcome, "applied");
    // The same command byte stands at 2 in the cable's frame and at 6 in the receiver's, which has
    // a longer head.
    EXPECT_EQ(frames.back().bytes[link.cable ? 2 : 6], 0xF7);
    // One pair of pauses for each of the three selections, so a task that ran twice or not at all
    // would show.
    EXPECT_EQ(host.sleeps, (std::vector<int>{kProfileSwitchPauseMs, 100, kProfileSwitchPauseMs, 100,
                                              kProfileSwitchPauseMs, 100}));
    EXPECT_TRUE(pass.queue().Empty());
    EXPECT_TRUE(tasks.failures.empty());
  }
}

}  // namespace
}  // namespace storagetest
