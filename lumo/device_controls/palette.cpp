/*
 * Turns mouse positions into hue, saturation and lightness, and those into a colour reference. A
 * press or drag move goes through PickInField or PickInBar, which store integer units; Recolour
 * then derives colour_ from them and tells the handler whether to notify. Painting reads the
 * units, not colour_, and stretches two bitmaps over the control: the field is rendered once, the
 * bar again whenever bar_ is empty. Code that changes hue_ or lightness_ must therefore reset
 * bar_.
 */
#include "lumo/device_controls/palette.h"

#include <algorithm>
#include <cmath>

#include "lumo/controls/control_canvas.h"
#include "lumo/core/control_registry.h"
#include "lumo/core/notify_codes.h"
#include "lumo/core/paint_manager.h"
#include "lumo/core/render/image_cache.h"
#include "lumo/core/render/render.h"

LUMO_REGISTER_CONTROL(MPalette, MakePlainVisibleControl);

namespace {

constexpr int kFieldCols = 360;
constexpr int kRows = 200;
constexpr int kThumbRing = 8;

// One channel of the HSL conversion. t is the hue as a fraction of a turn, shifted by a third for
// red and blue, so a single wrap brings it back into 0 … 1. The channel climbs from p to q in the
// first sixth, holds q until a half, falls back to p by two thirds and rests there.
double HueToChannel(double p, double q, double t) {
  if (t < 0) t += 1;
  if (t > 1) t -= 1;
  if (t < 1.0 / 6) return p + (q - p) * 6 * t;
  if (t < 1.0 / 2) return q;
  if (t < 2.0 / 3) return p + (q - p) * (2.0 / 3 - t) * 6;
  return p;
}

int Byte(double v) { return std::clamp(static_cast<int>(std::lround(v * 255)), 0, 255); }

// Opaque ARGB of a colour reference; black becomes 0x000001, which the
// window's transparency never takes for empty.
Gdiplus::ARGB OpaquePixel(unsigned long colour) {
  // A colour reference keeps blue in its high byte, so 0x010000 is blue 1 and comes out as ARGB
  // 0xFF000001.
  if ((colour & 0xFFFFFF) == 0) colour = 0x010000;
  return 0xFF000000u | (GetRValue(colour) << 16) | (GetGValue(colour) << 8) | GetBValue(colour);
}

// Takes a plain function pointer, so the lambdas passed in cannot capture; their values come
// through ctx, which is used only during the call. If the lock fails, the bitmap comes back
// unfilled rather than null.
std::unique_ptr<Gdiplus::Bitmap> MakeBitmap(int cols, unsigned long (*pixel)(int col, int row, const void* ctx),
                                            const void* ctx) {
  auto bitmap = std::make_unique<Gdiplus::Bitmap>(cols, kRows, PixelFormat32bppARGB);
  Gdiplus::Rect all(0, 0, cols, kRows);
  Gdiplus::BitmapData data{};
  if (bitmap->LockBits(&all, Gdiplus::ImageLockModeWrite, PixelFormat32bppARGB, &data) != Gdiplus::Ok) return bitmap;
  for (int row = 0; row < kRows; ++row) {
    // Stride counts bytes, so the row offset is added before the cast to pixels.
    auto* line = reinterpret_cast<Gdiplus::ARGB*>(static_cast<BYTE*>(data.Scan0) + row * data.Stride);
    for (int col = 0; col < cols; ++col) line[col] = OpaquePixel(pixel(col, row, ctx));
  }
  bitmap->UnlockBits(&data);
  return bitmap;
}

// Dividing by kRows - 1 makes the last row reach the maximum: row 0 gives 20, row 100 gives 20 +
// 18000 / 199 = 110, row 199 gives 200.
int RowLightness(int row) {
  return MPalette::kMinLightness + row * (MPalette::kMaxLightness - MPalette::kMinLightness) / (kRows - 1);
}

}  // namespace

// colour_ can be computed from the default units because hue_, saturation_ and lightness_ are
// declared before it and so are initialised first.
MPalette::MPalette(MObject* parent, unsigned id, CRect rect, int visible)
    : MControlFont(parent, id, rect, L"", visible, 1, 1), colour_(HslToColor(hue_, saturation_, lightness_)) {}

MPalette::~MPalette() = default;

unsigned long MPalette::HslToColor(int hue, int saturation, int lightness) {
  const double h = hue / 360.0;
  const double s = saturation / 200.0;
  const double l = lightness / 200.0;
  if (s <= 0) {
    const int grey = Byte(l);
    return RGB(grey, grey, grey);
  }
  // For the default units 180, 200, 120: l is 0.6, q is 1 and p is 0.2, so red rests at 0.2 while
  // green and blue reach 1, giving RGB(51, 255, 255).
  const double q = l < 0.5 ? l * (1 + s) : l + s - l * s;
  const double p = 2 * l - q;
  return RGB(Byte(HueToChannel(p, q, h + 1.0 / 3)), Byte(HueToChannel(p, q, h)),
             Byte(HueToChannel(p, q, h - 1.0 / 3)));
}

