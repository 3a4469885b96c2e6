// Time of one music analysis pass (decay, drain of a 15 ms packet, FFT,
// levels, smoothing, the two effect images and the composed image) over a
// generated beat, for each bar effect the page offers.
// Usage: music_pass_bench [passes]   (default 2000)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "periconf/settings/visualizer.h"
#include "tests/settings/synthetic_audio.h"

int main(int argc, char** argv) {
  using Clock = std::chrono::steady_clock;
  const int passes = argc > 1 ? std::max(1, std::atoi(argv[1])) : 2000;
  for (int effect : {music_effect::kColourRows, music_effect::kHueCircle, music_effect::kOneHue}) {
    Visualizer visualizer;
    visualizer.SetupVisualizer(std::make_unique<SyntheticAudio>(SyntheticAudio::Sound::kBeat));
    visualizer.SetBarEffect(effect);
    visualizer.SetBackground(music_effect::kBlack, 0);
    std::vector<double> us;
    us.reserve(passes);
    for (int i = 0; i < passes; ++i) {
      const auto start = Clock::now();
      visualizer.RunPass();
      us.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    }
    std::sort(us.begin(), us.end());
    double sum = 0;
    for (double u : us) sum += u;
    std::printf("effect %2d: %d passes, mean %.1f us, median %.1f us, 99th %.1f us\n", effect, passes,
                sum / passes, us[passes / 2], us[passes * 99 / 100]);
  }
  return 0;
}
