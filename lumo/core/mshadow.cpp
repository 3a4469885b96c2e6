/*
 * Draws a soft shadow around a window by keeping a second, layered window directly beneath it.
 * Create replaces the owner's window procedure with OwnerProc, which finds the shadow by the
 * owner's handle and lets Follow react to moves, sizing and visibility before the message goes on
 * to the earlier procedure. Changes lead to Update, which sizes a surface, has Render fill it from
 * a skin image or from the distance to the owner's region, and hands it to the system. The window
 * class must be registered through Initialize before Create can succeed.
 */
#include "lumo/core/mshadow.h"

#include <algorithm>
#include <climits>
#include <map>
#include <vector>

#include "lumo/core/manager.h"
#include "lumo/core/paint_manager.h"
#include "lumo/core/render/render.h"
#include "lumo/core/render/skin_paths.h"
#include "lumo/core/surface.h"

namespace {

const wchar_t kShadowClass[] = L"ShadowWnd";

// Process-wide state. OwnerProc is a static callback that receives just a window handle, so the
// map is its way back to the MShadow object.
struct Shared {
  std::map<HWND, MShadow*> owners;
  bool registered = false;
};

Shared& Process() {
  static Shared shared;
  return shared;
}

UINT UpdateMessage() {
  // The system returns the same id for the same string, so a message with this id sent to the
  // owner makes Follow rebuild the shadow.
  static const UINT message = RegisterWindowMessageW(L"Lumo.ShadowUpdate");
  return message;
}

// 1 for each pixel of a cx × cy area that the window's region covers
// (the whole area when the window has no region).
std::vector<unsigned char> RegionMask(HWND owner, int cx, int cy) {
  std::vector<unsigned char> mask(static_cast<size_t>(cx) * cy, 0);
  ScopedRegion region(CreateRectRgn(0, 0, 0, 0));
  // ERROR here means that the window has no region, which makes the full rectangle cast the
  // shadow.
  if (GetWindowRgn(owner, region.Get()) == ERROR) {
    std::fill(mask.begin(), mask.end(), 1);
    return mask;
  }
  // The first call only asks for the size in bytes; the second fills the buffer.
  const DWORD bytes = GetRegionData(region.Get(), 0, nullptr);
  std::vector<char> storage(bytes);
  auto* data = reinterpret_cast<RGNDATA*>(storage.data());
  // An empty mask leaves every distance far away, so no shadow pixel is drawn.
  if (!bytes || !GetRegionData(region.Get(), bytes, data)) return mask;
  const auto* rects = reinterpret_cast<const RECT*>(data->Buffer);
  for (DWORD i = 0; i < data->rdh.nCount; ++i) {
    // A region may reach past the window, and clipping keeps the fill inside the mask.
    const CRect r = CRect(rects[i]).Intersect(CRect(0, 0, cx, cy));
    for (int y = r.top; y < r.bottom; ++y) std::fill_n(mask.begin() + y * cx + r.left, r.Width(), 1);
  }
  return mask;
}

// Chamfer (3-4) distance, in thirds of a pixel, from every pixel to the
// nearest set pixel of the mask placed at (ox, oy) in a w × h field.
std::vector<int> DistanceField(const std::vector<unsigned char>& mask, int mw, int mh, int ox, int oy, int w,
                               int h) {
  // A quarter of the maximum leaves room to add 3 or 4 without overflow.
  const int kFar = INT_MAX / 4;
  std::vector<int> d(static_cast<size_t>(w) * h, kFar);
  for (int y = 0; y < mh; ++y) {
    for (int x = 0; x < mw; ++x) {
      const int fx = x + ox, fy = y + oy;
      // With a negative size the mask is larger than the field and starts outside it, so pixels
      // that fall off are skipped.
      if (mask[y * mw + x] && fx >= 0 && fy >= 0 && fx < w && fy < h) d[fy * w + fx] = 0;
    }
  }
  auto at = [&](int x, int y) { return x < 0 || y < 0 || x >= w || y >= h ? kFar : d[y * w + x]; };
  // This pass carries distances right and down, the next one left and up; together they reach
  // pixels on all sides. Each pass relies on neighbours it has already settled, so the loop
  // directions matter. A pixel two across and one down from the mask gets 4 + 3 = 7 thirds.
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      int& v = d[y * w + x];
      v = std::min({v, at(x - 1, y) + 3, at(x, y - 1) + 3, at(x - 1, y - 1) + 4, at(x + 1, y - 1) + 4});
    }
  }
  for (int y = h - 1; y >= 0; --y) {
    for (int x = w - 1; x >= 0; --x) {
      int& v = d[y * w + x];
      v = std::min({v, at(x + 1, y) + 3, at(x, y + 1) + 3, at(x + 1, y + 1) + 4, at(x - 1, y + 1) + 4});
    }
  }
  return d;
}

}  // namespace