void MPalette::SetSelectColor(unsigned long colour) {
  const double r = GetRValue(colour) / 255.0;
  const double g = GetGValue(colour) / 255.0;
  const double b = GetBValue(colour) / 255.0;
  const double high = std::max({r, g, b});
  const double low = std::min({r, g, b});
  const double l = (high + low) / 2;
  double h = 0;
  double s = 0;
  if (high > low) {
    const double d = high - low;
    s = l > 0.5 ? d / (2 - high - low) : d / (high + low);
    if (high == r) {
      // Adding 6 keeps the hue from going negative: magenta has g - b = -1, which becomes 5 of 6
      // sectors, or 300.
      h = (g - b) / d + (g < b ? 6 : 0);
    } else if (high == g) {
      h = (b - r) / d + 2;
    } else {
      h = (r - g) / d + 4;
    }
    h /= 6;
  }
  hue_ = std::clamp(static_cast<int>(std::lround(h * kMaxHue)), 0, kMaxHue);
  saturation_ = std::clamp(static_cast<int>(std::lround(s * kMaxSaturation)), 0, kMaxSaturation);
  lightness_ = std::clamp(static_cast<int>(std::lround(l * 200)), kMinLightness, kMaxLightness);
  // Kept as given instead of rebuilt from the rounded units, so GetSelectColor returns it exactly.
  // Black stays 0 although lightness_ is raised to 20.
  colour_ = colour & 0xFFFFFF;
  bar_.reset();
  if (visible_) UpdateControl(1, 0);
}

int MPalette::SetThumbImage(const wchar_t* file) {
  if (!manager_ || !file) return 0;
  ImgResInfo* info = manager_->AddImgResInfo(file, 1);
  if (!info) return 0;
  thumb_ = info->image.get();
  if (visible_) UpdateControl(1, 0);
  return 1;
}

void MPalette::SetPalletHeight(int height) {
  field_height_ = std::max(1, height);
  if (visible_) UpdateControl(1, 0);
}

// A control 338 wide has a field of 300. The bar rectangle starts 6 pixels after the field ends,
// and a press in between picks nothing.
CRect MPalette::GetFieldRect() const {
  return CRect(rect_.left, rect_.top, rect_.right - kBarWidth - kFieldGap, rect_.top + field_height_);
}

// The bar's strip is its left kBarWidth pixels; the mark sits right of it.
CRect MPalette::GetBarRect() const {
  return CRect(rect_.right - 2 * kBarWidth, rect_.top, rect_.right, rect_.top + field_height_);
}

// The inverse of PickInField: in a field of 300 by 150, hue 180 and lightness 120 put the thumb at
// 150 across and 100 * 150 / 180 = 83 down.
CPoint MPalette::GetThumbPoint() const {
  const CRect field = GetFieldRect();
  return CPoint(field.left + hue_ * field.Width() / kMaxHue,
                field.top + (lightness_ - kMinLightness) * field.Height() / (kMaxLightness - kMinLightness));
}

// Different units can give the same colour: at lightness 200 each hue is white, so moving along
// the bottom edge reports nothing.
bool MPalette::Recolour() {
  const unsigned long colour = HslToColor(hue_, saturation_, lightness_);
  if (colour == colour_) return false;
  colour_ = colour;
  return true;
}

// Clamping lets a drag run outside the field and stick to its edge. An empty field leaves the
// units alone, which also avoids dividing by zero.
void MPalette::PickInField(CPoint point) {
  const CRect field = GetFieldRect();
  if (field.Width() <= 0 || field.Height() <= 0) return;
  hue_ = std::clamp(static_cast<int>((point.x - field.left) * kMaxHue / field.Width()), 0, kMaxHue);
  lightness_ = std::clamp(static_cast<int>((point.y - field.top) * (kMaxLightness - kMinLightness) / field.Height()) +
                              kMinLightness,
                          kMinLightness, kMaxLightness);
  bar_.reset();
}

// bar_ stays valid here, since its pixels depend on hue and lightness but not on the saturation
// being picked.
void MPalette::PickInBar(CPoint point) {
  const CRect bar = GetBarRect();
  if (bar.Height() <= 0) return;
  saturation_ = std::clamp(static_cast<int>((point.y - bar.top) * kMaxSaturation / bar.Height()), 0, kMaxSaturation);
}

int MPalette::OnControlLButtonDown(unsigned, CPoint point) {
  if (!enabled_) return 0;
  if (GetFieldRect().PtInRect(point)) {
    drag_ = kFieldDrag;
    PickInField(point);
  } else if (GetBarRect().PtInRect(point)) {
    drag_ = kBarDrag;
    PickInBar(point);
  } else {
    return 0;
  }
  UpdateControl(1, 0);
  if (Recolour()) SendMessageW(NotifyColorChanged, colour_, 0);
  return 1;
}

