// Worker task 7: the active lighting mode of a keyboard profile, with its
// per-key colours and the animation frames of its effect, to the keyboard.
// Every report is 65 bytes, all bytes not named zero:
//
//   mode        07 4C mode brightness speed direction preset R G B K F
//               (feature report; K key colours and F frame entries follow)
//   key colours 07 4D seq n, then n entries "key R G B", at most 15 a report
//   frames      07 4E seq n, then n entries "frame key R G B", at most 12
//   apply       00 07 4F K F (output report, written with WriteWithRetry)
//
// seq counts each kind's reports from 0. The keyboard keeps at most 128 key
// colours and 192 frame entries; the rest of a longer list is left out. The
// effect's frames are read from the light-frame file under the mode's
// number.
#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "periconf/device/command_frame.h"
#include "periconf/product/task_result.h"
#include "periconf/settings/keyboard_tasks.h"

class ConfigDatabase;

// The profile setting that keeps the keyboard's active mode: the records'
// status is the mouse's.
constexpr wchar_t kKeyboardLightModeKey[] = L"lightmode";
constexpr int kMostKeyColours = 128;
constexpr int kMostFrameEntries = 192;

// HidDeviceManager::WriteWithRetry or a stand-in.
using RetryingWriter = std::function<bool(const Payload& payload)>;

struct KeyboardLightTarget {
  ConfigDatabase& db;
  ConfigDatabase& frames;  // the light-frame file
  FeatureSender send;
  RetryingWriter write;
  int profile = 0;
};

// The reports of task 7, apply last; none when the profile has no active
// keyboard mode.
struct KeyboardLightReports {
  std::vector<CommandFrame> features;
  Payload apply{};
};
KeyboardLightReports BuildKeyboardLightReports(ConfigDatabase& db, ConfigDatabase& frames, int profile);

// Task 7: every report even after one failed; gives the first failure, a
// data fault when the profile has no active mode.
TaskResult SendKeyboardLighting(const KeyboardLightTarget& target);
