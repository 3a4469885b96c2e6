/*
 * Shows a splash with an emblem above the middle of the window and an animation below it.
 * CreateDlg loads both images, creates the window and starts the timer; each tick advances
 * current_ and invalidates the window, and the next WM_PAINT draws that frame. The two animation
 * loaders share animation_, strip_, frames_ and current_, so the last one called decides what
 * plays and how Paint picks a frame.
 */
#include "lumo/controls/loading_wnd.h"

#include <vector>

#include "lumo/core/manager.h"
#include "lumo/core/render/render.h"
#include "lumo/core/render/skin_paths.h"
#include "lumo/core/scoped_handles.h"

namespace {
// The theme is read at each load, so an image already loaded keeps the look of the theme it came
// from.
OwnedSkinImage LoadSkin(const std::wstring& file) { return LoadOwnedSkinImage(SkinFolder(Manager::GetTheme()) + file); }
}  // namespace

LoadingWnd::LoadingWnd() = default;

// Done in the body, while the images and frame counters still exist, because destroying a window
// can still deliver messages to it.
LoadingWnd::~LoadingWnd() { DestroyWindow(); }

bool LoadingWnd::CreateDlg(HWND owner, CRect rect) {
  // Load results are ignored: a missing image is left out by Paint and does not stop the window.
  // Loading comes first so that the first paint already has them.
  LoadGifImage(L"loading\\loading.gif");
  LoadBKImage(L"logo\\logo_loading.png");
  if (!Create(owner, L"Loading Window", 0x96000000, WS_EX_TOOLWINDOW, rect)) return false;
  SetTimer(kFrameTimer, kFrameMs);
  return true;
}

bool LoadingWnd::LoadBKImage(const std::wstring& file) {
  emblem_ = LoadSkin(file);
  return emblem_ != nullptr;
}

bool LoadingWnd::LoadGifImage(const std::wstring& file) {
  animation_ = LoadSkin(file);
  // Reset before the null check, so a failed load leaves no frames and Paint stops before the
  // animation.
  strip_ = false;
  frames_ = 0;
  current_ = 0;
  if (!animation_) return false;
  const UINT dimensions = animation_->GetFrameDimensionsCount();
  if (dimensions > 0) {
    std::vector<GUID> ids(dimensions);
    animation_->GetFrameDimensionsList(ids.data(), dimensions);
    frames_ = static_cast<int>(animation_->GetFrameCount(&ids[0]));
  }
  return true;
}

bool LoadingWnd::LoadAnimateImage(const std::wstring& file, int count) {
  animation_ = LoadSkin(file);
  strip_ = true;
  // Never negative, and 0 without an image; Paint relies on this when it divides the strip's width
  // by frames_.
  frames_ = animation_ && count > 0 ? count : 0;
  current_ = 0;
  return animation_ != nullptr;
}

void LoadingWnd::Paint(HDC dc) {
  CRect client;
  GetClientRect(client);
  const ScopedPaintScale dense(GetScale());
  Gdiplus::Graphics g(dc);
  g.ScaleTransform(GetScale().Factor(), GetScale().Factor());
  Gdiplus::SolidBrush back(Gdiplus::Color(0xFF0E1116));
  g.FillRectangle(&back, 0, 0, client.Width(), client.Height());
  int y = client.Height() / 2;
  if (emblem_) {
    const int w = static_cast<int>(emblem_->GetWidth());
    const int h = static_cast<int>(emblem_->GetHeight());
    MRender::DrawImagePart(g, emblem_.get(), Gdiplus::Rect((client.Width() - w) / 2, y - h - 8, w, h), 0, 0, w, h);
  }
  if (!animation_ || frames_ <= 0) return;
  if (strip_) {
    // A strip 600 wide with 12 frames gives fw = 50, so frame 3 is cut from x = 150.
    const int fw = static_cast<int>(animation_->GetWidth()) / frames_;
    const int fh = static_cast<int>(animation_->GetHeight());
    MRender::DrawImagePart(g, animation_.get(), Gdiplus::Rect((client.Width() - fw) / 2, y + 8, fw, fh),
                           current_ * fw, 0, fw, fh);
  } else {
    // A GIF has no denser files: its frames are stretched to the scale.
    if (frames_ > 1) animation_->SelectActiveFrame(&Gdiplus::FrameDimensionTime, static_cast<UINT>(current_));
    const int w = static_cast<int>(animation_->GetWidth());
    const int h = static_cast<int>(animation_->GetHeight());
    g.DrawImage(animation_.get(), (client.Width() - w) / 2, y + 8, w, h);
  }
}

LRESULT LoadingWnd::OnWindowMessage(UINT msg, WPARAM wparam, LPARAM lparam) {
  switch (msg) {
    case WM_PAINT: {
      ScopedPaint paint(window_);
      Paint(paint.Get());
      return 0;
    }
    case WM_ERASEBKGND:
      // Paint fills the whole client area itself, so erasing first would only add flicker.
      return 1;
    case WM_TIMER:
      // A single frame needs no repainting; such ticks and other timers go on to CallChained.
      if (wparam == kFrameTimer && frames_ > 1) {
        current_ = (current_ + 1) % frames_;
        ::InvalidateRect(window_, nullptr, FALSE);
        return 0;
      }
      break;
    default:
      break;
  }
  return CallChained(msg, wparam, lparam);
}
