#include "lumo/core/render/memory_tally.h"

#include <atomic>

namespace {

// Surfaces are made on window threads, images and fonts too; reads come from
// anywhere.
std::atomic<long long> g_tally[3];

std::atomic<long long>& Counter(TallyKind kind) { return g_tally[static_cast<int>(kind)]; }

}  // namespace

LumoMemoryTally CurrentLumoMemoryTally() {
  LumoMemoryTally tally;
  tally.decoded_images = Counter(TallyKind::kDecodedImage);
  tally.surfaces = Counter(TallyKind::kSurface);
  tally.font_files = Counter(TallyKind::kFontFile);
  return tally;
}

void TalliedBytes::Set(TallyKind kind, long long bytes) {
  Counter(kind_) -= bytes_;
  kind_ = kind;
  bytes_ = bytes;
  Counter(kind_) += bytes_;
}
