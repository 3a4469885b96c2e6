/*
 * Turns presses, drags and arrow keys on a hue ring into colour notifications. The mouse path runs
 * through MoveThumbPos, which checks the ring, reads the colour from the screen, moves the thumb
 * and passes the colour to Pick; the keyboard path computes thumb place and colour from the hue
 * instead. Two colours are kept apart: colour_ is what the owner set and fills the centre disc,
 * picked_ is the user's last pick and decides the hue once there is one. The owner has to call
 * SetSelectColor for a pick to show in the disc.
 */
#include "lumo/device_controls/circle_palette.h"

#include <oleacc.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "lumo/controls/control_canvas.h"
#include "lumo/core/control_registry.h"
#include "lumo/core/notify_codes.h"
#include "lumo/core/paint_manager.h"
#include "lumo/core/render/render.h"
#include "lumo/device_controls/palette.h"

LUMO_REGISTER_CONTROL(CirclePalette, MakePlainControl);

namespace {
constexpr int kThumbCircle = 8;
constexpr int kDisc = 40;
constexpr Gdiplus::ARGB kThumbShadow = 0xFF808080;

CRect ThumbAt(CPoint centre, int half) {
  return CRect(centre.x - half, centre.y - half, centre.x + half, centre.y + half);
}
}  // namespace

CirclePalette::CirclePalette(MObject* parent, unsigned id, CRect rect, int visible, int enabled)
    : MControlFont(parent, id, rect, L"", visible, enabled, 1) {
  SetTabStop(1);
  SetControlRect(rect);
}

CirclePalette::~CirclePalette() = default;

void CirclePalette::SetControlRect(CRect rect) {
  rect_ = rect;
  // The thumb starts at a fixed offset, its centre at (105, 35) from the corner. Setting the
  // rectangle puts it back there, whatever hue was picked.
  thumb_ = CRect(rect.left + 100, rect.top + 30, rect.left + 110, rect.top + 40);
}

void CirclePalette::SetSelectColor(unsigned long colour) {
  colour_ = colour;
  UpdateControl(1, 0);
}

int CirclePalette::GetDistanse(CPoint point) const {
  const double dx = point.x - (rect_.left + rect_.Width() / 2);
  const double dy = point.y - (rect_.top + rect_.Height() / 2);
  return static_cast<int>(std::sqrt(dx * dx + dy * dy));
}

COLORREF CirclePalette::PixelUnderCursor() const {
  HWND window = manager_ ? manager_->GetPaintWnd() : nullptr;
  POINT cursor;
  // The pixel is taken at the cursor's present place, not at the point of the message being
  // handled.
  if (!window || !::GetCursorPos(&cursor) || !::ScreenToClient(window, &cursor)) return CLR_INVALID;
  ScopedGetDC dc(window);
  return dc.Get() ? ::GetPixel(dc.Get(), cursor.x, cursor.y) : CLR_INVALID;
}

void CirclePalette::MoveThumbPos(CPoint point) {
  const int d = GetDistanse(point);
  // The distance is truncated first, so 32.9 counts as 32 and is inside the ring, while 65.9
  // counts as 65 and is still on it.
  if (d <= kInnerRadius || d > kOuterRadius) return;
  // Read before the thumb is drawn over it.
  const COLORREF colour = PixelUnderCursor();
  // A press that leaves the thumb where it is reports nothing.
  if (PlaceThumb(point)) Pick(colour);
}

bool CirclePalette::PlaceThumb(CPoint point) {
  // Recorded even when the thumb does not move, since drags measure their slack from here.
  last_ = point;
  const CRect thumb = ThumbAt(point, kThumbHalf);
  if (thumb == thumb_) return false;
  thumb_ = thumb;
  UpdateControl(1, 0);
  return true;
}

void CirclePalette::Pick(COLORREF colour) {
  // An unreadable pixel is no colour the user picked.
  if (colour == CLR_INVALID) return;
  // Stored before the notifications, so a screen reader asking for the value in response gets the
  // new hue.
  picked_ = colour;
  NotifyAccessible(EVENT_OBJECT_VALUECHANGE);
  SendMessageW(NotifyColorChanged, 0, static_cast<long>(colour));
}

COLORREF CirclePalette::HueColour(int degrees) {
  // Full saturation at half lightness is the pure hue; less lightness runs towards black, more
  // towards white.
  return MPalette::HslToColor(degrees, MPalette::kMaxSaturation, MPalette::kMaxLightness / 2);
}

