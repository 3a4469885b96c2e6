/*
 * Maps a value between a minimum and a maximum to a thumb offset, and a pointer position back to a
 * value. Pointer and keyboard input meet in MoveTo, which clamps, places the thumb, repaints and
 * sends NotifyScrolled when the value changed; NotifyClicked then marks the end of a gesture.
 * SetProgress bypasses that path and sends neither. Drawing recomputes the offset from the value,
 * while hit tests use the stored thumb_ rectangle, so PlaceThumb has to run after a change of
 * value or rectangle.
 */
#include "lumo/controls/slider.h"

#include <oleacc.h>

#include <algorithm>
#include <string>

#include "lumo/controls/control_canvas.h"
#include "lumo/core/control_registry.h"
#include "lumo/core/notify_codes.h"
#include "lumo/core/paint_manager.h"
#include "lumo/core/render/image_cache.h"
#include "lumo/core/render/render.h"

LUMO_REGISTER_CONTROL(MSlider, MakePlainControl);

namespace {
// The track images have rounded ends this wide.
constexpr int kTrackCap = 3;
}  // namespace

MSlider::MSlider(MObject* parent, unsigned id, CRect rect, int visible, int enabled)
    : MControlFont(parent, id, rect, L"", visible, enabled, 1) {
  text_colour_ = Gdiplus::Color(0xFE050505);
  h_align_ = 1;
  tab_stop_ = 1;
  PlaceThumb();
}

int MSlider::SetImage(const wchar_t* file, int count) {
  if (!manager_ || !file) return 0;
  ImgResInfo* info = manager_->AddImgResInfo(file, 1);
  if (!info) return 0;
  image_ = info->image.get();
  frame_width_ = info->frameWidth;
  frame_height_ = info->frameHeight;
  frame_count_ = count;
  image_path_ = file;
  UpdateControl(1, 0);
  return 1;
}

int MSlider::SetThumbImage(const wchar_t* file) {
  if (!manager_ || !file) return 0;
  ImgResInfo* info = manager_->AddImgResInfo(file, 4);
  if (!info) return 0;
  thumb_image_ = info->image.get();
  thumb_frame_width_ = info->frameWidth;
  thumb_frame_height_ = info->frameHeight;
  PlaceThumb();
  UpdateControl(1, 0);
  return 1;
}

int MSlider::SetProgress(int value) {
  value = std::min(value, maximum_);
  // A negative value is ignored and the current one returned: with a maximum of 10, 15 stores 10
  // and -1 changes nothing.
  if (value >= 0 && value != progress_) {
    progress_ = value;
    // Setting the same rectangle again makes the thumb follow the new value.
    SetControlRect(rect_);
    UpdateControl(1, 0);
  }
  return progress_;
}

void MSlider::SetShowText(int show) {
  show_text_ = show;
  UpdateControl(1, 0);
}

// Pixels from the left edge to the thumb. A width of 116 with a thumb of 16 leaves 100 usable, so
// 5 in a range of 0 to 10 gives 50. Equal ends return 0 before the division, and a control
// narrower than its thumb also gives 0.
int MSlider::ThumbOffset() const {
  if (maximum_ == minimum_) return 0;
  const long long offset = static_cast<long long>(Usable()) * (progress_ - minimum_) / (maximum_ - minimum_);
  return static_cast<int>(std::clamp<long long>(offset, 0, std::max(Usable(), 0)));
}

void MSlider::PlaceThumb() {
  if (thumb_width_ == 0) thumb_width_ = thumb_frame_width_;
  if (thumb_height_ == 0) thumb_height_ = thumb_frame_height_;
  const int left = rect_.left + ThumbOffset();
  thumb_ = CRect(left, rect_.top, left + thumb_width_, rect_.top + thumb_height_);
}

void MSlider::SetControlRect(CRect rect) {
  MControlFont::SetControlRect(rect);
  PlaceThumb();
}

void MSlider::MoveThumbPos(CPoint point) {
  const int usable = Usable();
  if (usable <= 0) return;
  // Counting both ends gives the values equal shares of the track: 110 usable pixels for 0 to 10
  // are 10 pixels per value, so x = 25 gives 2. At x = 110 the result is 11, which MoveTo clamps
  // to 10.
  const long long span = static_cast<long long>(maximum_) - minimum_ + 1;
  MoveTo(static_cast<int>(minimum_ + (point.x - rect_.left) * span / usable));
}

bool MSlider::MoveTo(int value) {
  // The inner max keeps the bounds in order for std::clamp when the maximum lies below the
  // minimum.
  value = std::clamp(value, minimum_, std::max(minimum_, maximum_));
  // Dragging within the share of one value stops here, so the parent gets no repeated
  // notifications.
  if (value == progress_) return false;
  progress_ = value;
  PlaceThumb();
  UpdateControl(1, 0);
  NotifyAccessible(EVENT_OBJECT_VALUECHANGE);
  // Sent last, so a handler that asks for the progress or the thumb sees the new state.
  SendMessageW(NotifyScrolled, static_cast<unsigned>(progress_), 0);
  return true;
}

