/*
 * Keeps a window's background as a finished surface and serves repaints from it. Loading an image
 * or setting colours or mode just changes the inputs and marks the surface stale; nothing is drawn
 * until Paint asks Prepare for a surface of the buffer's size. Prepare renders again when an
 * input, the size or the paint dpi has changed, and Paint leaves the buffer untouched if that
 * fails.
 */
#include "lumo/core/window_background.h"

#include "lumo/core/render/render.h"

WindowBackground::WindowBackground() = default;
WindowBackground::~WindowBackground() = default;

void WindowBackground::Take(OwnedSkinImage image) {
  image_ = std::move(image);
  size_ = image_ ? SIZE{static_cast<LONG>(image_->GetWidth()), static_cast<LONG>(image_->GetHeight())}
                 : SIZE{0, 0};
  stale_ = true;
}

bool WindowBackground::Load(const std::wstring& path) {
  Take(LoadOwnedSkinImage(path));
  return HasImage();
}

bool WindowBackground::Load(unsigned res_id, const std::wstring& type, HINSTANCE module) {
  Take(OwnOnlyAtOneX(MRender::LoadImageFromIDResource(res_id, type, module)));
  return HasImage();
}

void WindowBackground::Free() {
  Take(nullptr);
  rendered_.Reset();
}

void WindowBackground::SetColors(COLORREF back, COLORREF border) {
  back_ = back;
  border_ = border;
  stale_ = true;
}

void WindowBackground::SetMode(enumBackMode mode, int corner) {
  mode_ = mode;
  corner_ = corner;
  stale_ = true;
}

bool WindowBackground::Prepare(int cx, int cy) {
  if (!stale_ && rendered_.Width() == cx && rendered_.Height() == cy &&
      rendered_.Scale().dpi == CurrentPaintScale().dpi) {
    return true;
  }
  rendered_.Reset();
  // stale_ is cleared only once the surface exists, so after a changed input a failed creation is
  // tried again at the next paint.
  if (!rendered_.Create(cx, cy)) return false;
  stale_ = false;
  const CRect client(0, 0, cx, cy);
  if (!image_) {
    // The border colour fills the whole client first; the inset fill leaves one pixel of it on
    // each side, so a 10 by 10 client gets an 8 by 8 centre.
    rendered_.Fill(client, PremultipliedFromColorRef(border_, 254));
    CRect inner = client;
    inner.DeflateRect(1, 1);
    rendered_.Fill(inner, PremultipliedFromColorRef(back_, 254));
    return true;
  }
  Gdiplus::Graphics g(rendered_.DC());
  g.SetPixelOffsetMode(Gdiplus::PixelOffsetModeHalf);
  if (mode_ == BackModeNatural) {
    MRender::DrawImagePart(g, image_.get(), Gdiplus::Rect(0, 0, size_.cx, size_.cy), 0, 0, size_.cx, size_.cy);
  } else if (mode_ == BackModeNineSlice) {
    MRender::DrawImageFrame(g, image_.get(), client, 0, 0, size_.cx, size_.cy, corner_);
  }
  return true;
}

void WindowBackground::Paint(Surface& buffer, const CRect& clip) {
  if (!Prepare(buffer.Width(), buffer.Height())) return;
  buffer.CopyFrom(rendered_, clip);
}
