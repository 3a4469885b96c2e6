// The sound-to-levels half of the music-reactive lighting: the audio
// history, its windowed 512-point spectrum and the 256 column levels that
// the image's bars follow.
#pragma once
#include <array>

constexpr int kHistorySize = 512;
constexpr int kColumnCount = 256;
// Columns averaged on each side when smoothing the levels.
constexpr int kSmoothingWidth = 8;

using AudioHistory = std::array<float, kHistorySize>;
using ColumnLevels = std::array<float, kColumnCount>;

// Hann window w[i] = (1 - cos(2 pi i / 256)) / 2 and the treble tilt
// t[i] = 0.04 + 0.5 i / 256.
const std::array<float, kColumnCount>& HannWindow();
const std::array<float, kColumnCount>& TiltTable();

// Real FFT of 512 values; bins 0..255 as interleaved real and imaginary
// parts (the imaginary part of bin 0 is 0).
void RealFft(const AudioHistory& in, AudioHistory* out);

// Takes a group of four samples as one value v = mean x 2 x gain: the
// history moves two places left and v fills its last two.
void PushAudioGroup(AudioHistory* history, const float* four, int gain);

// Windows a copy of the history, transforms it and raises the levels of the
// lowest quarter of the spectrum, four columns per bin; then smooths them
// across columns.
void RaiseLevels(const AudioHistory& history, ColumnLevels* levels);

// In place: the first and last 8 columns take the mean of the columns
// reaching 8 inwards, the rest the mean of 17 neighbours, left to right.
void SmoothColumns(ColumnLevels* levels);
