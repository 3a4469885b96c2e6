// What the toolkit holds in memory now, by kind: the parts of a program's
// private memory it can name, so that a change can aim at the biggest.
#pragma once
#include "lumo/core/lumo_api.h"

struct LumoMemoryTally {
  long long decoded_images = 0;  // pixels of every cached image, 4 bytes each
  long long surfaces = 0;        // back buffers and off-screen renders
  long long font_files = 0;      // bytes of privately loaded font files
};

LUMO_API LumoMemoryTally CurrentLumoMemoryTally();

enum class TallyKind { kDecodedImage, kSurface, kFontFile };

// Counts its bytes under their kind for as long as it lives.
class TalliedBytes {
 public:
  TalliedBytes() = default;
  ~TalliedBytes() { Set(kind_, 0); }
  TalliedBytes(const TalliedBytes&) = delete;
  TalliedBytes& operator=(const TalliedBytes&) = delete;

  // Replaces what it counted before.
  void Set(TallyKind kind, long long bytes);

 private:
  TallyKind kind_ = TallyKind::kDecodedImage;
  long long bytes_ = 0;
};
