// Recording from hooked key values: delay modes, auto-repeat, the keypad,
// the longest pause and the event limit.
#include <gtest/gtest.h>

#include <vector>

#include "periconf/settings/macro_recorder.h"

namespace {

class ListSink : public RecordedEventSink {
 public:
  void Append(const RecordedEvent& event) override { events.push_back(event); }
  // A delay is the time up to the next key, so it is unknown when the event is appended and
  // arrives in this later call. At least one event must have been appended, because back() on an
  // empty vector is undefined.
  void SetLastDelay(int delay) override { events.back().delay = delay; }
  std::vector<RecordedEvent> events;
};

std::wstring Name(int vk) { return L"k" + std::to_wstring(vk); }

struct Key {
  long long at;  // ms
  unsigned message;
  int vk;
  int scan;
  int flags;
};
Key Down(long long at, int vk) { return {at, kKeyDownMessage, vk, 0, 0}; }
// Flag 0x80 is the hook's mark for a released key, so it goes with the key-up message.
Key Up(long long at, int vk) { return {at, kKeyUpMessage, vk, 0, 0x80}; }

std::vector<int> Delays(const std::vector<RecordedEvent>& events) {
  std::vector<int> delays;
  for (const auto& e : events) delays.push_back(e.delay);
  return delays;
}

TEST(MacroRecorderTest, DelayModesGiveTheirDelays) {
  struct Case {
    const char* name;
    DelayMode mode;
    int fixed;
    std::vector<Key> keys;
    std::vector<int> delays;
  };
  // An event's delay is the time until the next recorded event, so the last one keeps 0, even in
  // fixed mode. The pause from 1100 to 41100 is 40000 ms and is cut to 31000, the longest delay a
  // timing byte can express. Dropped repeats do not restart the clock: A goes down at 1000 and up
  // at 3000, which gives 2000.
  const Case cases[] = {
      {"recorded: A held 500 ms", DelayMode::kRecorded, 0, {Down(1000, 'A'), Up(1500, 'A')}, {500, 0}},
      {"recorded: a 40 s pause is kept as 31 s", DelayMode::kRecorded, 0,
       {Down(1000, 'A'), Up(1100, 'A'), Down(41100, 'B'), Up(41120, 'B')}, {100, 31000, 20, 0}},
      {"none", DelayMode::kNone, 0, {Down(1000, 'A'), Up(1500, 'A'), Down(1600, 'B')}, {0, 0, 0}},
      {"fixed 25", DelayMode::kFixed, 25, {Down(1000, 'A'), Up(1500, 'A'), Down(1600, 'B')}, {25, 25, 0}},
      {"auto-repeat of a held key is dropped", DelayMode::kRecorded, 0,
       {Down(1000, 'A'), Down(1500, 'A'), Down(2000, 'A'), Up(3000, 'A')}, {2000, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new recorder and sink for each case, so that no key held at the end of one case, such as
    // B, is taken for an auto-repeat in the next.
    MacroRecorder recorder;
    ListSink sink;
    recorder.Start(c.mode, c.fixed);
    for (const Key& k : c.keys) recorder.OnKey(k.message, k.vk, k.scan, k.flags, k.at, Name, sink);
    EXPECT_EQ(Delays(sink.events), c.delays);
  }
}

TEST(MacroRecorderTest, KeypadKeysAndOtherMessagesDecode) {
  struct Case {
    unsigned message;
    int vk, scan, flags;
    bool decoded;
    int expected;
    bool up;
  };
  // With Num Lock off the keypad sends the same virtual keys as the navigation block, so only flag
  // bit 0, the extended key, separates them: 0x24 with scan code 71 is Numpad 7 without it and
  // Home with it. For Enter it is the reverse, as there the keypad key is the extended one.
  const Case cases[] = {
      {kKeyDownMessage, 0x24, 71, 0, true, 0x67, false},       // Home on the keypad, Num Lock off: Numpad 7
      {kKeyUpMessage, 0x2E, 83, 0x80, true, 0x6E, true},       // keypad Delete: Decimal
      {kKeyDownMessage, 0x24, 71, 1, true, 0x24, false},       // the separate Home key stays Home
      {kKeyDownMessage, 0x0D, 28, 1, true, 0x6C, false},       // keypad Enter: Separator
      {kSysKeyDownMessage, 0x12, 56, 0x20, true, 0x12, false}, // Alt as a system key
      {kKeyDownMessage, 0, 0, 0, false, 0, false},             // no key
      {0x0102, 'A', 30, 0, false, 0, false},                   // not a key press or release
  };
  for (const Case& c : cases) {
    DecodedKey key;
    ASSERT_EQ(DecodeHookedKey(c.message, c.vk, c.scan, c.flags, &key), c.decoded) << c.vk << "/" << c.scan;
    // After a refused decode nothing is expected of `key`, so its fields are not looked at.
    if (!c.decoded) continue;
    EXPECT_EQ(key.vk, c.expected) << c.vk << "/" << c.scan;
    EXPECT_EQ(key.up, c.up);
  }
}

TEST(MacroRecorderTest, TheSixtiethEventStopsRecording) {
  MacroRecorder recorder;
  ListSink sink;
  recorder.Start(DelayMode::kNone, 0);
  MacroRecorder::Outcome last = MacroRecorder::Outcome::kIgnored;
  // Forty rounds could give 80 events, so the limit must end the loop: the release in round 30 is
  // the 60th event. Each press is released before its letter returns in round 27, otherwise it
  // would be dropped as an auto-repeat.
  for (int i = 0; i < 40; ++i) {
    last = recorder.OnKey(kKeyDownMessage, 'A' + i % 26, 0, 0, 100 + i, Name, sink);
    if (last == MacroRecorder::Outcome::kLimitReached) break;
    last = recorder.OnKey(kKeyUpMessage, 'A' + i % 26, 0, 0x80, 100 + i, Name, sink);
    if (last == MacroRecorder::Outcome::kLimitReached) break;
  }
  EXPECT_EQ(last, MacroRecorder::Outcome::kLimitReached);
  // The event that reaches the limit is itself still stored. After it the recorder stops by itself
  // and ignores further keys.
  EXPECT_EQ(sink.events.size(), 60u);
  EXPECT_FALSE(recorder.recording());
  EXPECT_EQ(recorder.OnKey(kKeyDownMessage, 'Z', 0, 0, 1000, Name, sink), MacroRecorder::Outcome::kIgnored);
  EXPECT_EQ(sink.events.size(), 60u);
  EXPECT_EQ(sink.events[0].text, L"k65");
  EXPECT_EQ(sink.events[1].type, 3);
}

}  // namespace
