// Visualizer: turns the captured sound into a 256-column spectrum and a
// 256 x 64 image whose columns are bars as high as their level, coloured by
// the chosen effect. Its own thread does one pass every 15 ms while enabled
// (waking for two at a time); the worker reads the newest complete image's
// pixels for the mouse.
#pragma once
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

#include "periconf/settings/audio_source.h"
#include "periconf/settings/music_image.h"

class Visualizer {
 public:
  static constexpr int kPassIntervalMs = 15;
  static constexpr int kWakeIntervalMs = 30;
  static constexpr int kMaxPassesPerWake = 3;
  static constexpr int kIdleIntervalMs = 500;
  static constexpr int kDefaultGain = 270;
  static constexpr int kDecayPercent = 80;
  static constexpr float kHueStep = 5.0f;

  Visualizer();
  // Ends the analysis thread before the source goes.
  ~Visualizer();
  Visualizer(const Visualizer&) = delete;
  Visualizer& operator=(const Visualizer&) = delete;

  // First-time set-up: takes the source, resets the levels and starts
  // capture. The parameters keep what the music page gave them: the set-up
  // waits for the first music frame, after the page has loaded them.
  void SetupVisualizer(std::unique_ptr<AudioSource> source);
  void StartAnalysisThread();
  // (Re)starts capture on the source; false without one or when it fails.
  bool StartCapture();

  void SetEnabled(bool enabled) { enabled_ = enabled; }
  bool enabled() const { return enabled_; }
  void SetBarEffect(int effect) { bar_effect_ = effect; }
  int bar_effect() const { return bar_effect_; }
  void SetGain(int gain) { gain_ = gain; }
  int gain() const { return gain_; }
  void SetBackground(int effect, int brightness);

  // One analysis pass: decay, drain, spectrum, smoothing, images, publish.
  void RunPass();
  // The newest complete image's zone colours.
  ZoneColours ZoneColoursNow() const;
  MusicImage CurrentImage() const;
  ColumnLevels Levels() const;
  // Why the source captures nothing (empty while it does or without one).
  std::wstring SourceProblem() const;

 private:
  void Loop();

  // Set up on the worker, restarted from the window, drained by the
  // analysis thread.
  mutable std::mutex source_lock_;
  std::unique_ptr<AudioSource> source_;
  std::atomic<bool> enabled_{false};
  std::atomic<int> gain_{kDefaultGain};
  std::atomic<int> bar_effect_{15};
  std::atomic<int> background_effect_{0};
  std::atomic<int> background_brightness_{100};

  // Analysis thread only.
  AudioHistory history_{};
  ColumnLevels levels_{};
  ColumnLevels smoothed_{};
  float hue_ = 0;
  MusicImage background_{};
  MusicImage bars_{};

  // The two composed images; `current_` names the complete one. Only the
  // other one is written, and the switch happens under the lock.
  mutable std::mutex image_lock_;
  MusicImage composed_[2]{};
  int current_ = 0;
  ColumnLevels published_levels_{};

  std::mutex run_lock_;
  std::condition_variable wake_;
  bool running_ = false;
  std::thread thread_;
};
