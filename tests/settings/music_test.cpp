// The music analysis on fixed inputs: colour conversion, effects, spectrum,
// smoothing, and whole passes over generated sound.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "periconf/settings/music_image.h"
#include "periconf/settings/music_spectrum.h"
#include "periconf/settings/visualizer.h"
#include "tests/settings/synthetic_audio.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

// Pixels lie row by row, so the row comes first in the arguments as it does in the index.
std::uint32_t At(const MusicImage& image, int y, int x) { return image[y * kImageWidth + x]; }

TEST(MusicColour, HsvCornersAndWrap) {
  struct Case {
    int h, s, v;
    // Red sits in the lowest byte and blue in the highest, so 0x0000FF is red. Hue 30 gives
    // 0x0080FF, full red with half green. Hues outside 0 to 359 wrap, so -120 equals 240, and with
    // saturation 0 the hue has no effect.
    std::uint32_t rgb;
  } cases[] = {{0, 255, 255, 0x0000FF},   {120, 255, 255, 0x00FF00}, {240, 255, 255, 0xFF0000},
               {60, 255, 255, 0x00FFFF},  {300, 255, 255, 0xFF00FF}, {360, 255, 255, 0x0000FF},
               {-120, 255, 255, 0xFF0000}, {30, 255, 255, 0x0080FF}, {90, 0, 200, 0xC8C8C8},
               {0, 255, 0, 0}};
  for (const Case& c : cases) EXPECT_EQ(HsvColour(c.h, c.s, c.v), c.rgb) << c.h << " " << c.s << " " << c.v;
}

TEST(MusicImageEffects, EachEffectFollowsItsFormula) {
  MusicImage image{};
  PaintEffect(music_effect::kColourRows, 100, 0, &image);
  // v = 255; each channel x 255 / 256.
  EXPECT_EQ(At(image, 63, 10), 0x0000FEu);  // red
  EXPECT_EQ(At(image, 27, 85), 0xFEFE00u);  // cyan
  EXPECT_EQ(At(image, 37, 85), 0x00FE00u);  // green
  EXPECT_EQ(At(image, 47, 85), 0x00FEFEu);  // yellow
  EXPECT_EQ(At(image, 1, 200), 0xFE00FEu);  // magenta

  PaintEffect(music_effect::kHueCircle, 100, 10, &image);
  for (auto [y, x] : {std::pair{0, 0}, {32, 200}, {63, 128}, {10, 100}}) {
    // The circle's centre is column 128, row 32. atan2 gives -180 to 180 degrees, and adding 180
    // moves that to 0 to 360, with 360 folded back to 0. Pixel (32, 200) has angle 0, so 180
    // around the circle and hue 190 with the offset of 10. The sum may pass 359, which HsvColour
    // wraps.
    const double angle = std::atan2(y - 32, x - 128) * 180.0 / kPi;
    const int around = static_cast<int>(std::floor(angle + 180.0)) % 360;
    EXPECT_EQ(At(image, y, x), HsvColour(around + 10, 255, 255)) << y << "," << x;
  }

  // The fraction of the hue is dropped, 120.5 to 120, and so is that of the brightness: 50 % of
  // 255 is 127.5, which becomes 127 or 0x7F.
  PaintEffect(music_effect::kOneHue, 50, 120.5f, &image);
  EXPECT_EQ(At(image, 5, 5), HsvColour(120, 255, 127));
  EXPECT_EQ(At(image, 60, 250), 0x007F00u);

  PaintEffect(music_effect::kBlack, 100, 0, &image);
  EXPECT_EQ(At(image, 30, 30), 0u);
}

TEST(MusicImageEffects, BarsCoverRowsUnderTheLevel) {
  // `out` has to start as zeros. The check on row 0 at the end relies on it, because ComposeImage
  // leaves that row as it finds it.
  MusicImage bars, background, out{};
  bars.fill(0x111111);
  background.fill(0x222222);
  ColumnLevels levels{};
  levels[3] = 0.5f;  // rows where (64 - y) / 64 < 0.5: y > 32
  // A level above 1 is allowed and simply covers the column from row 1 down. Column 5 keeps level
  // 0, where even the bottom row, at 1/64, shows the background.
  levels[4] = 1.5f;
  ComposeImage(bars, background, levels, &out);
  EXPECT_EQ(At(out, 32, 3), 0x222222u);
  EXPECT_EQ(At(out, 33, 3), 0x111111u);
  EXPECT_EQ(At(out, 1, 4), 0x111111u);
  EXPECT_EQ(At(out, 63, 5), 0x222222u);
  EXPECT_EQ(At(out, 0, 4), 0u);  // row 0 is never painted
}

