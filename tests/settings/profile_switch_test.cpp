// Task 12's frame, through a sender that records what it is given.
#include <gtest/gtest.h>

#include <vector>

#include "periconf/settings/profile_switch.h"

namespace {

// Checks the frame that SwitchMouseProfile builds for each kind of connection. Two lambdas stand
// in for the device and the clock: one records the frame and reports success, the other records
// the pause without sleeping. Where nothing may be sent, no pause may happen either.
struct SentFrame {
  CommandFrame frame;
  bool wantReply;
};

struct SwitchCase {
  const char* name;
  int connection;
  int profile;
  std::vector<std::uint8_t> head;  // bytes from 0 on; empty: nothing sent
};

TEST(ProfileSwitchTest, SendsTheCurrentEntrysProfileInTheConnectionsForm) {
  // In the low byte case, 0x0102 is cut to 0x02, so the frame is the same as for profile 2.
  const SwitchCase cases[] = {
      {"cable", 0, 2, {0x00, 0x08, 0xF7, 0x02}},
      {"receiver", 1, 2, {0x00, 0xBB, 0xAA, 0x99, 0x88, 0x09, 0xF7, 0x02}},
      {"receiver, second form", 2, 3, {0x00, 0xBB, 0xAA, 0x99, 0x88, 0x09, 0xF7, 0x03}},
      {"only the low byte travels", 0, 0x0102, {0x00, 0x08, 0xF7, 0x02}},
      {"no connection", -1, 2, {}},
      {"unknown connection", 3, 2, {}},
  };
  for (const SwitchCase& c : cases) {
    SCOPED_TRACE(c.name);
    ProfileList list;
    // The chosen entry is at index 1 between two others. Its profile is 3 in one case, so sending
    // the index, or the index plus one, would fail.
    list.entries = {{L"Profile 1", 1}, {L"chosen", c.profile}, {L"Profile 3", 3}};
    list.selected = 1;
    std::vector<SentFrame> sent;
    std::vector<int> pauses;
    const bool switched = SwitchMouseProfile(
                              list, c.connection,
                              [&](CommandFrame* frame, bool wantReply) {
                                sent.push_back({*frame, wantReply});
                                return TaskResult{};
                              },
                              [&](int ms) { pauses.push_back(ms); })
                              .ok();

    EXPECT_EQ(switched, !c.head.empty());
    if (c.head.empty()) {
      EXPECT_TRUE(sent.empty());
      EXPECT_TRUE(pauses.empty());
      continue;
    }
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_TRUE(sent[0].wantReply);
    std::vector<std::uint8_t> expected = c.head;
    // Only the leading bytes are listed in a case. The rest of the frame must be zero, up to its
    // full size.
    expected.resize(kFrameSize, 0);
    EXPECT_EQ(std::vector<std::uint8_t>(sent[0].frame.begin(), sent[0].frame.end()), expected);
    EXPECT_EQ(pauses, std::vector<int>{kProfileSwitchPauseMs});
  }
}

TEST(ProfileSwitchTest, NothingIsSentWithoutACurrentEntry) {
  // The list has an entry, but selected keeps its default, so no entry is current.
  ProfileList list;
  list.entries = {{L"Profile 1", 1}};
  int sends = 0;
  EXPECT_FALSE(SwitchMouseProfile(list, 0, [&](CommandFrame*, bool) {
                ++sends;
                return TaskResult{};
              }, [](int) {}));
  EXPECT_EQ(sends, 0);
}

}  // namespace
