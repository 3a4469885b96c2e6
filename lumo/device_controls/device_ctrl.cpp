/*
 * Keeps a list of devices behind a lock and paints the ones in state 1 or 2 as a column of rows.
 * Painting stores each row's rectangle in its item, and mouse handling reads those rectangles
 * back, so hits follow the last painted layout. Selection and hover are indices into the full item
 * list, not row numbers, and a press notification carries the same kind of index.
 */
#include "lumo/device_controls/device_ctrl.h"

#include <oleacc.h>

#include <algorithm>

#include "lumo/controls/control_canvas.h"
#include "lumo/core/control_registry.h"
#include "lumo/core/notify_codes.h"

LUMO_REGISTER_CONTROL(CDeviceCtrl, MakePlainControl);

namespace {
constexpr Gdiplus::ARGB kSilentText = 0xFF808080;
constexpr int kConnectedFrame = 0;
constexpr int kSelectedFrame = 1;
constexpr int kSilentFrame = 3;
}  // namespace

CDeviceCtrl::CDeviceCtrl(MObject* parent, unsigned id, CRect rect, int visible, int enabled)
    : MControlFont(parent, id, rect, L"", visible, enabled, 1) {
  SetTabStop(1);
}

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
  // State 2 counts as well as 1, so states 1, 0 and 2 give a count of 2.
  for (const auto& item : items_) connected_ += item->state > 0 ? 1 : 0;
}

// Repaint requests are made after the lock is let go, and only on the window
// thread: another thread may change the items, never the control.
void CDeviceCtrl::ResetAllState() {
  {
    ScopedLock hold(lock_);
    // selected_ stays as it was; GetCurDeviceType still answers 0 because the recount brings
    // connected_ to 0.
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
  // The range test guards the access below, since an empty list or a selection of -1 has no item
  // to read.
  if (selected_ < 0 || selected_ >= static_cast<int>(items_.size()) || connected_ == 0) return 0;
  return items_[selected_]->device_type;
}

void CDeviceCtrl::ClearList() {
  {
    ScopedLock hold(lock_);
    items_.clear();
    connected_ = 0;
    // Both indices would point at removed items, so they are reset under the same hold of the
    // lock.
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
    // Cleared before the early return too, so an item that is no longer drawn keeps no old
    // rectangle for HitTest to match.
    for (auto& item : items_) item->rect.SetRectEmpty();
    if (connected_ == 0) return;
    const int width = column.box.Width();
    int row = 0;
    for (const int index : DrawnRows()) {
      auto& item = items_[index];
      const int state = item->state;
      // Row 2 spans 86 to 124, which leaves a gap of 5 before row 3 at 129. The stored rectangle
      // stays relative to the control; only the copy below is shifted to where the column is
      // drawn.
      item->rect = CRect(0, row * kRowStep, width, row * kRowStep + kRowHeight);
      ++row;
      CRect box = item->rect;
      box.OffsetRect(column.box.left, column.box.top);
      // The keyboard's selection shows in the hover frame while the list has the focus.
      const int frame = state != 1 ? kSilentFrame
                        : (index == selected_ && IsFocusControl()) ? kSelectedFrame
                                                                     : kConnectedFrame;
      DrawStripFrame(column.g, image_, frame_width_, frame_height_, frame, box, 4);
      DrawControlText(column.g, *this, item->name, ToRectF(box),
                      state == 1 ? text_colour_ : Gdiplus::Color(kSilentText), Gdiplus::StringAlignmentCenter,
                      Gdiplus::StringAlignmentCenter);
    }
  });
}

// One pass for each state, keeping list order within it: items with states 2, 0, 1, 1 give the
// indices 2, 3, 0. Painting and the arrow keys share this order.
std::vector<int> CDeviceCtrl::DrawnRows() const {
  std::vector<int> rows;
  for (const int state : {1, 2}) {
    for (size_t i = 0; i < items_.size(); ++i) {
      if (items_[i]->state == state) rows.push_back(static_cast<int>(i));
    }
  }
  return rows;
}

int CDeviceCtrl::HitTest(CPoint point) const {
  // Item rectangles start at the control's corner, so the point is shifted to match. A local y of
  // 40 falls in the gap between row 0 (0 to 38) and row 1 (from 43) and hits nothing.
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
    // A move within one row or within empty space changes nothing, so it causes no repaint and
    // returns 0.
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
    // Copied under the lock, because another thread may change the members once it is released and
    // the notification below needs the index found here.
    pressed = hovered_;
    if (pressed >= 0) selected_ = pressed;
  }
  if (pressed < 0) return 0;
  SendMessageW(NotifyPressed, static_cast<unsigned>(pressed), 0);
  return 1;
}

int CDeviceCtrl::OnControlKeyDown(unsigned vk, unsigned, unsigned modifiers) {
  if (!enabled_ || modifiers != 0 || !IsFocusControl()) return 0;
  const bool press = vk == VK_SPACE || vk == VK_RETURN;
  if (!press && vk != VK_UP && vk != VK_DOWN) return 0;
  int selected = -1;
  {
    ScopedLock hold(lock_);
    // The arrows walk the drawn order, so the selection is first looked up as a place in rows
    // rather than used as an index.
    const std::vector<int> rows = DrawnRows();
    const auto at = std::find(rows.begin(), rows.end(), selected_);
    if (press) {
      // A selection whose device is not drawn cannot be pressed; the key is still consumed, but no
      // notification goes out.
      selected = at == rows.end() ? -1 : selected_;
    } else if (!rows.empty()) {
      // Without a drawn selection the first arrow takes the first row.
      const int place = at == rows.end() ? 0
                        : vk == VK_DOWN  ? std::min<int>(at - rows.begin() + 1, rows.size() - 1)
                                         : std::max<int>(at - rows.begin() - 1, 0);
      // With rows 2, 3, 0 and item 3 selected, Down goes to item 0 and Up to item 2. At either end
      // the place is clamped, so the selection does not wrap round.
      selected_ = rows[place];
    }
  }
  if (press) {
    if (selected >= 0) SendMessageW(NotifyPressed, static_cast<unsigned>(selected), 0);
    return 1;
  }
  UpdateControl(1, 0);
  NotifyAccessible(EVENT_OBJECT_VALUECHANGE);
  return 1;
}

long CDeviceCtrl::AccessibleRole() const { return ROLE_SYSTEM_LIST; }

std::wstring CDeviceCtrl::AccessibleValue() const {
  ScopedLock hold(lock_);
  // The selection can outlast its device's presence, so an item in state 0 gives an empty value,
  // as no selection does.
  if (selected_ < 0 || selected_ >= static_cast<int>(items_.size()) || items_[selected_]->state == 0) return L"";
  return items_[selected_]->name;
}
