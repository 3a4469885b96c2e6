// Recording a macro from hooked key events: decoding a hooked key, dropping
// auto-repeat, timing the events in one of three delay modes and stopping
// at the event limit. Platform-free: the window feeds it the hook's values
// and a clock, and names keys for it.
#pragma once
#include <functional>
#include <set>
#include <string>

// Keyboard window messages as the hook reports them.
constexpr unsigned kKeyDownMessage = 0x0100;
constexpr unsigned kKeyUpMessage = 0x0101;
constexpr unsigned kSysKeyDownMessage = 0x0104;
constexpr unsigned kSysKeyUpMessage = 0x0105;

// Recording stops at this many events.
constexpr int kMaxRecordedEvents = 60;
// Longer pauses between events are kept as this.
constexpr int kMaxRecordedDelayMs = 31000;
constexpr int kDefaultFixedDelayMs = 10;

enum class DelayMode { kRecorded = 1, kNone = 2, kFixed = 3 };

struct DecodedKey {
  int vk = 0;
  bool up = false;
};

// False for a message that is not a key press or release, or a key without
// a virtual-key code. Keypad keys decode as their Numpad codes whatever the
// Num Lock state; the keypad's Enter as Separator.
bool DecodeHookedKey(unsigned message, int vk, int scan, int flags, DecodedKey* key);

struct RecordedEvent {
  std::wstring text;
  int type = 0;  // 2 key down, 3 key up
  int value = 0;
  int delay = 0;
};

// Where recorded events go: the page's event list.
class RecordedEventSink {
 public:
  virtual ~RecordedEventSink() = default;
  virtual void Append(const RecordedEvent& event) = 0;
  // The delay of the event appended last.
  virtual void SetLastDelay(int delay) = 0;
};

class MacroRecorder {
 public:
  enum class Outcome { kIgnored, kAppended, kLimitReached };

  void Start(DelayMode mode, int fixedDelayMs);
  bool recording() const { return recording_; }
  void Stop() { recording_ = false; }
  int event_count() const { return count_; }

  // One hooked key at `nowMs` (a millisecond clock). kLimitReached when
  // this event was the last one recording takes; recording then stops.
  Outcome OnKey(unsigned message, int vk, int scan, int flags, long long nowMs,
                const std::function<std::wstring(int vk)>& nameOf, RecordedEventSink& sink);

 private:
  bool recording_ = false;
  DelayMode mode_ = DelayMode::kRecorded;
  int fixed_delay_ = kDefaultFixedDelayMs;
  long long last_time_ = 0;
  std::set<int> pressed_;
  int count_ = 0;
};
