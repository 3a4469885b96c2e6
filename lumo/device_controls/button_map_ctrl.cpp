/*
 * Holds the items of a button map and turns mouse and key input into a hovered and a selected
 * index, with -1 for none. Drawing is left to the derived controls, which set the item rectangles
 * as they paint; HitTest relies on those, so hits follow the last painted layout. Both indices go
 * stale when the items go, so DeleteAllItems resets them. Lookups pass through ItemAt, which turns
 * an index out of range into null.
 */
#include "lumo/device_controls/button_map_ctrl.h"

#include <oleacc.h>

#include "lumo/core/notify_codes.h"

ButtonMapCtrl::ButtonMapCtrl(MObject* parent, unsigned id, CRect rect, int visible)
    : MPanel(parent, id, rect, visible) {}

ButtonMapCtrl::~ButtonMapCtrl() = default;

int ButtonMapCtrl::Append(std::unique_ptr<ButtonMapItem> item) {
  items_.push_back(std::move(item));
  const int index = static_cast<int>(items_.size()) - 1;
  UpdateControl(1, 0);
  return index;
}

// The items are held by pointer, so a result stays valid while others are appended, until
// DeleteAllItems frees it.
ButtonMapItem* ButtonMapCtrl::ItemAt(int index) const {
  return index >= 0 && index < static_cast<int>(items_.size()) ? items_[index].get() : nullptr;
}

int ButtonMapCtrl::DeleteAllItems() {
  items_.clear();
  hovered_ = -1;
  selected_ = -1;
  UpdateControl(1, 0);
  return 1;
}

void ButtonMapCtrl::SetSelectItem(int index) {
  if (selected_ == index) return;
  selected_ = index;
  UpdateControl(1, 0);
}

int ButtonMapCtrl::GetSelectItem() {
  return selected_;
}

int ButtonMapCtrl::GetItemCount() {
  return static_cast<int>(items_.size());
}

int ButtonMapCtrl::GetItemKeyValue(int index) {
  const ButtonMapItem* item = ItemAt(index);
  return item ? item->key_value : 0;
}

std::wstring ButtonMapCtrl::ReadText(int index, std::wstring ButtonMapItem::*field) {
  const ButtonMapItem* item = ItemAt(index);
  return item ? item->*field : std::wstring();
}

// A null text counts as empty. The field is given as a member pointer, so names and assignments
// share one path.
void ButtonMapCtrl::WriteText(int index, std::wstring ButtonMapItem::*field, const wchar_t* text) {
  const std::wstring value = text ? text : L"";
  ButtonMapItem* item = ItemAt(index);
  if (!item || item->*field == value) return;
  item->*field = value;
  UpdateControl(1, 0);
}

void ButtonMapCtrl::SetScaleValue(float scale) {
  scale_ = scale;
  UpdateControl(1, 0);
}

void ButtonMapCtrl::SetControlRect(CRect rect) {
  MPanel::SetControlRect(rect);
  UpdateControl(1, 0);
}

int ButtonMapCtrl::HitTest(CPoint point) const {
  // Item rectangles are relative to the control: with the control at (200, 100), the window point
  // (210, 130) is tested as (10, 30).
  const CPoint local(point.x - rect_.left, point.y - rect_.top);
  for (size_t i = 0; i < items_.size(); ++i) {
    if (items_[i]->rect.PtInRect(local)) return static_cast<int>(i);
  }
  return -1;
}

int ButtonMapCtrl::OnControlMouseMove(unsigned, CPoint point) {
  if (!IsEnabled()) return 0;
  int hovered = -1;
  if (rect_.PtInRect(point)) {
    const ButtonMapItem* current = ItemAt(hovered_);
    // The item already hovered is tried first, so where two boxes overlap the highlight stays on
    // it instead of jumping to the first in the list.
    const bool still = current && current->rect.PtInRect(CPoint(point.x - rect_.left, point.y - rect_.top));
    hovered = still ? hovered_ : HitTest(point);
  }
  const bool changed = hovered != hovered_;
  hovered_ = hovered;
  if (changed) UpdateControl(1, 0);
  return changed ? 1 : 0;
}

// The item under the press is looked up again: the items may have been
// reloaded since the last mouse move.
int ButtonMapCtrl::OnControlLButtonDown(unsigned, CPoint point) {
  if (!rect_.PtInRect(point)) return 0;
  hovered_ = HitTest(point);
  // A press between the items clears the selection, and the notification then carries -1 cast to
  // unsigned.
  selected_ = hovered_;
  UpdateControl(1, 0);
  SendMessageW(NotifyPressed, static_cast<unsigned>(hovered_), 0);
  return 1;
}

int ButtonMapCtrl::OnControlKeyDown(unsigned vk, unsigned, unsigned modifiers) {
  if (!enabled_ || modifiers != 0 || !IsFocusControl() || (vk != VK_UP && vk != VK_DOWN)) return 0;
  // With nothing selected, Down gives -1 + 1 = 0, the first item, while Up gives -2 and changes
  // nothing.
  const int next = selected_ + (vk == VK_DOWN ? 1 : -1);
  // At either end the key still counts as handled, and no notification is sent.
  if (!ItemAt(next)) return 1;
  hovered_ = selected_ = next;
  UpdateControl(1, 0);
  NotifyAccessible(EVENT_OBJECT_VALUECHANGE);
  SendMessageW(NotifyPressed, static_cast<unsigned>(next), 0);
  SendMessageW(NotifyClicked, static_cast<unsigned>(next), 0);
  return 1;
}

long ButtonMapCtrl::AccessibleRole() const { return ROLE_SYSTEM_LIST; }

std::wstring ButtonMapCtrl::AccessibleName() const {
  const std::wstring own = MPanel::AccessibleName();
  if (!own.empty()) return own;
  const ButtonMapItem* item = ItemAt(selected_);
  // An item without a name is read by its assignment instead.
  return item ? (item->name.empty() ? item->text : item->name) : L"";
}

std::wstring ButtonMapCtrl::AccessibleValue() const {
  const ButtonMapItem* item = ItemAt(selected_);
  return item ? item->text : L"";
}

int ButtonMapCtrl::OnControlLButtonUp(unsigned, CPoint point) {
  if (!rect_.PtInRect(point)) return 0;
  // Taken before selected_ is overwritten: a press that hit no item left -1, so releasing over a
  // button after it sends no click. The click carries the item under the release, which may differ
  // from the one pressed.
  const bool was_selected = selected_ != -1;
  hovered_ = HitTest(point);
  selected_ = hovered_;
  if (!was_selected) return 0;
  UpdateControl(1, 0);
  SendMessageW(NotifyClicked, static_cast<unsigned>(hovered_), 0);
  return 1;
}
