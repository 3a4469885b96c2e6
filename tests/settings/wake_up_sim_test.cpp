// The wake-up method from the stored value to the simulated mouse: through
// the receiver it reaches the mouse's memory, on the cable it stays stored.
#include <gtest/gtest.h>

#include <string>

#include "periconf/settings/wake_up.h"
#include "tests/device/sim_fixture.h"
#include "tests/storage/storage_fixture.h"

namespace {

// One row gives the link and the stored method, then what must come of it. In the receiver rows
// the memory byte is the method less one: method 2 gives "1", method 1 gives "0".
struct Case {
  const char* name;
  bool cable;
  int method;
  bool sent;
  const char* memory;  // the mouse's wake-up byte afterwards
};
const Case kCases[] = {
    {"receiver, method 2", false, 2, true, "1"},
    {"receiver, method 1", false, 1, true, "0"},
    {"cable, method 2", true, 2, false, "0"},
};

TEST(WakeUpMethod, ReachesTheMouseOnlyThroughTheReceiver) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    mousesim::ControlSettings control;
    control.cable = c.cable;
    control.receiver = !c.cable;
    SimRig sim(std::string("wake-up-") + (c.cable ? "cable" : "receiver") + std::to_string(c.method), control);
    sim.link->Rediscover();
    ConfigDatabase db(DatabaseKind::kConfiguration);
    db.OpenForProduct(storagetest::DataFolder(std::string("wake-up-") + c.name), storagetest::kStem);
    // Storing needs the default rows, since SetConfigValue changes a row but doesn't add one.
    db.WriteDefaultConfig(1);

    ASSERT_TRUE(StoreWakeUpMethod(db, c.method));
    EXPECT_EQ(ReadWakeUpMethod(db), c.method);
    EXPECT_EQ(SendWakeUpMethod(db, sim.link->state().connection, *sim.manager).ok(), c.sent);
    EXPECT_EQ(mousesim::ReadMemorySnapshot(sim.folder)["wakeup_method"], c.memory);
    // The byte alone can't tell the method 1 case from an unsent one, as both end at "0". The
    // count of applied frames does: one through the receiver, none on the cable.
    int wake_up_frames = 0;
    for (const auto& entry : sim.Frames()) wake_up_frames += entry.outcome == "applied" ? 1 : 0;
    EXPECT_EQ(wake_up_frames, c.sent ? 1 : 0);
  }
}

TEST(WakeUpMethod, OnlyTheTwoMethodsAreStoredOrSent) {
  mousesim::ControlSettings control;
  SimRig sim("wake-up-bad", control);
  sim.link->Rediscover();
  ConfigDatabase db(DatabaseKind::kConfiguration);
  db.OpenForProduct(storagetest::DataFolder("wake-up-bad"), storagetest::kStem);
  db.WriteDefaultConfig(1);
  EXPECT_FALSE(StoreWakeUpMethod(db, 3));
  // The refused 3 leaves the default method in place.
  EXPECT_EQ(ReadWakeUpMethod(db), 1);
  // A hand-edited row is not sent.
  db.SetConfigValue(1, L"wakeupmethod", L"7");
  // A stored value outside the two methods reads as 0, and the send then fails and leaves the
  // mouse's byte at "0".
  EXPECT_EQ(ReadWakeUpMethod(db), 0);
  EXPECT_FALSE(SendWakeUpMethod(db, sim.link->state().connection, *sim.manager));
  EXPECT_EQ(mousesim::ReadMemorySnapshot(sim.folder)["wakeup_method"], "0");
}

}  // namespace