// Full darkness up to the core, then a linear fall to nothing past the kernel. With size 10,
// sharpness 5 and darkness 150 the core is 5: distance 4 gives 150, distance 8 gives 150 × 3 / 6 =
// 75, distance 10 gives 25 and distance 11 gives 0.
unsigned ShadowIntensity(int d, int size, unsigned sharpness, unsigned darkness) {
  // When sharpness is at least the size, including any negative size, the fade starts right at the
  // region.
  const int core = size > static_cast<int>(sharpness) ? size - static_cast<int>(sharpness) : 0;
  const int kernel = std::max(size, static_cast<int>(sharpness));
  if (d < core) return darkness;
  if (d > kernel) return 0;
  // darkness × (1 − (d − core) / (sharpness + 1)), in whole numbers.
  const int span = static_cast<int>(sharpness) + 1;
  const int left = span - (d - core);
  return left <= 0 ? 0 : darkness * static_cast<unsigned>(left) / static_cast<unsigned>(span);
}

MShadow::MShadow() = default;

MShadow::~MShadow() {
  // The owner must stop routing messages to this object before its window and members go away.
  Detach();
  window_.Reset();
}

// ---- set-up -------------------------------------------------------------------------

bool MShadow::Initialize(HINSTANCE instance, bool reinit) {
  Shared& shared = Process();
  if (shared.registered && !reinit) return true;
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof(wc);
  wc.style = CS_HREDRAW | CS_VREDRAW;
  wc.lpfnWndProc = DefWindowProcW;
  wc.hInstance = instance;
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  wc.lpszClassName = kShadowClass;
  // A class left from an earlier registration counts as success, which is what a repeated call
  // with reinit meets.
  shared.registered = RegisterClassExW(&wc) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
  return shared.registered;
}

bool MShadow::Create(PaintManager* manager) {
  // One object serves one window: a second call fails while the first shadow window exists.
  if (!show_ || !manager || window_.Get()) return false;
  HWND owner = manager->GetPaintWnd();
  if (!owner || !IsWindow(owner)) return false;
  owner_ = owner;
  // Layered allows per-pixel opacity, transparent lets mouse input through to what lies below, and
  // the last two keep the shadow off the taskbar and out of activation. It has no size until
  // Update gives it one.
  HWND shadow = CreateWindowExW(WS_EX_LAYERED | WS_EX_TRANSPARENT | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE,
                                kShadowClass, nullptr, WS_POPUP, 0, 0, 0, 0, owner, nullptr,
                                Manager::GetInstance(), nullptr);
  if (!shadow) return false;
  window_.Reset(shadow);
  // The entry must exist before the procedure is swapped, since OwnerProc looks the owner up for
  // each message.
  Process().owners[owner] = this;
  chained_ = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrW(owner, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&MShadow::OwnerProc)));
  state_ = kAttached;
  // An owner already on screen will not announce itself with WM_SHOWWINDOW, so its state is picked
  // up here.
  if (IsWindowVisible(owner)) {
    state_ |= kOwnerVisible;
    if (!IsIconic(owner) && !IsZoomed(owner)) {
      state_ |= kVisible;
      ShowWindow(shadow, SW_SHOWNA);
      Update(owner);
    }
  }
  return true;
}

