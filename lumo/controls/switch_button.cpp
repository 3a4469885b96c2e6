/*
 * Keeps a two-position switch whose picture comes from check_ and state_ together. Mouse moves and
 * presses change only the look; a release inside after a press flips check_ and notifies the
 * owner. SetCheck changes the position without that notification.
 */
#include "lumo/controls/switch_button.h"

#include <algorithm>

#include "lumo/controls/control_canvas.h"
#include "lumo/core/control_registry.h"
#include "lumo/core/manager.h"
#include "lumo/core/notify_codes.h"
#include "lumo/core/render/owned_skin_image.h"
#include "lumo/core/render/skin_paths.h"

LUMO_REGISTER_CONTROL(CSwitchButton, MakePlainControl);

namespace {
enum { kNormal = 0, kActive = 1, kDisabled = 3, kLooks = 4 };
}

CSwitchButton::CSwitchButton(MObject* parent, unsigned id, CRect rect, int visible, int enabled)
    : MControlFont(parent, id, rect, L"", visible, enabled, 1) {
  tab_stop_ = 1;
  state_ = enabled ? kNormal : kDisabled;
}

CSwitchButton::~CSwitchButton() = default;

void CSwitchButton::Load(Strip& strip, const wchar_t* file, int count) {
  // Emptied first, so a missing name or a failed load leaves no image and zero frame sizes. A
  // strip 200 pixels wide with a count of 4 gives frames 50 wide.
  strip = Strip{};
  if (!file || count <= 0) return;
  strip.image = LoadOwnedSkinImage(SkinFolder(Manager::GetTheme()) + file);
  if (!strip.image) return;
  strip.frame_width = static_cast<int>(strip.image->GetWidth()) / count;
  strip.frame_height = static_cast<int>(strip.image->GetHeight());
}

void CSwitchButton::SetImage(const wchar_t* on_file, const wchar_t* off_file, int count) {
  // At least 1, since Load divides by it and DrawControl uses count_ - 1 as the last frame.
  count_ = std::max(count, 1);
  Load(on_, on_file, count_);
  Load(off_, off_file, count_);
  if (visible_) UpdateControl(1, 0);
}

void CSwitchButton::SetCheck(int check) {
  const int value = check ? 1 : 0;
  if (value == check_) return;
  check_ = value;
  if (visible_) UpdateControl(0, 0);
}

void CSwitchButton::ChangeState(int state) {
  if (state == state_) return;
  state_ = state;
  if (visible_) UpdateControl(0, 0);
}

int CSwitchButton::OnControlMouseMove(unsigned, CPoint point) {
  // While pressed the look is frozen, so dragging off the switch keeps it active until the
  // release.
  if (!enabled_ || pressing_) return 0;
  const int old = state_;
  ChangeState(rect_.PtInRect(point) ? kActive : kNormal);
  return state_ != old ? 1 : 0;
}

int CSwitchButton::OnControlLButtonDown(unsigned, CPoint point) {
  if (!enabled_ || !rect_.PtInRect(point)) return 0;
  pressing_ = 1;
  ChangeState(kActive);
  return 1;
}

int CSwitchButton::OnControlLButtonUp(unsigned, CPoint point) {
  if (!enabled_) return 0;
  const bool inside = rect_.PtInRect(point);
  const bool clicked = inside && pressing_;
  pressing_ = 0;
  ChangeState(inside ? kActive : kNormal);
  if (!clicked) return 0;
  // Flipped before the notification, so the message carries the new position.
  check_ = !check_;
  UpdateControl(0, 0);
  SendMessageW(NotifyClicked, 0, check_);
  return 1;
}

void CSwitchButton::SetControlEnabled(int enabled) {
  MControlFont::SetControlEnabled(enabled);
  // A press cut short by this call must not count as a click later.
  pressing_ = 0;
  state_ = enabled ? kNormal : kDisabled;
}

void CSwitchButton::DrawControl(HDC& hdc, CRect) {
  // Looks 0-3 show the off strip, 4-7 the on strip.
  DrawLookColumns(*this, hdc, 2 * kLooks, check_ * kLooks + state_, [this](LookColumn& column) {
    const Strip& strip = column.index < kLooks ? off_ : on_;
    // Short strips repeat their last frame: on and disabled is look 7, which asks for frame 3, but
    // a count of 2 draws frame 1.
    const int frame = std::min(column.index % kLooks, count_ - 1);
    const int top = column.box.top + (column.box.Height() - strip.frame_height) / 2;
    DrawStripFrameAt(column.g, strip.image.get(), strip.frame_width, strip.frame_height, frame, column.box.left, top);
  });
}
