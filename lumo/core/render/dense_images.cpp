/*
 * Remembers which file a 1x image came from and finds a denser sibling when it is drawn.
 * Registering stores just the path; NearestDense decodes a sibling on first need and the registry
 * entry owns it. Entries are keyed by the image's address, so one must be forgotten when its image
 * goes, or a later image at that address would inherit it.
 */
#include "lumo/core/render/dense_images.h"

#include <map>
#include <memory>

#include "lumo/core/render/memory_tally.h"
#include "lumo/core/render/owned_skin_image.h"
#include "lumo/core/render/render.h"

namespace {

struct Variant {
  std::unique_ptr<Gdiplus::Image> image;
  bool tried = false;
  TalliedBytes decoded;
};

struct Sources {
  std::wstring path;
  Variant medium;  // 1.5x
  Variant high;    // 2x
};

// Lumo is a one-thread toolkit: every window draws on the same thread.
std::map<const Gdiplus::Image*, Sources>& Registry() {
  static std::map<const Gdiplus::Image*, Sources> registry;
  return registry;
}

Gdiplus::Image* Load(Variant& variant, const std::wstring& path) {
  if (!variant.tried) {
    // Set before loading, so a missing file is tried once and not on each draw.
    variant.tried = true;
    variant.image = MRender::LoadImageFromFile(path);
    if (variant.image) {
      // Counts four bytes per pixel: 100 by 50 is 20000.
      variant.decoded.Set(TallyKind::kDecodedImage, 4LL * variant.image->GetWidth() * variant.image->GetHeight());
    }
  }
  return variant.image.get();
}

}  // namespace

void RegisterDenseSource(const Gdiplus::Image* image, const std::wstring& path) {
  if (image) Registry()[image].path = path;
}

// Also frees the decoded siblings, so pointers got from NearestDense for this image end here.
void ForgetDenseSource(const Gdiplus::Image* image) { Registry().erase(image); }

DenseImage NearestDense(Gdiplus::Image* image, DisplayScale scale) {
  DenseImage dense{image, 1};
  const float factor = scale.Factor();
  if (!image || factor < 1.25f) return dense;
  auto found = Registry().find(image);
  if (found == Registry().end()) return dense;
  Sources& sources = found->second;
  // The limits lie midway between densities: 1.25 up to 1.75 takes 1.5, anything higher takes 2.
  const float density = factor < 1.75f ? 1.5f : 2.0f;
  Variant& variant = density == 2.0f ? sources.high : sources.medium;
  if (Gdiplus::Image* denser = Load(variant, DensePath(sources.path, density))) dense = DenseImage{denser, density};
  return dense;
}

std::wstring DensePath(const std::wstring& path, float density) {
  const size_t dot = path.find_last_of(L'.');
  const size_t slash = path.find_last_of(L"\\/");
  // A dot before the last slash belongs to a folder, so the suffix then goes at the end.
  const size_t cut = dot == std::wstring::npos || (slash != std::wstring::npos && dot < slash) ? path.size() : dot;
  return path.substr(0, cut) + (density == 2.0f ? L"@2x" : L"@1.5x") + path.substr(cut);
}

void ForgetDenseOnDelete::operator()(Gdiplus::Image* image) const {
  ForgetDenseSource(image);
  delete image;
}

OwnedSkinImage LoadOwnedSkinImage(const std::wstring& path) {
  OwnedSkinImage image(MRender::LoadImageFromFile(path).release());
  RegisterDenseSource(image.get(), path);
  return image;
}

// Without a registered path, NearestDense gives back this image at any scale.
OwnedSkinImage OwnOnlyAtOneX(std::unique_ptr<Gdiplus::Image> image) { return OwnedSkinImage(image.release()); }