int CirclePalette::OnControlKeyDown(unsigned vk, unsigned, unsigned modifiers) {
  if (!enabled_ || modifiers != 0 || !IsFocusControl()) return 0;
  int turn = 0;
  if (vk == VK_RIGHT || vk == VK_DOWN) turn = kKeyTurn;
  if (vk == VK_LEFT || vk == VK_UP) turn = -kKeyTurn;
  if (turn == 0) return 0;
  // Adding 360 keeps the remainder from going negative: from 0, Left gives (0 - 10 + 360) % 360 =
  // 350, and from 355, Right gives 5.
  const int hue = (GetHue() + turn + 360) % 360;
  // Red at the top, hue growing clockwise.
  const double angle = (hue - 90) * std::acos(-1.0) / 180;
  // The middle of the ring, 48.5 pixels out. For hue 0 the angle is -90 degrees, so the thumb
  // lands 49 pixels straight above the centre after rounding.
  const double radius = (kInnerRadius + kOuterRadius) / 2.0;
  const CPoint centre(rect_.left + rect_.Width() / 2, rect_.top + rect_.Height() / 2);
  PlaceThumb(CPoint(centre.x + static_cast<int>(std::lround(radius * std::cos(angle))),
                    centre.y + static_cast<int>(std::lround(radius * std::sin(angle)))));
  // Unlike a mouse pick, this reports even if the thumb was already there, and needs no screen
  // pixel because the cursor may be elsewhere.
  Pick(HueColour(hue));
  return 1;
}

long CirclePalette::AccessibleRole() const { return ROLE_SYSTEM_SLIDER; }

std::wstring CirclePalette::AccessibleValue() const { return std::to_wstring(GetHue()); }

int CirclePalette::GetHue() const {
  const COLORREF colour = picked_ != CLR_INVALID ? picked_ : static_cast<COLORREF>(colour_);
  const int r = GetRValue(colour), g = GetGValue(colour), b = GetBValue(colour);
  const int high = std::max({r, g, b});
  const int span = high - std::min({r, g, b});
  if (span == 0) return 0;
  // The strongest channel picks the 120-degree region and the other two the offset in it: (0, 255,
  // 128) gives 2 + 128 / 255 = 2.50, so 150 degrees.
  double sector = high == r ? static_cast<double>(g - b) / span
                  : high == g ? 2.0 + static_cast<double>(b - r) / span
                              : 4.0 + static_cast<double>(r - g) / span;
  // Reds leaning to blue come out negative: (255, 0, 128) gives -0.50, which becomes 5.50 and 330
  // degrees.
  if (sector < 0) sector += 6;
  // The remainder turns a hue rounded up to 360, as for (255, 0, 1), into 0.
  return static_cast<int>(std::lround(sector * 60)) % 360;
}

int CirclePalette::OnControlLButtonDown(unsigned, CPoint point) {
  // Tested before the thumb moves, so a press elsewhere on the ring makes the thumb jump there
  // without starting a drag.
  if (thumb_.PtInRect(point)) mouse_state_ = kDragging;
  MoveThumbPos(point);
  return 1;
}

int CirclePalette::OnControlMouseMove(unsigned, CPoint point) {
  if (mouse_state_ == kDragging) {
    // Slow drags still get through: last_ stays put while moves are ignored, so small steps add up
    // until one axis exceeds 5 pixels.
    if (std::abs(point.x - last_.x) <= kDragSlack && std::abs(point.y - last_.y) <= kDragSlack) return 0;
    MoveThumbPos(point);
    return 1;
  }
  // During a capture that is not a drag of this thumb, the hover state is left alone.
  if (manager_ && manager_->IsCaptured()) return 0;
  mouse_state_ = thumb_.PtInRect(point) ? kOverThumb : kNone;
  return 0;
}

int CirclePalette::OnControlLButtonUp(unsigned, CPoint point) {
  mouse_state_ = thumb_.PtInRect(point) ? kOverThumb : kNone;
  return 1;
}

void CirclePalette::DrawControl(HDC& hdc, CRect) {
  DrawLookColumns(*this, hdc, 1, 0, [this](LookColumn& column) {
    Gdiplus::Graphics& g = column.g;
    const CRect& box = column.box;
    if (image_ && frame_width_ > 0) {
      MRender::DrawImagePart(g, image_, Gdiplus::Rect(box.left, box.top, box.Width(), box.Height()), 0, 0,
                             frame_width_, frame_height_);
    }
    g.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
    // thumb_ is in window coordinates, so it is shifted to wherever this column is drawn.
    const int x = thumb_.left - rect_.left + box.left;
    const int y = thumb_.top - rect_.top + box.top;
    Gdiplus::Pen shadow{Gdiplus::Color(kThumbShadow)};
    Gdiplus::Pen white{Gdiplus::Color(0xFFFFFFFF)};
    g.DrawEllipse(&shadow, x + 1, y + 1, kThumbCircle, kThumbCircle);
    g.DrawEllipse(&white, x, y, kThumbCircle, kThumbCircle);
    Gdiplus::SolidBrush disc(Gdiplus::Color(255, GetRValue(colour_), GetGValue(colour_), GetBValue(colour_)));
    g.FillEllipse(&disc, box.left + box.Width() / 2 - kDisc / 2, box.top + box.Height() / 2 - kDisc / 2, kDisc,
                  kDisc);
  });
}
