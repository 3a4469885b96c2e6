// The background of a skinned window: an image drawn once at the origin or
// stretched as a nine-slice frame, or without an image a 1-pixel border in
// the border colour around the back colour (both at alpha 254). The image
// is rendered once per client size and then copied, so a repaint costs one
// copy of the damaged rectangle.
#pragma once
#include <windows.h>
#include <gdiplus.h>

#include <memory>
#include <string>

#include "lumo/core/geometry.h"
#include "lumo/core/lumo_api.h"
#include "lumo/core/paint_enums.h"
#include "lumo/core/render/owned_skin_image.h"
#include "lumo/core/surface.h"

class LUMO_API WindowBackground {
 public:
  WindowBackground();
  ~WindowBackground();

  // From a skin file (full path); false leaves no image.
  bool Load(const std::wstring& path);
  // From a resource of `module`; false leaves no image.
  bool Load(unsigned res_id, const std::wstring& type, HINSTANCE module);
  void Free();
  bool HasImage() const { return image_ != nullptr; }
  SIZE ImageSize() const { return size_; }

  // Colour references (0x00BBGGRR).
  void SetColors(COLORREF back, COLORREF border);
  COLORREF BackColor() const { return back_; }
  COLORREF BorderColor() const { return border_; }
  void SetMode(enumBackMode mode, int corner);
  enumBackMode Mode() const { return mode_; }
  int Corner() const { return corner_; }

  // Paints the background of clip into the buffer (the client area is the
  // buffer's size).
  void Paint(Surface& buffer, const CRect& clip);

 private:
  void Take(OwnedSkinImage image);
  bool Prepare(int cx, int cy);

  OwnedSkinImage image_;
  SIZE size_{0, 0};
  COLORREF back_ = 0x050505;
  COLORREF border_ = 0x575757;
  enumBackMode mode_ = BackModeNatural;
  int corner_ = 4;
  Surface rendered_;
  bool stale_ = true;
};
