#include "lumo/device_controls/device_ctrl.h"

#include "lumo/controls/control_canvas.h"
#include "lumo/core/control_registry.h"
#include "lumo/core/notify_codes.h"

LUMO_REGISTER_CONTROL(CDeviceCtrl, MakePlainControl);

namespace {
constexpr Gdiplus::ARGB kSilentText = 0xFF808080;
constexpr int kConnectedFrame = 0;
constexpr int kSilentFrame = 3;
}  // namespace

CDeviceCtrl::CDeviceCtrl(MObject* parent, unsigned id, CRect rect, int visible, int enabled)
    : MControlFont(parent, id, rect, L"", visible, enabled, 1) {}

CDeviceCtrl::~CDeviceCtrl() = default;

void CDeviceCtrl::AddDevice(const wchar_t* name, int tag1, int tag2, int device_type, bool flag) {
  auto item = std::make_unique<DeviceItem>();
  item->name = name ? name : L"";
  item->tag1 = tag1;
  item->tag2 = tag2;
  item->device_type = device_type;
  item->flag = flag;
  item->state = flag ? 2 : 0;
  {
    ScopedLock hold(lock_);
    items_.push_back(std::move(item));
    CountConnected();
  }
  // Only a flagged device gets a row at once.
  if (flag) UpdateControl(1, 0);
}

void CDeviceCtrl::CountConnected() {
  connected_ = 0;
  for (const auto& item : items_) connected_ += item->state > 0 ? 1 : 0;
}

// Repaint requests are made after the lock is let go, and only on the window
// thread: another thread may change the items, never the control.
void CDeviceCtrl::ResetAllState() {
  {
    ScopedLock hold(lock_);
    for (auto& item : items_) item->state = 0;
    CountConnected();
  }
  UpdateControl(1, 0);
}

void CDeviceCtrl::SetDeviceState(int device_type, int state) {
  {
    ScopedLock hold(lock_);
    for (size_t i = 0; i < items_.size(); ++i) {
      if (items_[i]->device_type != device_type) continue;
      items_[i]->state = state;
      if (state != 0) selected_ = static_cast<int>(i);
      break;
    }
    CountConnected();
  }
  UpdateControl(1, 0);
}

int CDeviceCtrl::GetCurDeviceType() {
  ScopedLock hold(lock_);
  if (selected_ < 0 || selected_ >= static_cast<int>(items_.size()) || connected_ == 0) return 0;
  return items_[selected_]->device_type;
}

void CDeviceCtrl::ClearList() {
  {
    ScopedLock hold(lock_);
    items_.clear();
    connected_ = 0;
    hovered_ = -1;
    selected_ = -1;
  }
  UpdateControl(1, 0);
}

int CDeviceCtrl::GetItemCount() {
  ScopedLock hold(lock_);
  return static_cast<int>(items_.size());
}

void CDeviceCtrl::DrawControl(HDC& hdc, CRect) {
  DrawLookColumns(*this, hdc, 1, 0, [this](LookColumn& column) {
    ScopedLock hold(lock_);
    for (auto& item : items_) item->rect.SetRectEmpty();
    if (connected_ == 0) return;
    const int width = column.box.Width();
    int row = 0;
    for (const int state : {1, 2}) {
      for (auto& item : items_) {
        if (item->state != state) continue;
        item->rect = CRect(0, row * kRowStep, width, row * kRowStep + kRowHeight);
        ++row;
        CRect box = item->rect;
        box.OffsetRect(column.box.left, column.box.top);
        DrawStripFrame(column.g, image_, frame_width_, frame_height_, state == 1 ? kConnectedFrame : kSilentFrame,
                       box, 4);
        DrawControlText(column.g, *this, item->name, ToRectF(box),
                        state == 1 ? text_colour_ : Gdiplus::Color(kSilentText), Gdiplus::StringAlignmentCenter,
                        Gdiplus::StringAlignmentCenter);
      }
    }
  });
}

int CDeviceCtrl::HitTest(CPoint point) const {
  const CPoint local(point.x - rect_.left, point.y - rect_.top);
  for (size_t i = 0; i < items_.size(); ++i) {
    if (items_[i]->state != 0 && items_[i]->rect.PtInRect(local)) return static_cast<int>(i);
  }
  return -1;
}

int CDeviceCtrl::OnControlMouseMove(unsigned flags, CPoint point) {
  bool changed = false;
  {
    ScopedLock hold(lock_);
    const int hovered = rect_.PtInRect(point) ? HitTest(point) : -1;
    changed = hovered != hovered_;
    hovered_ = hovered;
    SetCursorEx(hovered >= 0 ? L"hand" : L"arrow");
  }
  // The cursor follows this move, not the next one.
  OnControlSetCursor(flags, point);
  if (changed) UpdateControl(0, 0);
  return changed ? 1 : 0;
}

// The row under the press is looked up again: discovery may have moved the
// rows since the last mouse move.
int CDeviceCtrl::OnControlLButtonDown(unsigned, CPoint point) {
  if (!rect_.PtInRect(point)) return 0;
  int pressed = -1;
  {
    ScopedLock hold(lock_);
    hovered_ = HitTest(point);
    pressed = hovered_;
    if (pressed >= 0) selected_ = pressed;
  }
  if (pressed < 0) return 0;
  SendMessageW(NotifyPressed, static_cast<unsigned>(pressed), 0);
  return 1;
}