void MShadow::Detach() {
  // Makes a second call harmless: both WM_NCDESTROY and the destructor come here.
  if (!owner_) return;
  auto& owners = Process().owners;
  const auto it = owners.find(owner_);
  if (it != owners.end() && it->second == this) owners.erase(it);
  // The procedure is put back only while ours is still the outermost; otherwise the write would
  // cut out a hook installed later.
  if (IsWindow(owner_) && GetWindowLongPtrW(owner_, GWLP_WNDPROC) == reinterpret_cast<LONG_PTR>(&MShadow::OwnerProc)) {
    SetWindowLongPtrW(owner_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(chained_));
  }
  owner_ = nullptr;
}

// ---- settings ---------------------------------------------------------------------------

void MShadow::RebuildIfVisible() {
  // A hidden shadow just keeps the new setting, because Show builds the image again when it
  // appears.
  if ((state_ & kVisible) && owner_) Update(owner_);
}

int MShadow::SetSize(int size) {
  // Out-of-range values are refused, not clamped, and the old setting stays. A negative size makes
  // the shadow smaller than the owner.
  if (size < -35 || size > 35) return 0;
  size_ = static_cast<signed char>(size);
  RebuildIfVisible();
  return 1;
}

int MShadow::SetSharpness(unsigned sharpness) {
  if (sharpness > 35) return 0;
  sharpness_ = static_cast<unsigned char>(sharpness);
  RebuildIfVisible();
  return 1;
}

int MShadow::SetDarkness(unsigned darkness) {
  if (darkness > 255) return 0;
  darkness_ = static_cast<unsigned char>(darkness);
  RebuildIfVisible();
  return 1;
}

int MShadow::SetPosition(int x, int y) {
  if (x < -35 || x > 35 || y < -35 || y > 35) return 0;
  x_offset_ = static_cast<signed char>(x);
  y_offset_ = static_cast<signed char>(y);
  RebuildIfVisible();
  return 1;
}

int MShadow::SetColor(unsigned long colour) {
  colour_ = colour;
  RebuildIfVisible();
  return 1;
}

int MShadow::SetImage(const wchar_t* file) {
  if (!file) return 0;
  OwnedSkinImage image = LoadOwnedSkinImage(SkinFolder(Manager::GetTheme()) + file);
  if (!image) return 0;
  // The size is read before the move, which leaves the local image empty.
  image_size_ = SIZE{static_cast<LONG>(image->GetWidth()), static_cast<LONG>(image->GetHeight())};
  image_ = std::move(image);
  // Kept relative to the theme folder so that CopyShadow can load a separate image for another
  // shadow.
  image_name_ = file;
  image_mode_ = true;
  RebuildIfVisible();
  return 1;
}

int MShadow::SetImage(unsigned png_res_id) {
  OwnedSkinImage image = OwnOnlyAtOneX(MRender::LoadImageFromIDResource(png_res_id, L"PNG", Manager::GetInstance()));
  if (!image) return 0;
  image_size_ = SIZE{static_cast<LONG>(image->GetWidth()), static_cast<LONG>(image->GetHeight())};
  image_ = std::move(image);
  image_res_id_ = png_res_id;
  image_mode_ = true;
  RebuildIfVisible();
  return 1;
}

int MShadow::SetShadowCorner(RECT corners) {
  // Corners are the image's border widths; Update adds them around the owner, so negative ones are
  // refused.
  if (corners.left < 0 || corners.top < 0 || corners.right < 0 || corners.bottom < 0) return 0;
  corners_ = corners;
  RebuildIfVisible();
  return 1;
}

void MShadow::CopyShadow(const MShadow* other) {
  if (!other) return;
  // Assigned directly and not through the setters, which would rebuild a visible shadow for each
  // value.
  darkness_ = other->darkness_;
  sharpness_ = other->sharpness_;
  size_ = other->size_;
  x_offset_ = other->x_offset_;
  y_offset_ = other->y_offset_;
  colour_ = other->colour_;
  corners_ = other->corners_;
  if (other->image_mode_) {
    if (!other->image_name_.empty()) SetImage(other->image_name_.c_str());
    if (other->image_res_id_) SetImage(other->image_res_id_);
  }
  RebuildIfVisible();
}

