// The image cache of one window: every skin image (or resource image) is
// decoded once and shared by every control that names it. The cache owns the
// images; controls keep plain pointers, valid until Clear.
#pragma once
#include <windows.h>
#include <gdiplus.h>

#include <map>
#include <memory>
#include <string>
#include <utility>

#include "lumo/core/lumo_api.h"
#include "lumo/core/render/memory_tally.h"

// One cached image cut into `frameCount` equal frames side by side.
struct ImgResInfo {
  std::unique_ptr<Gdiplus::Image> image;
  int frameWidth = 0;   // image width / frame count
  int frameHeight = 0;  // image height
  int frameCount = 1;
  std::wstring name;    // file name as given, or the resource type
  unsigned resId = 0;   // for resource images
  TalliedBytes decoded;
};

class LUMO_API ImageCache {
 public:
  // skinFolder ends in a backslash; file names are relative to it.
  explicit ImageCache(std::wstring skinFolder);
  ~ImageCache();
  ImageCache(const ImageCache&) = delete;
  ImageCache& operator=(const ImageCache&) = delete;

  // The entry for the file name exactly as given: the cached one whatever
  // its count, else loaded now. Null when it cannot be loaded (nothing cached).
  ImgResInfo* Add(const wchar_t* file, int count);
  // The same for a resource of `module`; each module has its own ids.
  ImgResInfo* Add(unsigned resId, const std::wstring& type, int count, HINSTANCE module);
  // Frees every image; earlier pointers become invalid.
  void Clear();

  const std::wstring& Folder() const { return folder_; }

 private:
  std::wstring folder_;
  std::map<std::wstring, std::unique_ptr<ImgResInfo>> byName_;
  std::map<std::pair<HINSTANCE, unsigned>, std::unique_ptr<ImgResInfo>> byResource_;
};
