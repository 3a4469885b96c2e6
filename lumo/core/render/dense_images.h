// Skin images come in three densities: name.png at 1x, name@1.5x.png and
// name@2x.png beside it. Controls lay out and name source rectangles by the
// 1x image; drawing at a display scale above 100 % takes the nearest
// denser file instead, decoded on first use, so no image is stretched by
// more than it must be.
#pragma once
#include <windows.h>
#include <gdiplus.h>

#include <string>

#include "lumo/core/display_scale.h"

// The 1x image and the file it came from, whose denser siblings may exist.
void RegisterDenseSource(const Gdiplus::Image* image, const std::wstring& path);
void ForgetDenseSource(const Gdiplus::Image* image);

struct DenseImage {
  Gdiplus::Image* image = nullptr;
  float density = 1;  // its pixels per 1x pixel
  // A 1x source coordinate in this image's pixels.
  int Source(int units) const { return static_cast<int>(units * density + 0.5f); }
};

// The density of 1, 1.5 and 2 nearest the scale, when its file exists;
// else the 1x image itself.
DenseImage NearestDense(Gdiplus::Image* image, DisplayScale scale);

// name.png with the density's suffix: name@1.5x.png, name@2x.png.
std::wstring DensePath(const std::wstring& path, float density);
