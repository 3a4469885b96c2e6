/*
 * Paints the rows of a drop-down and turns pointer, wheel and key input into a row choice reported
 * to the parent. hover_ is shared by mouse and arrow keys, so either carries on where the other
 * left off, while pressed_ marks the row a click began on. The scroll bar vertical_ decides which
 * rows show, so a change of the row count or the height has to be followed by UpdateBar.
 */
#include "lumo/controls/combo_list.h"

#include <algorithm>

#include "lumo/controls/control_canvas.h"
#include "lumo/controls/scroll.h"
#include "lumo/core/control_registry.h"
#include "lumo/core/notify_codes.h"

LUMO_REGISTER_CONTROL(CComboBoxList, MakePlainControl);

CComboBoxList::CComboBoxList(MObject* parent, unsigned id, CRect rect, int visible, int enabled)
    : MPanel(parent, id, rect, visible) {
  enabled_ = enabled;
}

int CComboBoxList::AddItem(const wchar_t* text, long data, const wchar_t* image, Gdiplus::Color colour) {
  items_.push_back(ComboItem{text ? text : L"", data, image ? image : L"", colour.GetValue()});
  UpdateBar();
  return static_cast<int>(items_.size()) - 1;
}

void CComboBoxList::DelAllItems() {
  items_.clear();
  // Old indices would point past the emptied list, and a release would still choose the pressed
  // row.
  hover_ = pressed_ = -1;
  UpdateBar();
  UpdateControl(1, 0);
}

int CComboBoxList::GetItemCount() const {
  return static_cast<int>(items_.size());
}

void CComboBoxList::SetTextColor(Gdiplus::Color colour) {
  MPanel::SetTextColor(colour);
  text_ = colour;
  UpdateControl(1, 0);
}

VisibleRows CComboBoxList::Rows() const {
  return FindVisibleRows(GetItemCount(), row_height_, rect_.Height(), *vertical_);
}

void CComboBoxList::UpdateBar() {
  const int count = GetItemCount();
  if (count > kRowsWithoutBar) UpdateRowBar(*vertical_, count, row_height_, rect_.Height());
}

void CComboBoxList::SetControlRect(CRect rect) {
  MPanel::SetControlRect(rect);
  // UpdateBar dereferences the bar, so it is skipped while there is none.
  if (vertical_) UpdateBar();
}

int CComboBoxList::OnControlMouseMove(unsigned, CPoint point) {
  const int row = RowAt(rect_, Rows(), row_height_, GetItemCount(), point);
  if (row == hover_) return 0;
  hover_ = row;
  UpdateControl(1, 0);
  return 1;
}

int CComboBoxList::OnControlLButtonDown(unsigned, CPoint point) {
  const int row = RowAt(rect_, Rows(), row_height_, GetItemCount(), point);
  hover_ = row;
  if (row != pressed_) {
    pressed_ = row;
    UpdateControl(1, 0);
  }
  return 1;
}

int CComboBoxList::OnControlLButtonUp(unsigned, CPoint) {
  if (pressed_ < 0) return 0;
  // The row that was pressed counts, not the one under the pointer at release.
  Choose(pressed_);
  return 1;
}

void CComboBoxList::Choose(int row) {
  if (parent_) parent_->OnBaseMessage(kListId, NotifyClicked, static_cast<unsigned>(row), kChosen);
}

int CComboBoxList::OnControlScroll(int, unsigned down, CPoint) {
  const int count = GetItemCount();
  if (count * row_height_ <= rect_.Height()) return 0;
  if (WheelRows(*vertical_, down, kWheelSteps, count, row_height_, rect_.Height())) UpdateControl(1, 0);
  return 1;
}

void CComboBoxList::Reveal(int row) {
  const int count = GetItemCount();
  const int excess = count * row_height_ - rect_.Height();
  const int range = vertical_->GetScrollMaxRange();
  if (excess <= 0 || range <= 0) return;
  const int top = row * row_height_;
  // Turns the bar position into a pixel offset, in 64 bits so the product cannot overflow. With 8
  // rows of 30 in 150 pixels excess is 90; at range 100, revealing row 5 from the top wants offset
  // 30, which rounds up to position 34 and reads back as 30, while 33 would give 29.
  const int shown = static_cast<int>(static_cast<long long>(excess) * vertical_->GetScrollCurrentPos() / range);
  int wanted = shown;
  if (top < shown) wanted = top;
  if (top + row_height_ > shown + rect_.Height()) wanted = top + row_height_ - rect_.Height();
  if (wanted == shown) return;
  // Round up so the pixel offset reaches the row whole.
  vertical_->SetScrollCurrentPos(static_cast<int>((static_cast<long long>(wanted) * range + excess - 1) / excess));
}

int CComboBoxList::OnControlKeyDown(unsigned vk, unsigned, unsigned) {
  const int count = GetItemCount();
  switch (vk) {
    case VK_UP:
    case VK_DOWN: {
      // std::clamp needs an upper bound not below the lower one, which count - 1 would be for an
      // empty list.
      if (count == 0) return 1;
      // With no highlight, Down starts before the first row and Up after the last, so they land on
      // row 0 and row count - 1.
      const int from = hover_ < 0 ? (vk == VK_DOWN ? -1 : count) : hover_;
      hover_ = std::clamp(from + (vk == VK_DOWN ? 1 : -1), 0, count - 1);
      Reveal(hover_);
      UpdateControl(1, 0);
      return 1;
    }
    case VK_RETURN:
      if (hover_ >= 0) Choose(hover_);
      return 1;
    default:
      return 0;
  }
}

void CComboBoxList::DrawControl(HDC& hdc, CRect) {
  const std::vector<ComboItem>& items = items_;
  const VisibleRows rows = FindVisibleRows(static_cast<int>(items.size()), row_height_, rect_.Height(), *vertical_);
  DrawRows(rect_, hdc, rows_, rows, row_height_, [&](Gdiplus::Graphics& g, HDC, int index, const CRect& box) {
    const bool filled = index == pressed_ || index == hover_;
    if (filled) {
      // The pressed fill wins when a row is both pressed and hovered.
      Gdiplus::SolidBrush fill(index == pressed_ ? pressed_fill_ : hover_fill_);
      g.FillRectangle(&fill, box.left + 2, box.top, box.Width() - 4, box.Height());
    }
    DrawControlText(g, *this, items[index].text, ToRectF(box), filled ? highlighted_text_ : text_,
                    Gdiplus::StringAlignmentNear, Gdiplus::StringAlignmentCenter);
  });
}
