// The image half of the music-reactive lighting: 256 x 64 COLORREF images
// painted by effect, the bars composed over the background by level, and
// the pixels the mouse's zones take from it.
#pragma once
#include <array>
#include <cstdint>

#include "periconf/settings/light_tasks.h"
#include "periconf/settings/music_spectrum.h"

constexpr int kImageWidth = kColumnCount;
constexpr int kImageHeight = 64;
// Row 0 is the top; pixel (y, x) is element y * kImageWidth + x.
using MusicImage = std::array<std::uint32_t, kImageWidth * kImageHeight>;

namespace music_effect {
enum : int { kBlack = 0, kColourRows = 13, kHueCircle = 17, kOneHue = 19 };
}

// Hue in degrees (taken modulo 360), saturation and value 0..255.
std::uint32_t HsvColour(int hue, int saturation, int value);

// Paints the whole image with `effect` at `brightness` percent; the hue is
// the animation angle in degrees. Effects without a picture paint black.
void PaintEffect(int effect, int brightness, float hue, MusicImage* image);

// Rows 1..63: the bar pixel where the row lies under the column's level,
// else the background's.
void ComposeImage(const MusicImage& bars, const MusicImage& background, const ColumnLevels& levels,
                  MusicImage* out);

// Column 85 at rows 27, 37, 47 and 57 feeds zone 0, zones 1-2, 3-4 and 5-6.
ZoneColours MusicZoneColours(const MusicImage& image);
