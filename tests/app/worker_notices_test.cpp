/*
 * Tests two ways in which a worker passes news to the window. WorkerNotices gathers bits: Raise
 * calls the attached wake function only when nothing was waiting, and Take returns the bits and
 * clears them, so the next Raise wakes again. LatestValue keeps only the newest value, and Put's
 * result tells whether it differs from the one before.
 */
#include "periconf/app/worker_notices.h"

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <thread>

namespace {

TEST(WorkerNotices, ManyNoticesBeforeALookWakeTheWindowOnce) {
  WorkerNotices notices;
  int wakes = 0;
  notices.Attach([&wakes] { ++wakes; });
  notices.Raise(notice::kLinkChanged);
  notices.Raise(notice::kBusyChanged);
  notices.Raise(notice::kLinkChanged);
  EXPECT_EQ(wakes, 1);
  // The notice raised twice comes out as one bit.
  EXPECT_EQ(notices.Take(), notice::kLinkChanged | notice::kBusyChanged);
  EXPECT_EQ(notices.Take(), 0u);

  notices.Raise(notice::kReloadPages);
  EXPECT_EQ(wakes, 2) << "after a look the next notice wakes again";
}

TEST(WorkerNotices, NoticesRaisedBeforeAttachWakeOnAttachAndNoneAfterDetach) {
  WorkerNotices notices;
  notices.Raise(notice::kLinkChanged);
  int wakes = 0;
  notices.Attach([&wakes] { ++wakes; });
  // Attach itself makes this wake, because a notice was waiting already.
  EXPECT_EQ(wakes, 1);
  EXPECT_EQ(notices.Take(), notice::kLinkChanged);
  notices.Detach();
  notices.Raise(notice::kLinkChanged);
  EXPECT_EQ(wakes, 1);
}

TEST(WorkerNotices, NoticesRaisedWhileTheWindowLooksAreNeitherLostNorLeftUnwoken) {
  WorkerNotices notices;
  std::atomic<bool> woken{false};
  notices.Attach([&woken] { woken = true; });
  std::atomic<bool> done{false};
  std::thread worker([&] {
    // The shift runs through the bits 1, 2, 4, 8 and 16, together 0x1F.
    for (int i = 0; i < 20000; ++i) notices.Raise(1u << (i % 5));
    done = true;
  });
  unsigned seen = 0;
  while (!done) {
    // The window looks only when woken, as the posted message makes it.
    if (!woken.exchange(false)) continue;
    // The wake flag was cleared before this Take. In the other order a wake between the two would
    // be wiped, and its notices would wait unannounced.
    seen |= notices.Take();
  }
  worker.join();
  // After the join nothing more is raised, so these are the notices that came after the last look.
  const unsigned left = notices.Take();
  if (left != 0) EXPECT_TRUE(woken) << "notices wait without a wake";
  EXPECT_EQ(seen | left, 0x1Fu);
}

TEST(LatestValue, TheWindowTakesTheNewestOnceAndAnUnchangedValueWakesNobody) {
  using Zones = std::array<unsigned, 2>;
  LatestValue<Zones> colours;
  Zones seen{};
  EXPECT_FALSE(colours.Take(&seen)) << "nothing put yet";
  EXPECT_TRUE(colours.Put({1, 2}));
  EXPECT_TRUE(colours.Put({3, 4}));
  EXPECT_FALSE(colours.Put({3, 4})) << "unchanged";
  ASSERT_TRUE(colours.Take(&seen));
  EXPECT_EQ(seen, (Zones{3, 4})) << "only the newest";
  EXPECT_FALSE(colours.Take(&seen)) << "nothing new since";
  // Put compares with the last value put, even when that has been taken already.
  EXPECT_FALSE(colours.Put({3, 4})) << "still unchanged after the take";
  EXPECT_TRUE(colours.Put({0, 0})) << "a value equal to the empty one still counts";
  ASSERT_TRUE(colours.Take(&seen));
  EXPECT_EQ(seen, (Zones{0, 0}));
}

}  // namespace
