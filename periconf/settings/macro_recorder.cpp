/*
 * Turns hooked key messages into a list of macro events. OnKey decodes each message, drops repeats
 * with the set of held keys, works out the delay and passes the event to the sink. Start must come
 * first, as it clears the state of the previous recording and lets OnKey accept keys.
 */
#include "periconf/settings/macro_recorder.h"

#include <algorithm>

namespace {

constexpr int kExtendedFlag = 1;
constexpr int kReleaseFlag = 0x80;
constexpr int kKeypadEnterScan = 28;
constexpr int kSeparatorKey = 0x6C;

struct KeypadKey {
  int scan;
  int vk;
};
// Numpad 7 8 9 4 5 6 1 2 3 0 and Decimal.
constexpr KeypadKey kKeypad[] = {{71, 0x67}, {72, 0x68}, {73, 0x69}, {75, 0x64}, {76, 0x65}, {77, 0x66},
                                 {79, 0x61}, {80, 0x62}, {81, 0x63}, {82, 0x60}, {83, 0x6E}};

}  // namespace

bool DecodeHookedKey(unsigned message, int vk, int scan, int flags, DecodedKey* key) {
  bool up = false;
  if (message == kKeyUpMessage || message == kSysKeyUpMessage) {
    up = true;
  } else if (message != kKeyDownMessage && message != kSysKeyDownMessage) {
    return false;
  }
  const int expected = (up ? kReleaseFlag : 0) | kExtendedFlag;
  // The flags must match exactly. Keypad keys share scan codes with the arrow and navigation keys,
  // which carry the extended flag: scan 71 without it becomes 0x67, while with it the key keeps
  // its own code.
  if (flags == expected - kExtendedFlag) {
    for (const KeypadKey& k : kKeypad) {
      if (k.scan == scan) vk = k.vk;
    }
  } else if (flags == expected && scan == kKeypadEnterScan) {
    vk = kSeparatorKey;
  }
  if (vk == 0) return false;
  *key = {vk, up};
  return true;
}

void MacroRecorder::Start(DelayMode mode, int fixedDelayMs) {
  mode_ = mode;
  fixed_delay_ = mode == DelayMode::kFixed ? fixedDelayMs : kDefaultFixedDelayMs;
  pressed_.clear();
  last_time_ = 0;
  count_ = 0;
  recording_ = true;
}

MacroRecorder::Outcome MacroRecorder::OnKey(unsigned message, int vk, int scan, int flags, long long nowMs,
                                            const std::function<std::wstring(int)>& nameOf,
                                            RecordedEventSink& sink) {
  DecodedKey key;
  if (!recording_ || !DecodeHookedKey(message, vk, scan, flags, &key)) return Outcome::kIgnored;
  if (key.up) {
    pressed_.erase(key.vk);
  } else if (!pressed_.insert(key.vk).second) {
    return Outcome::kIgnored;  // auto-repeat of a held key
  }
  // 0 means no event yet, so the first one has no elapsed time. Ignored repeats return earlier and
  // leave last_time_ alone, so a held key's full duration is measured.
  const long long elapsed = last_time_ == 0 ? 0 : std::min<long long>(nowMs - last_time_, kMaxRecordedDelayMs);
  last_time_ = nowMs;
  const int delay = mode_ == DelayMode::kNone ? 0 : mode_ == DelayMode::kFixed ? fixed_delay_ : static_cast<int>(elapsed);
  // The delay belongs to the event before this one: a press at 1000 and a release at 1120 give the
  // press 120. The count check matters in fixed mode, where the delay is nonzero even for the
  // first event.
  if (delay != 0 && count_ > 0) sink.SetLastDelay(delay);
  sink.Append({nameOf(key.vk), key.up ? 3 : 2, key.vk, 0});
  if (++count_ < kMaxRecordedEvents) return Outcome::kAppended;
  recording_ = false;
  return Outcome::kLimitReached;
}