// Turning the shadow back on shows it only if the owner was last recorded as visible and is now
// neither minimised nor maximised.
void MShadow::DisableShadow(int disable) {
  disabled_ = disable != 0;
  if (disabled_) {
    Show(false);
  } else if ((state_ & kOwnerVisible) && owner_ && !IsIconic(owner_) && !IsZoomed(owner_)) {
    Show(true);
  }
}

void MShadow::Show(bool show) {
  if (!window_.Get()) return;
  if (show) {
    state_ |= kVisible;
    // Built before the window is shown, so an outdated image does not flash up.
    Update(owner_);
    ShowWindow(window_.Get(), SW_SHOWNA);
  } else {
    state_ &= ~kVisible;
    ShowWindow(window_.Get(), SW_HIDE);
  }
}

// ---- following the owner ---------------------------------------------------------------

LRESULT CALLBACK MShadow::OwnerProc(HWND window, UINT msg, WPARAM wparam, LPARAM lparam) {
  auto& owners = Process().owners;
  const auto it = owners.find(window);
  if (it == owners.end()) return DefWindowProcW(window, msg, wparam, lparam);
  MShadow* shadow = it->second;
  // Read first, so that passing the message on needs nothing from the shadow after it has been
  // detached.
  const WNDPROC chained = shadow->chained_;
  // This is the last message a window receives, so the hook and the map entry are removed here;
  // the earlier procedure still gets it.
  if (msg == WM_NCDESTROY) {
    shadow->Detach();
  } else if (!shadow->disabled_) {
    shadow->Follow(msg, wparam);
  }
  return CallWindowProcW(chained, window, msg, wparam, lparam);
}

void MShadow::Follow(UINT msg, WPARAM wparam) {
  HWND shadow = window_.Get();
  if (!shadow) return;
  // The id is known only at run time and so cannot be a case label.
  if (msg == UpdateMessage()) {
    RebuildIfVisible();
    return;
  }
  switch (msg) {
    case WM_DESTROY:
      // The shadow window goes with the owner, while the hook stays until WM_NCDESTROY.
      window_.Reset();
      state_ = 0;
      break;
    case WM_MOVE:
      if (state_ & kVisible) Update(owner_);
      break;
    case WM_SIZE:
      if (wparam == SIZE_MINIMIZED || wparam == SIZE_MAXIMIZED) {
        Show(false);
      } else if (wparam == SIZE_RESTORED && IsWindowVisible(owner_)) {
        CRect rect;
        ::GetWindowRect(owner_, &rect);
        // Update records this size, so the comparison is with the owner as it was when the shadow
        // was last built, not with the previous message.
        if (rect.Width() > last_owner_size_.cx || rect.Height() > last_owner_size_.cy) {
          // Growing while the user drags the frame: rebuild once at the end.
          update_pending_ = true;
          state_ |= kVisible;
          ShowWindow(shadow, SW_SHOWNA);
        } else {
          Show(true);
        }
      }
      break;
    case WM_EXITSIZEMOVE:
      if (update_pending_) {
        update_pending_ = false;
        Update(owner_);
      }
      break;
    case WM_SHOWWINDOW:
      if (wparam) {
        state_ |= kOwnerVisible;
        Show(true);
      } else {
        state_ &= ~kOwnerVisible;
        Show(false);
      }
      break;
    case WM_ACTIVATE:
    case WM_NCACTIVATE:
      // Inserting after the owner puts the shadow directly below it in the window order again,
      // without activating it.
      SetWindowPos(shadow, owner_, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
      break;
    default:
      break;
  }
}

// ---- building ----------------------------------------------------------------------------

bool MShadow::Render(Surface& image, HWND owner, int cx, int cy, DisplayScale scale) {
  if (image_mode_) {
    if (!image_) return false;
    Gdiplus::Graphics g(image.DC());
    // Image mode draws in 1x units and lets the transform enlarge them. At a factor of 1.5 a
    // surface 300 pixels wide is 200 units, and a corner of 10 covers 15 pixels.
    const ScopedPaintScale dense(scale);
    g.ScaleTransform(scale.Factor(), scale.Factor());
    MRender::DrawImageFrameMID(g, image_.get(), scale.ToUnits(CRect(0, 0, image.Width(), image.Height())), 0, 0,
                               image_size_.cx, image_size_.cy, corners_.left, corners_.top, corners_.right,
                               corners_.bottom);
    return true;
  }
  const int w = image.Width(), h = image.Height();
  const std::vector<unsigned char> mask = RegionMask(owner, cx, cy);
  // The region casts the shadow from (size, size); the owner itself sits
  // at (size - offset) and covers its own pixels.
  const std::vector<int> distance = DistanceField(mask, cx, cy, size_, size_, w, h);
  // Follows from the window position set in Update. With size 10 and offset 3 the casting region
  // starts at 10 and the owner at 7, which shows more shadow on the right than on the left.
  const int ox = size_ - x_offset_, oy = size_ - y_offset_;
  // Queued GDI work has to finish before the pixels are written directly.
  GdiFlush();
  uint32_t* bits = image.Bits();
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const int mx = x - ox, my = y - oy;
      // Pixels cut away by the region, such as rounded corners, are not skipped and can take
      // shadow.
      if (mx >= 0 && my >= 0 && mx < cx && my < cy && mask[my * cx + mx]) continue;
      // Distances are in thirds of a pixel, so 7 becomes 2.
      const unsigned alpha = ShadowIntensity(distance[y * w + x] / 3, size_, sharpness_, darkness_);
      // The alpha blend in UpdateLayeredWindow expects colours already multiplied by their
      // opacity.
      if (alpha) bits[y * w + x] = PremultipliedFromColorRef(colour_, alpha);
    }
  }
  return true;
}

