/*
 * Loads each skin image once and hands out the same entry afterwards, keyed by file name or by
 * module and resource id. The cache owns the entries, so pointers from Add are valid until Clear.
 * Images from files are also registered as sources for denser versions.
 */
#include "lumo/core/render/image_cache.h"

#include "lumo/core/render/dense_images.h"
#include "lumo/core/render/render.h"

namespace {

std::unique_ptr<ImgResInfo> MakeEntry(std::unique_ptr<Gdiplus::Image> image, int count) {
  if (!image) return nullptr;
  auto entry = std::make_unique<ImgResInfo>();
  entry->frameCount = count > 0 ? count : 1;
  // Frames lie side by side: 90 pixels with a count of 3 gives 30 each. A count of 0 or less means
  // one frame.
  entry->frameWidth = static_cast<int>(image->GetWidth()) / entry->frameCount;
  entry->frameHeight = static_cast<int>(image->GetHeight());
  entry->decoded.Set(TallyKind::kDecodedImage, 4LL * image->GetWidth() * image->GetHeight());
  entry->image = std::move(image);
  return entry;
}

}  // namespace

ImageCache::ImageCache(std::wstring skinFolder) : folder_(std::move(skinFolder)) {}

ImageCache::~ImageCache() { Clear(); }

ImgResInfo* ImageCache::Add(const wchar_t* file, int count) {
  if (!file || !*file) return nullptr;
  auto found = byName_.find(file);
  // A hit keeps the frame count of the first call, whatever `count` says now.
  if (found != byName_.end()) return found->second.get();
  auto entry = MakeEntry(MRender::LoadImageFromFile(folder_ + file), count);
  // Failures are not stored, so the next call tries the file again.
  if (!entry) return nullptr;
  entry->name = file;
  RegisterDenseSource(entry->image.get(), folder_ + file);
  return (byName_[file] = std::move(entry)).get();
}

ImgResInfo* ImageCache::Add(unsigned resId, const std::wstring& type, int count,
                            HINSTANCE module) {
  const auto key = std::make_pair(module, resId);
  auto found = byResource_.find(key);
  if (found != byResource_.end()) return found->second.get();
  auto entry = MakeEntry(MRender::LoadImageFromIDResource(resId, type, module), count);
  if (!entry) return nullptr;
  entry->name = type;
  entry->resId = resId;
  return (byResource_[key] = std::move(entry)).get();
}

void ImageCache::Clear() {
  // Must come before the maps are emptied, since the addresses are read from the entries.
  for (const auto& named : byName_) ForgetDenseSource(named.second->image.get());
  byName_.clear();
  byResource_.clear();
}
