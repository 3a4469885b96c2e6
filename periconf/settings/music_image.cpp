/*
 * Paints the pictures for the music lighting and reads the zone colours from them. PaintEffect
 * fills a bar or background image, ComposeImage picks between the two for each pixel by column
 * level, and MusicZoneColours samples the result.
 */
#include "periconf/settings/music_image.h"

#include <cmath>

namespace {

constexpr double kPi = 3.14159265358979323846;

// Red sits in the lowest byte, so 0x0000FF is red and 0xFF0000 is blue.
std::uint32_t Rgb(int r, int g, int b) {
  return static_cast<std::uint32_t>(r) | static_cast<std::uint32_t>(g) << 8 | static_cast<std::uint32_t>(b) << 16;
}

// Dividing by 256 keeps the result just under the original: a full channel at v = 255 becomes 254.
std::uint32_t Scaled(std::uint32_t colour, int v) {
  auto channel = [&](int shift) { return static_cast<int>((colour >> shift) & 0xFF) * v / 256; };
  return Rgb(channel(0), channel(8), channel(16));
}

std::uint32_t& Pixel(MusicImage& image, int y, int x) { return image[y * kImageWidth + x]; }

}  // namespace

std::uint32_t HsvColour(int hue, int saturation, int value) {
  // The second modulo brings negative hues into range: -30 becomes 330.
  const int h = ((hue % 360) + 360) % 360;
  if (saturation <= 0) return Rgb(value, value, value);
  const int region = h / 60;
  // f is the position inside the 60 degree sector; q falls and t rises with it. Hue 90 at full
  // saturation and value is sector 1 with f = 0.5, so q is 128 and the colour is (128, 255, 0).
  const double f = (h % 60) / 60.0;
  const int p = value * (255 - saturation) / 255;
  const int q = static_cast<int>(std::lround(value * (255 - saturation * f) / 255));
  const int t = static_cast<int>(std::lround(value * (255 - saturation * (1 - f)) / 255));
  switch (region) {
    case 0: return Rgb(value, t, p);
    case 1: return Rgb(q, value, p);
    case 2: return Rgb(p, value, t);
    case 3: return Rgb(p, q, value);
    case 4: return Rgb(t, p, value);
    default: return Rgb(value, p, q);
  }
}

void PaintEffect(int effect, int brightness, float hue, MusicImage* image) {
  // b x 2.55 in whole numbers: 100 % is 255, not 254.99.
  const int v = brightness * 255 / 100;
  switch (effect) {
    case music_effect::kColourRows: {
      static constexpr std::uint32_t kRows[] = {0x0000FF, 0x00FFFF, 0x00FF00, 0xFFFF00, 0xFF0000, 0xFF00FF};
      for (int y = 1; y < kImageHeight; ++y) {
        // Counts bands from the bottom: row 63 gives 0, red, and row 1 gives 5, magenta. Row 0 is
        // not painted here, and ComposeImage does not read it.
        const int index = static_cast<int>(std::floor(6.0 - 6.0 * y / 63.0));
        const std::uint32_t colour = Scaled(kRows[index < 6 ? index : 5], v);
        for (int x = 0; x < kImageWidth; ++x) Pixel(*image, y, x) = colour;
      }
      return;
    }
    case music_effect::kHueCircle: {
      // Each pixel's angle around the centre is fixed; only the hue moves,
      // so a pass looks colours up in a 360-entry wheel.
      static const auto angles = [] {
        std::array<std::uint16_t, kImageWidth * kImageHeight> a{};
        for (int y = 0; y < kImageHeight; ++y) {
          for (int x = 0; x < kImageWidth; ++x) {
            const double angle = std::atan2(y - 32, x - 128) * 180.0 / kPi;
            // atan2 can return exactly 180 degrees, which becomes 360 after the shift; the modulo
            // folds it to 0 so the value stays a valid wheel index.
            a[y * kImageWidth + x] = static_cast<std::uint16_t>(static_cast<int>(std::floor(angle + 180.0)) % 360);
          }
        }
        return a;
      }();
      const int turn = static_cast<int>(std::floor(hue));
      std::array<std::uint32_t, 360> wheel;
      for (int h = 0; h < 360; ++h) wheel[h] = HsvColour(h + turn, 255, v);
      for (std::size_t i = 0; i < image->size(); ++i) (*image)[i] = wheel[angles[i]];
      return;
    }
    case music_effect::kOneHue:
      image->fill(HsvColour(static_cast<int>(std::floor(hue)), 255, v));
      return;
    default:
      image->fill(0);
      return;
  }
}

void ComposeImage(const MusicImage& bars, const MusicImage& background, const ColumnLevels& levels,
                  MusicImage* out) {
  for (int y = 1; y < kImageHeight; ++y) {
    // Row 63 has height 1/64 and row 1 has 63/64. A level of 0.5 shows bars in rows 33 to 63, and
    // a level of 0 shows none because the comparison is strict.
    const float height = static_cast<float>(kImageHeight - y) / kImageHeight;
    for (int x = 0; x < kImageWidth; ++x) {
      const int i = y * kImageWidth + x;
      (*out)[i] = height < levels[x] ? bars[i] : background[i];
    }
  }
}

ZoneColours MusicZoneColours(const MusicImage& image) {
  constexpr int kColumn = 85;
  // In a composed image, lower rows show the bar sooner: row 57 needs a level above 7/64, about
  // 0.11, and row 27 one above 37/64, about 0.58.
  auto at = [&image](int row) { return image[row * kImageWidth + kColumn]; };
  return {at(27), at(37), at(37), at(47), at(47), at(57), at(57)};
}
