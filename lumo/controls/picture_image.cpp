/*
 * Loads an image, works out the size of one frame and draws it in the chosen show mode. Both
 * loaders end in Take, which replaces the image and its frame size together, so a failed load
 * never leaves the old picture behind. Draw depends on that pairing and does nothing without an
 * image.
 */
#include "lumo/controls/picture_image.h"

#include <algorithm>

#include "lumo/core/manager.h"
#include "lumo/core/render/render.h"
#include "lumo/core/render/skin_paths.h"

bool PictureImage::Take(OwnedSkinImage image, int count) {
  image_ = std::move(image);
  // The count is a divisor below, so zero or less is treated as a failed load.
  if (!image_ || count <= 0) {
    image_.reset();
    frame_width_ = frame_height_ = 0;
    return false;
  }
  // Integer division: a strip 100 wide with 3 frames gives 33, and the last pixel column belongs
  // to no frame.
  frame_width_ = static_cast<int>(image_->GetWidth()) / count;
  frame_height_ = static_cast<int>(image_->GetHeight());
  return true;
}

bool LoadIconStrip(const wchar_t* file, int count, OwnedSkinImage* icon, int* frame_width, int* height) {
  if (!file || count <= 0) return false;
  // Loaded into a local first, so the outputs are written only once nothing can fail.
  OwnedSkinImage loaded = LoadOwnedSkinImage(SkinFolder(Manager::GetTheme()) + file);
  if (!loaded) return false;
  *frame_width = static_cast<int>(loaded->GetWidth()) / count;
  *height = static_cast<int>(loaded->GetHeight());
  *icon = std::move(loaded);
  return true;
}

bool PictureImage::LoadFile(const wchar_t* file, int count) {
  // Going through Take with no image drops the previous one.
  if (!file) return Take(nullptr, count);
  return Take(LoadOwnedSkinImage(SkinFolder(Manager::GetTheme()) + file), count);
}

bool PictureImage::LoadResource(unsigned id, const std::wstring& type, int count) {
  return Take(OwnOnlyAtOneX(MRender::LoadImageFromIDResource(id, type, Manager::GetInstance())), count);
}

int PictureImage::SetShowMode(enumShowMode mode, int corner) {
  // The corner matters only to ShowModeFrame; in another unchanged mode a new corner is not
  // stored.
  if (mode == mode_ && (mode != ShowModeFrame || corner == corner_)) return 0;
  mode_ = mode;
  corner_ = corner;
  return 1;
}

void PictureImage::SetShowModeMID(int left, int top, int right, int bottom) {
  corners_[0] = left;
  corners_[1] = top;
  corners_[2] = right;
  corners_[3] = bottom;
  mode_ = ShowModeFrameMID;
}

void PictureImage::Draw(Gdiplus::Graphics& g, const CRect& box, unsigned h, unsigned v) const {
  if (!image_) return;
  const int fw = frame_width_;
  const int fh = frame_height_;
  const Gdiplus::Rect whole(box.left, box.top, box.Width(), box.Height());
  switch (mode_) {
    case ShowModeNormal: {
      // With a box 100 wide and a frame 40 wide, h = 2 gives x = 60, h = 1 gives 30 and other
      // codes give 0. A frame larger than the box gets a negative offset when centred or set to
      // the far edge, so it overhangs.
      const int x = h == 2 ? box.Width() - fw : h == 1 ? (box.Width() - fw) / 2 : 0;
      const int y = v == 8 ? box.Height() - fh : v == 4 ? (box.Height() - fh) / 2 : 0;
      MRender::DrawImagePart(g, image_.get(), Gdiplus::Rect(box.left + x, box.top + y, fw, fh), 0, 0, fw, fh);
      break;
    }
    case ShowModeTile:
      DrawTiled(g, box);
      break;
    case ShowModeStretch:
      MRender::DrawImagePart(g, image_.get(), whole, 0, 0, fw, fh);
      break;
    case ShowModeFrame:
      MRender::DrawImageFrame(g, image_.get(), box, 0, 0, fw, fh, corner_);
      break;
    case ShowModeFrameMID:
      MRender::DrawImageFrameMID(g, image_.get(), box, 0, 0, fw, fh, corners_[0], corners_[1], corners_[2],
                                 corners_[3]);
      break;
    case ShowModeCustom:
      // The custom rectangle is measured in the whole image, so it may reach past the first frame.
      MRender::DrawImagePart(g, image_.get(), whole, custom_.left, custom_.top, custom_.Width(), custom_.Height());
      break;
  }
}

void PictureImage::DrawTiled(Gdiplus::Graphics& g, const CRect& box) const {
  // A strip narrower than its frame count has a frame width of 0, and a step of 0 would keep the
  // loops below from ending.
  if (frame_width_ <= 0 || frame_height_ <= 0) return;
  for (int y = box.top; y < box.bottom; y += frame_height_) {
    const int th = std::min(frame_height_, static_cast<int>(box.bottom) - y);
    for (int x = box.left; x < box.right; x += frame_width_) {
      // Source and target are cut alike, so edge tiles are cropped, not squeezed: a box 100 wide
      // with frames of 40 gets 40, 40 and 20.
      const int tw = std::min(frame_width_, static_cast<int>(box.right) - x);
      MRender::DrawImagePart(g, image_.get(), Gdiplus::Rect(x, y, tw, th), 0, 0, tw, th);
    }
  }
}
