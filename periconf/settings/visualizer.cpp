/*
 * Turns captured audio into column levels and composed images on a thread of its own. Each pass
 * drains the source into the history, raises the decayed levels from it, paints bars and
 * background, and publishes the finished image with its levels. Readers copy the published state
 * under image_lock_. The source has its own lock, since capture can be restarted from another
 * thread, and run_lock_ covers starting and stopping the loop.
 */
#include "periconf/settings/visualizer.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "base/plain_sleep.h"

Visualizer::Visualizer() = default;

Visualizer::~Visualizer() {
  {
    std::lock_guard<std::mutex> hold(run_lock_);
    running_ = false;
  }
  wake_.notify_all();
  if (thread_.joinable()) thread_.join();
}

// Resets hue and levels without a lock, so no pass may be running meanwhile.
void Visualizer::SetupVisualizer(std::unique_ptr<AudioSource> source) {
  {
    std::lock_guard<std::mutex> hold(source_lock_);
    source_ = std::move(source);
  }
  hue_ = 0;
  levels_.fill(0);
  smoothed_.fill(0);
  StartCapture();
}

void Visualizer::SetBackground(int effect, int brightness) {
  background_effect_ = effect;
  background_brightness_ = brightness;
}

bool Visualizer::StartCapture() {
  std::lock_guard<std::mutex> hold(source_lock_);
  return source_ && source_->Start();
}

std::wstring Visualizer::SourceProblem() const {
  std::lock_guard<std::mutex> hold(source_lock_);
  return source_ ? source_->Problem() : L"no audio source";
}

void Visualizer::StartAnalysisThread() {
  std::lock_guard<std::mutex> hold(run_lock_);
  // A second call must stop here: assigning to a std::thread that is still joinable ends the
  // program.
  if (running_) return;
  running_ = true;
  thread_ = std::thread([this] { Loop(); });
}

void Visualizer::Loop() {
  using Clock = std::chrono::steady_clock;
  const auto period = std::chrono::milliseconds(kPassIntervalMs);
  std::unique_lock<std::mutex> hold(run_lock_);
  Clock::time_point due{};
  while (running_) {
    if (!enabled_) {
      // SetEnabled does not notify, so enabling may take up to 500 ms to be noticed; the
      // destructor notifies and ends the wait at once.
      wake_.wait_for(hold, std::chrono::milliseconds(kIdleIntervalMs), [this] { return !running_ || enabled_; });
      due = Clock::now();
      continue;
    }
    hold.unlock();
    // The passes keep their 15 ms rhythm, but the thread wakes only for
    // every few of them and runs the ones due: each wake-up costs more
    // than a pass, and the worker takes a frame only every 33 ms or more.
    for (int n = 0; n < kMaxPassesPerWake && Clock::now() >= due; ++n) {
      RunPass();
      due += period;
    }
    // Still late after three passes: the backlog is dropped. With due at 0 and the clock at 100
    // ms, the passes move due to 45, and it then becomes 115.
    if (Clock::now() >= due) due = Clock::now() + period;
    PlainSleep(kWakeIntervalMs);
    hold.lock();
  }
}

void Visualizer::RunPass() {
  for (float& level : levels_) level = level * kDecayPercent / 100.0f;

  {
    std::lock_guard<std::mutex> hold(source_lock_);
    const int gain = gain_;
    // Groups of four from the start of each packet, never past its end.
    if (source_) {
      source_->Drain([this, gain](const float* samples, int count, int frames) {
        // Rounds the frames up to whole groups but stays within count: 10 frames give 3 groups,
        // yet a count of 10 allows only 2.
        const int groups = std::min((frames + 3) / 4, count / 4);
        for (int g = 0; g < groups; ++g) PushAudioGroup(&history_, samples + 4 * g, gain);
      });
    }
  }

  RaiseLevels(history_, &levels_);
  for (int i = 0; i < kColumnCount; ++i) smoothed_[i] += (levels_[i] - smoothed_[i]) * 1.0f;

  hue_ = std::fmod(hue_, 360.0f);
  if (hue_ < 0) hue_ += 360.0f;
  PaintEffect(background_effect_, background_brightness_, hue_, &background_);
  PaintEffect(bar_effect_, 100, hue_, &bars_);

  // Only RunPass changes current_, so it can be read here without the lock while the spare image
  // is composed.
  const int next = 1 - current_;
  ComposeImage(bars_, background_, smoothed_, &composed_[next]);
  {
    std::lock_guard<std::mutex> hold(image_lock_);
    current_ = next;
    published_levels_ = smoothed_;
  }
  hue_ += kHueStep;
}

ZoneColours Visualizer::ZoneColoursNow() const {
  std::lock_guard<std::mutex> hold(image_lock_);
  return MusicZoneColours(composed_[current_]);
}

MusicImage Visualizer::CurrentImage() const {
  std::lock_guard<std::mutex> hold(image_lock_);
  return composed_[current_];
}

ColumnLevels Visualizer::Levels() const {
  std::lock_guard<std::mutex> hold(image_lock_);
  return published_levels_;
}