int MPalette::OnControlMouseMove(unsigned, CPoint point) {
  if (drag_ == kNoDrag) return 0;
  if (drag_ == kFieldDrag) {
    PickInField(point);
  } else {
    PickInBar(point);
  }
  UpdateControl(1, 0);
  // The thumb or mark may have moved although the colour is the same, so the repaint comes first
  // and the move still counts as handled.
  if (!Recolour()) return 1;
  if (drag_ == kFieldDrag) {
    SendMessageW(NotifyColorChanged, colour_, 0);
  } else {
    // Recolour has already stored the new colour, so a receiver can read it with GetSelectColor.
    SendMessageW(NotifyColorChanged, 0, 0);
  }
  return 1;
}

int MPalette::OnControlLButtonUp(unsigned, CPoint) {
  const bool was = drag_ != kNoDrag;
  drag_ = kNoDrag;
  return was ? 1 : 0;
}

// Without this, moves after a lost press would go on picking.
void MPalette::OnControlPressLost() { drag_ = kNoDrag; }

void MPalette::RenderBar() {
  struct Ctx {
    int hue, lightness;
  } ctx{hue_, lightness_};
  bar_ = MakeBitmap(
      kBarWidth,
      [](int, int row, const void* c) {
        const auto* x = static_cast<const Ctx*>(c);
        return HslToColor(x->hue, row * kMaxSaturation / (kRows - 1), x->lightness);
      },
      &ctx);
}

void MPalette::DrawControl(HDC& hdc, CRect) {
  if (!field_) {
    field_ = MakeBitmap(
        kFieldCols,
        [](int col, int row, const void*) { return HslToColor(col, kMaxSaturation, RowLightness(row)); }, nullptr);
  }
  if (!bar_) RenderBar();
  DrawLookColumns(*this, hdc, 1, 0, [this](LookColumn& column) {
    Gdiplus::Graphics& g = column.g;
    const int dx = column.box.left - rect_.left;
    const int dy = column.box.top - rect_.top;
    CRect field = GetFieldRect();
    field.OffsetRect(dx, dy);
    CRect bar = GetBarRect();
    bar.OffsetRect(dx, dy);
    g.SetInterpolationMode(Gdiplus::InterpolationModeBilinear);
    // The half-pixel offset makes the stretched bitmaps fill their rectangles evenly to the edges;
    // the default is restored before the shapes are drawn.
    g.SetPixelOffsetMode(Gdiplus::PixelOffsetModeHalf);
    g.DrawImage(field_.get(), Gdiplus::Rect(field.left, field.top, field.Width(), field.Height()), 0, 0, kFieldCols,
                kRows, Gdiplus::UnitPixel);
    g.DrawImage(bar_.get(), Gdiplus::Rect(bar.left, bar.top, kBarWidth, bar.Height()), 0, 0, kBarWidth, kRows,
                Gdiplus::UnitPixel);
    g.SetPixelOffsetMode(Gdiplus::PixelOffsetModeDefault);
    g.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
    // Saturation mark: a triangle pointing at the bar.
    const Gdiplus::REAL my = static_cast<Gdiplus::REAL>(bar.top + saturation_ * bar.Height() / kMaxSaturation);
    const Gdiplus::REAL mx = static_cast<Gdiplus::REAL>(bar.left + kBarWidth + 2);
    const Gdiplus::PointF mark[] = {{mx, my}, {mx + 8, my - 5}, {mx + 8, my + 5}};
    Gdiplus::SolidBrush white{Gdiplus::Color(0xFFEEF1F5)};
    g.FillPolygon(&white, mark, 3);
    CPoint thumb = GetThumbPoint();
    thumb.x += dx;
    thumb.y += dy;
    if (thumb_) {
      const int w = static_cast<int>(thumb_->GetWidth());
      const int h = static_cast<int>(thumb_->GetHeight());
      MRender::DrawImagePart(g, thumb_, Gdiplus::Rect(thumb.x - w / 2, thumb.y - h / 2, w, h), 0, 0, w, h);
      return;
    }
    Gdiplus::Pen light(Gdiplus::Color(0xFFFFFFFF), 1.5f);
    Gdiplus::Pen dark(Gdiplus::Color(0xFF07090C), 1.0f);
    // A dark ring just outside the white one keeps the thumb visible on light and dark colours
    // alike.
    g.DrawEllipse(&dark, thumb.x - kThumbRing / 2 - 1, thumb.y - kThumbRing / 2 - 1, kThumbRing + 2, kThumbRing + 2);
    g.DrawEllipse(&light, thumb.x - kThumbRing / 2, thumb.y - kThumbRing / 2, kThumbRing, kThumbRing);
  });
}