int MSlider::OnControlKeyDown(unsigned vk, unsigned, unsigned modifiers) {
  if (!enabled_ || modifiers != 0 || !IsFocusControl()) return 0;
  // A range of 0 to 100 pages by 10; 0 to 5 would give 0 and is raised to 1.
  const int page = std::max(1, (maximum_ - minimum_) / 10);
  int target = progress_;
  switch (vk) {
    case VK_LEFT: case VK_DOWN: target = progress_ - 1; break;
    case VK_RIGHT: case VK_UP: target = progress_ + 1; break;
    case VK_PRIOR: target = progress_ + page; break;
    case VK_NEXT: target = progress_ - page; break;
    case VK_HOME: target = minimum_; break;
    case VK_END: target = maximum_; break;
    default: return 0;
  }
  // A key pressed at the end of the range sends nothing but still counts as handled.
  if (MoveTo(target)) SendMessageW(NotifyClicked, 0, 0);
  return 1;
}

long MSlider::AccessibleRole() const { return ROLE_SYSTEM_SLIDER; }

std::wstring MSlider::AccessibleValue() const { return std::to_wstring(progress_); }

bool MSlider::ChangeState(int state) {
  if (state == state_) return false;
  state_ = state;
  UpdateControl(0, 0);
  return true;
}

int MSlider::OnControlMouseMove(unsigned, CPoint point) {
  if (!enabled_) return 0;
  if (state_ == kDragging) {
    MoveThumbPos(point);
    return 1;
  }
  // A press that did not start a drag keeps its look until release.
  if (pressing_) return 0;
  return ChangeState(thumb_.PtInRect(point) ? kOverThumb : kNormal) ? 1 : 0;
}

int MSlider::OnControlLButtonDown(unsigned, CPoint point) {
  if (!enabled_ || !rect_.PtInRect(point)) return 0;
  pressing_ = 1;
  if (thumb_.PtInRect(point)) {
    ChangeState(kDragging);
    // No grip offset is kept: the value comes from the pointer's x, so pressing the thumb off its
    // left edge can already change it.
    MoveThumbPos(point);
  } else {
    // The thumb jumps to the point; a drag starts if it landed under it.
    MoveThumbPos(point);
    if (thumb_.PtInRect(point)) ChangeState(kDragging);
  }
  return 1;
}

int MSlider::OnControlLButtonUp(unsigned, CPoint point) {
  if (!enabled_) return 0;
  pressing_ = 0;
  ChangeState(thumb_.PtInRect(point) ? kOverThumb : kNormal);
  // Sent on release whether or not the value moved, unlike the keyboard path.
  SendMessageW(NotifyClicked, 0, 0);
  return 1;
}

// The value dragged to so far stands, as if released there.
void MSlider::OnControlPressLost() {
  if (!pressing_) return;
  // Cleared before notifying, so a second loss of the same press does nothing.
  pressing_ = 0;
  ChangeState(kNormal);
  SendMessageW(NotifyClicked, 0, 0);
}

void MSlider::DrawControl(HDC& hdc, CRect) {
  DrawLookRows(*this, hdc, 4, state_, [this](LookColumn& row) {
    Gdiplus::Graphics& g = row.g;
    const int w = row.box.Width();
    const int h = row.box.Height();
    const int y = row.box.top;
    // The thumb starts one pixel above its row, and the clip keeps it out of the row before.
    g.SetClip(Gdiplus::Rect(0, y, w, h));
    const int half = frame_height_ / 2;
    if (image_) {
      // The empty track, from the lower half of the image, spans the full width; the filled part
      // is drawn over it.
      MRender::DrawImageFrameMID(g, image_, CRect(3, y + 5, w - 3, y + 5 + half), 0, half, frame_width_, half,
                                 kTrackCap, 0, kTrackCap, 0);
    }
    if (thumb_image_ && minimum_ < maximum_) {
      const int offset = ThumbOffset();
      if (image_) {
        // The filled part ends at offset + 13, which lies under a thumb of the default width 16,
        // so its end stays hidden.
        MRender::DrawImageFrameMID(g, image_, CRect(3, y + 2, 3 + offset + 10, y + 2 + half), 0, 0, frame_width_,
                                   half, kTrackCap, 0, kTrackCap, 0);
      }
      MRender::DrawImagePart(g, thumb_image_, Gdiplus::Rect(offset, y - 1, thumb_width_, thumb_height_),
                             row.index * thumb_frame_width_, 0, thumb_frame_width_, thumb_frame_height_);
    }
    if (show_text_) {
      // A maximum of 100 is taken as a percentage: title "Volume " with 40 reads "Volume 40%".
      const std::wstring text = title_ + std::to_wstring(progress_) + (maximum_ == 100 ? L"%" : L"");
      const Gdiplus::RectF box(0.0f, static_cast<Gdiplus::REAL>(y + h - 20), static_cast<Gdiplus::REAL>(w), 20.0f);
      g.SetClip(Gdiplus::Rect(0, y, w, h));
      DrawControlText(g, *this, text, box, text_colour_, Gdiplus::StringAlignmentCenter,
                      Gdiplus::StringAlignmentCenter);
    }
    g.ResetClip();
  });
}