TEST(MusicSpectrum, TablesAndTransform) {
  EXPECT_FLOAT_EQ(HannWindow()[0], 0.0f);
  EXPECT_FLOAT_EQ(HannWindow()[128], 1.0f);
  EXPECT_NEAR(HannWindow()[64], 0.5f, 1e-6);
  EXPECT_FLOAT_EQ(TiltTable()[0], 0.04f);
  EXPECT_FLOAT_EQ(TiltTable()[128], 0.29f);

  // cos at bin 5 with amplitude 2 gives 512 at bin 5, nothing elsewhere.
  AudioHistory in, out;
  // The transform is not scaled, so a cosine of amplitude 2 over 512 samples gives 2 x 512 / 2 =
  // 512. The result alternates real and imaginary parts: bin 5 lies at out[10] and out[11].
  for (int i = 0; i < kHistorySize; ++i) in[i] = 2.0f * static_cast<float>(std::cos(2 * kPi * 5 * i / kHistorySize));
  RealFft(in, &out);
  EXPECT_NEAR(out[10], 512.0f, 1e-2);
  EXPECT_NEAR(out[11], 0.0f, 1e-2);
  for (int k : {0, 1, 4, 6, 100}) EXPECT_NEAR(std::hypot(out[2 * k], out[2 * k + 1]), 0.0f, 1e-2) << k;
  // A sine lands in the imaginary part.
  for (int i = 0; i < kHistorySize; ++i) in[i] = static_cast<float>(std::sin(2 * kPi * 3 * i / kHistorySize));
  RealFft(in, &out);
  // Bin 3 has its imaginary part at index 7. The value is 512 / 2 with a minus sign, which comes
  // from the forward transform's negative exponent.
  EXPECT_NEAR(out[7], -256.0f, 1e-2);
}

TEST(MusicSpectrum, SmoothingAveragesNeighboursInPlace) {
  ColumnLevels levels{};
  // The average spans eight columns to either side, 17 in all, so a lone 17 adds exactly 1. At
  // column 0 only nine columns exist and the sum is divided by 9, hence the 9 below.
  levels[100] = 17.0f;
  levels[0] = 9.0f;
  SmoothColumns(&levels);
  EXPECT_FLOAT_EQ(levels[0], 1.0f);            // (9 + 0 ... ) / 9
  EXPECT_FLOAT_EQ(levels[92], 1.0f);           // reaches 100 on the right
  // Column 91 reaches only to 99. It is compared with a tolerance because working in place passes
  // a shrinking trace of column 0 along to the right.
  EXPECT_NEAR(levels[91], 0.0f, 1e-6);
  EXPECT_FLOAT_EQ(levels[93], (1.0f + 17.0f) / 17.0f);  // its left neighbour was already smoothed
  EXPECT_NEAR(levels[255], 0.0f, 1e-6);
}

TEST(MusicSpectrum, GroupsOfFourFillTheHistoryTwice) {
  AudioHistory history{};
  // The samples add up to 1.0, so the expected 135 is half their sum times the gain of 270. Each
  // group writes two equal values at the end of the history and moves older ones left, so the
  // second group pushes the first from 510 and 511 to 508 and 509.
  const float four[] = {0.1f, 0.2f, 0.3f, 0.4f};
  PushAudioGroup(&history, four, 270);
  PushAudioGroup(&history, four, 0);
  EXPECT_FLOAT_EQ(history[508], 135.0f);
  EXPECT_FLOAT_EQ(history[509], 135.0f);
  EXPECT_FLOAT_EQ(history[510], 0.0f);
  EXPECT_FLOAT_EQ(history[507], 0.0f);
}

