/*
 * Turns recent audio into column levels for the music picture. PushAudioGroup feeds the history,
 * and RaiseLevels windows a copy, transforms it, weights the bins, raises the levels and smooths
 * them. The levels persist between calls in the caller's array, and the tables are built once on
 * first use.
 */
#include "periconf/settings/music_spectrum.h"

#include <algorithm>
#include <cmath>
#include <complex>

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kShownBins = kColumnCount / 4;

template <typename Fill>
std::array<float, kColumnCount> Table(Fill fill) {
  std::array<float, kColumnCount> table{};
  for (int i = 0; i < kColumnCount; ++i) table[i] = fill(i);
  return table;
}

// Iterative radix-2 transform of kHistorySize points.
void Transform(std::array<std::complex<float>, kHistorySize>& a) {
  // Puts the points in bit-reversed order, with j counting from the top bit down. For 8 points, 1
  // swaps with 4 and 3 with 6; the i < j test keeps a pair from being swapped back.
  for (int i = 1, j = 0; i < kHistorySize; ++i) {
    int bit = kHistorySize >> 1;
    for (; j & bit; bit >>= 1) j ^= bit;
    j ^= bit;
    if (i < j) std::swap(a[i], a[j]);
  }
  static const auto twiddles = [] {
    std::array<std::complex<float>, kHistorySize / 2> t{};
    for (int k = 0; k < kHistorySize / 2; ++k) {
      t[k] = std::polar(1.0f, static_cast<float>(-2.0 * kPi * k / kHistorySize));
    }
    return t;
  }();
  for (int len = 2; len <= kHistorySize; len <<= 1) {
    // Shorter blocks use the same twiddle table in larger strides, so one table serves each pass.
    const int step = kHistorySize / len;
    for (int start = 0; start < kHistorySize; start += len) {
      for (int k = 0; k < len / 2; ++k) {
        const std::complex<float> odd = a[start + k + len / 2] * twiddles[k * step];
        // The difference must be written first, as the next line overwrites the value it needs.
        a[start + k + len / 2] = a[start + k] - odd;
        a[start + k] += odd;
      }
    }
  }
}

}  // namespace

const std::array<float, kColumnCount>& HannWindow() {
  static const auto table =
      Table([](int i) { return static_cast<float>((1.0 - std::cos(2.0 * kPi * i / kColumnCount)) / 2.0); });
  return table;
}

const std::array<float, kColumnCount>& TiltTable() {
  static const auto table = Table([](int i) { return 0.04f + 0.5f * static_cast<float>(i) / kColumnCount; });
  return table;
}

void RealFft(const AudioHistory& in, AudioHistory* out) {
  std::array<std::complex<float>, kHistorySize> a;
  for (int i = 0; i < kHistorySize; ++i) a[i] = in[i];
  Transform(a);
  // Real and imaginary parts alternate, and only the lower half of the bins is kept, since real
  // input makes the upper half a mirror image. The values are not divided by the transform size.
  for (int k = 0; k < kHistorySize / 2; ++k) {
    (*out)[2 * k] = a[k].real();
    (*out)[2 * k + 1] = k == 0 ? 0.0f : a[k].imag();
  }
}

void PushAudioGroup(AudioHistory* history, const float* four, int gain) {
  // Four samples become two equal entries holding twice their mean times the gain: four samples of
  // 0.001 at gain 1000 give 2.0.
  const float v = (four[0] + four[1] + four[2] + four[3]) / 4.0f * 2.0f * static_cast<float>(gain);
  std::copy(history->begin() + 2, history->end(), history->begin());
  (*history)[kHistorySize - 2] = v;
  (*history)[kHistorySize - 1] = v;
}

void RaiseLevels(const AudioHistory& history, ColumnLevels* levels) {
  AudioHistory windowed = history;
  const auto& window = HannWindow();
  for (int i = 0; i < kColumnCount; ++i) windowed[i] *= window[i];
  AudioHistory spectrum;
  RealFft(windowed, &spectrum);
  // Bin 0 holds the constant offset of the signal, so the real part of bin 1 replaces it before
  // weighting.
  spectrum[0] = spectrum[2];
  const auto& tilt = TiltTable();
  for (int i = 0; i < kColumnCount; ++i) spectrum[i] *= tilt[i];

  ColumnLevels& level = *levels;
  for (int k = 0; k < kShownBins; ++k) {
    const float re = spectrum[2 * k];
    const float im = spectrum[2 * k + 1];
    // The result maps to a level on a partly logarithmic curve: m = 0.5 gives about 0.32, m = 1
    // about 0.92, and louder input stops at 1.
    const float m = std::sqrt(re * re + im * im);
    // Silence gives log10(0) = -inf, which simply raises nothing.
    const float l = std::min(0.5f * std::log10(1.1f * m) + 0.9f * m, 1.0f);
    float& first = level[4 * k];
    // A level is only ever raised here, so a quieter pass leaves the earlier peak for the
    // smoothing to spread. Each bin fills four columns; bin 21 covers 84 to 87.
    if (first < l) first = l;
    if (first < 0) first = 0;
    level[4 * k + 1] = level[4 * k + 2] = level[4 * k + 3] = first;
  }
  SmoothColumns(levels);
}

void SmoothColumns(ColumnLevels* levels) {
  ColumnLevels& level = *levels;
  constexpr int n = kSmoothingWidth;
  auto mean = [&level](int from, int to) {
    float sum = 0;
    for (int j = from; j <= to; ++j) sum += level[j];
    return sum / static_cast<float>(to - from + 1);
  };
  // The edges use shorter windows: column 0 averages columns 0 to n, and the right side mirrors
  // this.
  for (int i = 0; i < n; ++i) {
    level[i] = mean(0, i + n);
    level[kColumnCount - 1 - i] = mean(kColumnCount - 1 - n - i, kColumnCount - 1);
  }
  for (int i = n; i < kColumnCount - n; ++i) {
    float sum = level[i];
    // Averaging is done in place, so the left neighbours are already smoothed while most right
    // ones are not. Working from a copy or in another order would change the picture.
    for (int j = 1; j <= n; ++j) sum += level[i - j] + level[i + j];
    level[i] = sum / static_cast<float>(2 * n + 1);
  }
}
