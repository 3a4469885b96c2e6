/*
 * Plays an image frame by frame on control ticks. SetImage counts the frames, SetRunState picks
 * the starting frame and starts or stops, OnControlTimer moves current_ on, and DrawControl
 * selects that frame just before drawing. With mouse activation on, entering and leaving the
 * picture goes through the same SetRunState.
 */
#include "lumo/controls/gif_picture.h"

#include <vector>

#include "lumo/controls/control_canvas.h"
#include "lumo/core/control_registry.h"

LUMO_REGISTER_CONTROL(CGifPicture, MakePlainControl);

CGifPicture::CGifPicture(MObject* parent, unsigned id, CRect rect, int visible, int enabled)
    : MControlFont(parent, id, rect, L"", visible, enabled, 1) {
  run_timer_ = 1;
}

int CGifPicture::SetImage(const wchar_t* file, int) {
  if (!MControlFont::SetImage(file, 4) || !image_) return 0;
  // The animation frames lie in the image's first frame dimension.
  frames_ = 0;
  const UINT dimensions = image_->GetFrameDimensionsCount();
  if (dimensions > 0) {
    std::vector<GUID> ids(dimensions);
    image_->GetFrameDimensionsList(ids.data(), dimensions);
    frames_ = static_cast<int>(image_->GetFrameCount(&ids[0]));
  }
  current_ = 0;
  return 0;
}

int CGifPicture::SetRunState(int run, int frame) {
  if (frames_ <= 1) return 0;
  // With 8 frames, 7 is kept while 8 and -1 fall back to 0. Clearing ticks_ below gives the chosen
  // frame its full time.
  current_ = frame >= 0 && frame < frames_ ? frame : 0;
  running_ = run ? 1 : 0;
  ticks_ = 0;
  UpdateControl(1, 0);
  return 1;
}

int CGifPicture::OnControlTimer() {
  if (!running_ || !visible_) return 0;
  // Ticks one to four end here and the fifth advances; the modulo wraps three frames as 0, 1, 2,
  // 0.
  if (++ticks_ < kTicksPerFrame) return 0;
  ticks_ = 0;
  current_ = (current_ + 1) % frames_;
  UpdateControl(1, 0);
  return 0;
}

int CGifPicture::OnControlMouseMove(unsigned, CPoint point) {
  if (!mouse_active_ || pressing_ || !enabled_) return 0;
  const bool inside = rect_.PtInRect(point);
  // Acting only when the edge is crossed keeps moves inside the picture from restarting it at
  // frame 0.
  if (inside == inside_) return 0;
  inside_ = inside;
  SetRunState(inside ? 1 : 0, 0);
  return 1;
}

int CGifPicture::OnControlLButtonDown(unsigned, CPoint point) {
  pressing_ = rect_.PtInRect(point);
  return 0;
}

int CGifPicture::OnControlLButtonUp(unsigned, CPoint) {
  pressing_ = false;
  return 0;
}

void CGifPicture::DrawControl(HDC& hdc, CRect) {
  DrawLookColumns(*this, hdc, 1, 0, [this](LookColumn& column) {
    if (!image_) return;
    // The active frame is state of the image object, so it is selected again for each drawing.
    if (frames_ > 1) image_->SelectActiveFrame(&Gdiplus::FrameDimensionTime, static_cast<UINT>(current_));
    const CRect& box = column.box;
    column.g.DrawImage(image_, Gdiplus::Rect(box.left, box.top, box.Width(), box.Height()));
  });
}
