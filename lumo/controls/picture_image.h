// An image a picture owns (loaded straight from the skin folder or from the
// application's resources, not shared through the window's cache), with the
// six ways of drawing its first frame into a box.
#pragma once
#include <windows.h>
#include <gdiplus.h>

#include <memory>
#include <string>

#include "lumo/core/geometry.h"
#include "lumo/core/render/owned_skin_image.h"

// How a picture fills its control.
enum enumShowMode : int {
  ShowModeNormal = 0,    // natural size, placed by the alignment
  ShowModeTile = 1,      // tiled from the top-left, cut at the edges
  ShowModeStretch = 2,   // stretched over the control
  ShowModeFrame = 3,     // nine-sliced with one corner size
  ShowModeFrameMID = 4,  // nine-sliced with four corner sizes
  ShowModeCustom = 5,    // a custom source rectangle stretched over the control
};

// Loads a control's icon strip (`count` frames side by side) from the skin
// folder; false leaves the outputs as they were.
bool LoadIconStrip(const wchar_t* file, int count, OwnedSkinImage* icon, int* frame_width, int* height);

class PictureImage {
 public:
  PictureImage() = default;
  PictureImage(PictureImage&&) = default;
  PictureImage& operator=(PictureImage&&) = default;
  // Skin folder + file; false leaves no image.
  bool LoadFile(const wchar_t* file, int count);
  // A resource of the application's module; false leaves no image.
  bool LoadResource(unsigned id, const std::wstring& type, int count);
  bool HasImage() const { return image_ != nullptr; }
  Gdiplus::Image* Image() const { return image_.get(); }
  SIZE FrameSize() const { return SIZE{frame_width_, frame_height_}; }

  // 0 when nothing changed (the same mode, and for mode 3 the same corner).
  int SetShowMode(enumShowMode mode, int corner);
  void SetShowModeMID(int left, int top, int right, int bottom);
  void SetCustomRect(CRect rect) { custom_ = rect; }
  enumShowMode GetShowMode() const { return mode_; }

  // Frame 0 into box by the show mode; h and v are the toolkit's alignment
  // codes, used by the natural-size mode.
  void Draw(Gdiplus::Graphics& g, const CRect& box, unsigned h, unsigned v) const;

 private:
  bool Take(OwnedSkinImage image, int count);
  void DrawTiled(Gdiplus::Graphics& g, const CRect& box) const;

  OwnedSkinImage image_;
  int frame_width_ = 0;
  int frame_height_ = 0;
  enumShowMode mode_ = ShowModeNormal;
  int corner_ = 4;
  int corners_[4] = {0, 0, 0, 0};
  CRect custom_;
};
