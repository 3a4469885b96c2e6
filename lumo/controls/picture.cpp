/*
 * Draws an owned image by its show mode, and in the slider variant uncovers it step by step. The
 * setters pass their values to picture_ and request a repaint, while drawing hands the control's
 * alignment to PictureImage::Draw. For the animation, SetRun resets progress_, OnControlTimer
 * advances it and DrawControl covers whatever is not yet revealed.
 */
#include "lumo/controls/picture.h"

#include <oleacc.h>

#include "lumo/controls/control_canvas.h"
#include "lumo/core/control_registry.h"

LUMO_REGISTER_CONTROL(MPicture, MakePlainControl);
LUMO_REGISTER_CONTROL(CSliderPicture, MakePlainControl);

MPicture::MPicture(MObject* parent, unsigned id, CRect rect, int visible, int enabled)
    : MControlFont(parent, id, rect, L"", visible, enabled, 1) {
  frame_count_ = 1;
}

MPicture::~MPicture() = default;

int MPicture::SetImage(const wchar_t* file, int count) {
  const bool ok = picture_.LoadFile(file, count);
  // A failed load clears the path, matching the image that was dropped.
  image_path_ = ok && file ? file : L"";
  frame_count_ = count;
  UpdateControl(1, 0);
  return ok ? 1 : 0;
}

int MPicture::SetImage(unsigned res_id, const std::wstring& type, int count) {
  const bool ok = picture_.LoadResource(res_id, type, count);
  frame_count_ = count;
  UpdateControl(1, 0);
  return ok ? 1 : 0;
}

int MPicture::SetShowMode(enumShowMode mode, int corner) {
  // An unchanged mode skips the repaint.
  if (!picture_.SetShowMode(mode, corner)) return 0;
  UpdateControl(1, 0);
  return 1;
}

int MPicture::SetShowModeMID(int left, int top, int right, int bottom) {
  picture_.SetShowModeMID(left, top, right, bottom);
  UpdateControl(1, 0);
  return 1;
}

void MPicture::SetCustomRect(CRect rect) {
  picture_.SetCustomRect(rect);
  UpdateControl(1, 0);
}

void MPicture::DrawControl(HDC& hdc, CRect) {
  DrawLookColumns(*this, hdc, 1, 0,
                  [this](LookColumn& column) { picture_.Draw(column.g, column.box, h_align_, v_align_); });
}

// ---- CSliderPicture -------------------------------------------------------------

CSliderPicture::CSliderPicture(MObject* parent, unsigned id, CRect rect, int visible, int enabled)
    : MPicture(parent, id, rect, visible, enabled) {
  run_timer_ = 1;
}

// Both a zero run and SliderNone stop the animation, and stopping sets progress_ to 100, so the
// whole picture shows at once.
void CSliderPicture::SetRun(int run, SLIDER_MODE mode) {
  running_ = run && mode != SliderNone ? 1 : 0;
  mode_ = mode;
  progress_ = running_ ? 0 : 100;
  UpdateControl(1, 0);
}

// Each call while running reveals one more percent, so a full run takes 100 calls and then stops
// itself.
int CSliderPicture::OnControlTimer() {
  if (!running_) return 0;
  if (++progress_ >= 100) {
    progress_ = 100;
    running_ = 0;
  }
  update_ = 0;
  InvalidateRect(nullptr, 0);
  return 0;
}

void CSliderPicture::DrawControl(HDC& hdc, CRect) {
  DrawLookColumns(*this, hdc, 1, 0, [this](LookColumn& column) {
    picture_.Draw(column.g, column.box, h_align_, v_align_);
    if (progress_ >= 100) return;
    // The part not yet revealed shows a light grey.
    CRect hidden = column.box;
    // At 25 percent of a box 200 wide, w is 50: growing from the left, the grey starts 50 in and
    // covers the remaining 150. At 0 percent it covers the whole box. The mode matches at most one
    // edge, so the other three stay put.
    const int w = column.box.Width() * progress_ / 100;
    const int h = column.box.Height() * progress_ / 100;
    if (mode_ == SliderFromLeft) hidden.left += w;
    if (mode_ == SliderFromTop) hidden.top += h;
    if (mode_ == SliderFromRight) hidden.right -= w;
    Gdiplus::SolidBrush grey(Gdiplus::Color(0xFFF2F2F2));
    column.g.FillRectangle(&grey, hidden.left, hidden.top, hidden.Width(), hidden.Height());
  });
}

long MPicture::AccessibleRole() const { return AccessibleName().empty() ? 0 : ROLE_SYSTEM_GRAPHIC; }
