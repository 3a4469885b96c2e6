// A skin image one owner keeps for itself instead of sharing it through the
// window's image cache. Loaded from a skin file, it is known to the dense
// images (dense_images.h), so MRender's drawing routines take its 1.5x or 2x
// file at those scales; it is forgotten there as it is deleted.
#pragma once
#include <windows.h>
#include <gdiplus.h>

#include <memory>
#include <string>

#include "lumo/core/lumo_api.h"

struct LUMO_API ForgetDenseOnDelete {
  void operator()(Gdiplus::Image* image) const;
};

using OwnedSkinImage = std::unique_ptr<Gdiplus::Image, ForgetDenseOnDelete>;

// The file at `path`; null when it cannot be loaded.
LUMO_API OwnedSkinImage LoadOwnedSkinImage(const std::wstring& path);
// An image with no denser files (a resource, a picture made in memory).
LUMO_API OwnedSkinImage OwnOnlyAtOneX(std::unique_ptr<Gdiplus::Image> image);