void MShadow::Update(HWND owner) {
  HWND shadow = window_.Get();
  if (!shadow || !owner || !IsWindow(owner)) return;
  CRect rect;
  ::GetWindowRect(owner, &rect);
  const int cx = rect.Width(), cy = rect.Height();
  last_owner_size_ = SIZE{cx, cy};
  // An image's corners are in its 1x pixels: they grow with the owner's scale.
  const DisplayScale scale = ScaleOfWindow(owner);
  const RECT corners{scale.ToPixels(corners_.left), scale.ToPixels(corners_.top), scale.ToPixels(corners_.right),
                     scale.ToPixels(corners_.bottom)};
  // A computed shadow adds its size on both sides: an owner of 400 × 300 with size 10 needs 420 ×
  // 320, with size -10 only 380 × 280. A small owner with a negative size can go below zero, which
  // the check further down catches.
  const int w = image_mode_ ? cx + corners.left + corners.right : cx + 2 * size_;
  const int h = image_mode_ ? cy + corners.top + corners.bottom : cy + 2 * size_;
  Surface image;
  if (w <= 0 || h <= 0 || !image.Create(w, h) || !Render(image, owner, cx, cy, scale)) {
    // Nothing to show: the shadow stays hidden.
    ShowWindow(shadow, SW_HIDE);
    return;
  }
  // The surface starts up and left of the owner by the border it adds; only the computed shadow is
  // shifted by the offsets.
  POINT position = image_mode_ ? POINT{rect.left - corners.left, rect.top - corners.top}
                               : POINT{rect.left + x_offset_ - size_, rect.top + y_offset_ - size_};
  SIZE size{w, h};
  POINT source{0, 0};
  BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
  ScopedGetDC screen(nullptr);
  // Position, size and content change in one call, so the shadow is not seen at a new place with
  // its old image.
  UpdateLayeredWindow(shadow, screen.Get(), &position, &size, image.DC(), &source, 0, &blend, ULW_ALPHA);
  SetWindowPos(shadow, owner, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}