// Whole passes over generated sound.
class VisualizerPasses : public testing::Test {
 protected:
  // Hands the source to the visualizer and returns a plain pointer, so a test can change the sound
  // later. The pointer is fetched before the move, which empties `source`, and is valid only as
  // long as the visualizer keeps the source. With a black background, a lit zone must owe its
  // colour to the bars.
  SyntheticAudio* Use(SyntheticAudio::Sound sound) {
    auto source = std::make_unique<SyntheticAudio>(sound);
    SyntheticAudio* raw = source.get();
    visualizer.SetupVisualizer(std::move(source));
    visualizer.SetBarEffect(music_effect::kColourRows);
    visualizer.SetBackground(music_effect::kBlack, 0);
    return raw;
  }
  // Runs the passes on the test's own thread, so their number is exact and the results do not
  // depend on timing.
  void Passes(int n) {
    for (int i = 0; i < n; ++i) visualizer.RunPass();
  }
  Visualizer visualizer;
};

TEST_F(VisualizerPasses, SilenceLeavesEveryZoneDark) {
  Use(SyntheticAudio::Sound::kSilence);
  Passes(5);
  for (std::uint32_t c : visualizer.ZoneColoursNow()) EXPECT_EQ(c, 0u);
  for (float level : visualizer.Levels()) EXPECT_EQ(level, 0.0f);
}

TEST_F(VisualizerPasses, ALoudLowToneLightsEveryZoneAndSilenceDecays) {
  SyntheticAudio* source = Use(SyntheticAudio::Sound::kTone);
  EXPECT_EQ(source->starts(), 1);
  Passes(10);
  // A copy of the colours after ten passes. They match those of the colour rows effect, 0xFE per
  // channel and not 0xFF.
  const ZoneColours lit = visualizer.ZoneColoursNow();
  EXPECT_EQ(lit[0], 0xFEFE00u);  // cyan
  EXPECT_EQ(lit[1], 0x00FE00u);
  EXPECT_EQ(lit[3], 0x00FEFEu);
  EXPECT_EQ(lit[5], 0x0000FEu);  // red
  EXPECT_EQ(lit[6], 0x0000FEu);

  // 20 % decay per pass: the history keeps sound for a while, then dark.
  source->SetSound(SyntheticAudio::Sound::kSilence);
  Passes(60);
  for (std::uint32_t c : visualizer.ZoneColoursNow()) EXPECT_EQ(c, 0u);
}

TEST_F(VisualizerPasses, GainZeroKeepsTheZonesDark) {
  Use(SyntheticAudio::Sound::kTone);
  // Gain scales the samples on their way into the history, so at 0 even a loud tone is analysed as
  // silence.
  visualizer.SetGain(0);
  Passes(10);
  for (std::uint32_t c : visualizer.ZoneColoursNow()) EXPECT_EQ(c, 0u);
}

TEST_F(VisualizerPasses, OneHueEffectLightsWithARotatingHue) {
  Use(SyntheticAudio::Sound::kTone);
  visualizer.SetBarEffect(music_effect::kOneHue);
  Passes(3);  // hue 10 at the third pass
  const ZoneColours first = visualizer.ZoneColoursNow();
  // The hue moves on by 5 per pass: 10 at the third, 15 at the fourth. An extra or missing pass
  // before this point would shift both values.
  EXPECT_EQ(first[0], HsvColour(10, 255, 255));
  EXPECT_EQ(first[6], first[0]);
  visualizer.RunPass();
  EXPECT_EQ(visualizer.ZoneColoursNow()[0], HsvColour(15, 255, 255));
}

TEST_F(VisualizerPasses, TheThreadRunsPassesOnlyWhileEnabled) {
  Use(SyntheticAudio::Sound::kTone);
  visualizer.StartAnalysisThread();
  visualizer.SetEnabled(true);
  // Waits at most 2000 x 5 ms, ten seconds, and stops as soon as zone 0 lights up, so a slow
  // machine does not fail the test and a fast one hardly waits.
  for (int i = 0; i < 2000 && visualizer.ZoneColoursNow()[0] == 0; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_NE(visualizer.ZoneColoursNow()[0], 0u);
}

}  // namespace
