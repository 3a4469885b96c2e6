// KeyFuncControl: the items, the grid layout with its row scrolling, the
// cells' looks and the input.
//
// Sections: items · layout · drawing · input
#include "lumo/device_controls/key_func_control.h"

#include <oleacc.h>

#include <algorithm>
#include <memory>

#include "lumo/controls/control_canvas.h"
#include "lumo/core/control_registry.h"
#include "lumo/core/notify_codes.h"
#include "lumo/core/paint_manager.h"

LUMO_REGISTER_CONTROL(KeyFuncControl, MakePlainVisibleControl);

namespace {
// Text per look: normal, hover, selected, checked, checked and hovered.
constexpr Gdiplus::ARGB kTextColours[] = {0xFFC9CED6, 0xFFEEF1F5, 0xFFFFFFFF, 0xFF07090C, 0xFF07090C};
constexpr Gdiplus::ARGB kTrack = 0xFF2A303B;
constexpr Gdiplus::ARGB kThumb = 0xFF4F5A6B;
constexpr Gdiplus::ARGB kThumbHot = 0xFF10A8FD;
constexpr int kTextPadding = 6;
constexpr int kMinThumb = 24;
}  // namespace

KeyFuncControl::KeyFuncControl(MObject* parent, unsigned id, CRect rect, int visible)
    : MPanel(parent, id, rect, visible) {
  // The cells scroll by rows here; the panel's own bars stay hidden.
  scroll_enabled_ = 0;
  // Quick presses on two keys (cells) are two presses, never a double click.
  dbl_clk_ = 0;
  SetTabStop(1);
  font_size_ = kFontSize;
}

KeyFuncControl::~KeyFuncControl() = default;

void KeyFuncControl::InitControl(PaintManager* manager) {
  MPanel::InitControl(manager);
  // An image set before this call is kept; the default strip only fills the gap.
  if (manager && !image_) SetImage(kDefaultImage, kLookCount);
}

// ---- items ---------------------------------------------------------------------------

int KeyFuncControl::AddItem(const wchar_t* text, int value, int value2, int value3) {
  const int index = static_cast<int>(items_.size());
  items_.push_back(KeyFuncItem{text ? text : L"", value, value2, value3, false});
  UpdateControl(1, 0);
  return index;
}

void KeyFuncControl::ClearItems() {
  items_.clear();
  // These are indexes into items_ and would name items that are gone.
  hovered_ = selected_ = checked_ = -1;
  first_row_ = 0;
  if (last_tooltip_ != -1) ClearTooltip();
  last_tooltip_ = -1;
  UpdateControl(1, 0);
}

int KeyFuncControl::GetItemCount() {
  return static_cast<int>(items_.size());
}

void KeyFuncControl::SetItemCheckByItemData(int a, int b, int c) {
  checked_ = -1;
  for (size_t i = 0; a != 0 && i < items_.size(); ++i) {
    if (items_[i].value == a && items_[i].value2 == b && items_[i].value3 == c) {
      checked_ = static_cast<int>(i);
      break;
    }
  }
  UpdateControl(1, 0);
}

// When this returns false, none of the caller's variables have been written.
bool KeyFuncControl::GetCurItemData(int&, int& a, int& b, int& c, std::wstring& text) {
  if (selected_ < 0 || selected_ >= static_cast<int>(items_.size())) return false;
  const KeyFuncItem& item = items_[selected_];
  a = item.value;
  b = item.value2;
  c = item.value3;
  text = item.text;
  return true;
}

void KeyFuncControl::SetItemDesc(int a, const wchar_t* text) {
  const auto it = std::find_if(items_.begin(), items_.end(), [a](const KeyFuncItem& i) { return i.value == a; });
  if (it == items_.end()) return;
  // The item's cut flag still describes the old text until the next paint measures the new one.
  it->text = text ? text : L"";
  UpdateControl(1, 0);
}

int KeyFuncControl::GetCheckItem() {
  return checked_;
}

int KeyFuncControl::GetSelectItem() {
  return selected_;
}

// Sends no NotifyPressed and does not scroll, so the selected cell may be out of view; the arrow
// keys do both.
void KeyFuncControl::SetSelectItem(int index) {
  selected_ = index >= 0 && index < static_cast<int>(items_.size()) ? index : -1;
  UpdateControl();
}

int KeyFuncControl::GetHoverItem() {
  return hovered_;
}

// ---- layout ----------------------------------------------------------------------------

// Room for the bar is always kept, so cells do not jump when items are added.
KeyFuncControl::Grid KeyFuncControl::CurrentGrid() const {
  Grid grid;
  const int usable = rect_.Width() - kBarWidth - kGap;
  // One gap is added because n cells have only n - 1 gaps between them. A control 450 wide has 450
  // - 6 - 5 = 439 usable, so (439 + 5) / 109 gives 4 columns, each (439 - 15) / 4 = 106 wide. The
  // lower limit of 1 matters: columns is a divisor here and in CellIn.
  grid.columns = std::max(1, (usable + kGap) / (kMinCellWidth + kGap));
  grid.cell_width = std::max(1, (usable - (grid.columns - 1) * kGap) / grid.columns);
  // A height of 160 gives 165 / 33 = 5 rows, which fill it exactly: five cells of 28 and four gaps
  // of 5. A row that would fit only in part is not counted.
  grid.visible_rows = std::max(1, (rect_.Height() + kGap) / (kCellHeight + kGap));
  const int count = static_cast<int>(items_.size());
  // Rounds up, so a last row that is partly filled counts: 30 items in 4 columns make 33 / 4 = 8
  // rows. With 5 visible, the first row can go up to 3.
  grid.rows = (count + grid.columns - 1) / grid.columns;
  grid.max_first_row = std::max(0, grid.rows - grid.visible_rows);
  return grid;
}

// The empty rectangle for a bad index or a row scrolled out is what HitTest and RenderCells rely
// on to skip the item. With 4 columns of 106 and first_row_ at 2, item 14 is in row 3 and column
// 2, so its cell starts 222 right of and 33 below the control's corner.
CRect KeyFuncControl::CellIn(const Grid& grid, int index) const {
  if (index < 0 || index >= static_cast<int>(items_.size())) return CRect();
  const int row = index / grid.columns - first_row_;
  if (row < 0 || row >= grid.visible_rows) return CRect();
  const int left = rect_.left + index % grid.columns * (grid.cell_width + kGap);
  const int top = rect_.top + row * (kCellHeight + kGap);
  return CRect(left, top, left + grid.cell_width, top + kCellHeight);
}

CRect KeyFuncControl::BarIn(const Grid& grid) const {
  if (grid.max_first_row == 0) return CRect();
  return CRect(rect_.right - kBarWidth, rect_.top, rect_.right, rect_.bottom);
}

CRect KeyFuncControl::ThumbIn(const Grid& grid) const {
  const CRect bar = BarIn(grid);
  // A grid with nothing to scroll has an empty bar, so this return also keeps max_first_row from
  // being a zero divisor below.
  if (bar.IsRectEmpty()) return bar;
  // A bar of 160 with 5 of 8 rows visible gets a thumb of 100, leaving 60 to travel; at first row
  // 1 of 3 it sits 20 down. The minimum length keeps the thumb large enough to grab when there are
  // many rows.
  const int length = std::max(kMinThumb, bar.Height() * grid.visible_rows / grid.rows);
  const int top = bar.top + (bar.Height() - length) * first_row_ / grid.max_first_row;
  return CRect(bar.left, top, bar.right, top + length);
}

// Centres the thumb on the pointer and takes the row nearest to that place. It sets first_row_
// alone, so the caller must ask for the repaint.
void KeyFuncControl::DragBarIn(const Grid& grid, int y) {
  const CRect bar = BarIn(grid);
  const int length = ThumbIn(grid).Height();
  const int travel = bar.Height() - length;
  if (travel <= 0) return;
  const int offset = std::clamp(static_cast<int>(y - bar.top) - length / 2, 0, travel);
  // Half the travel is added to round to the nearest row. With a thumb of 100, a travel of 60 and
  // 3 as the last first row, a pointer 75 down gives offset 25 and (75 + 30) / 60 = row 1.
  first_row_ = (offset * grid.max_first_row + travel / 2) / travel;
}

int KeyFuncControl::GetColumnCount() {
  return CurrentGrid().columns;
}

int KeyFuncControl::GetVisibleRowCount() {
  return CurrentGrid().visible_rows;
}

int KeyFuncControl::GetFirstRow() {
  return first_row_;
}

void KeyFuncControl::SetFirstRow(int row) {
  const int first = std::clamp(row, 0, CurrentGrid().max_first_row);
  if (first == first_row_) return;
  first_row_ = first;
  UpdateControl(1, 0);
}

CRect KeyFuncControl::GetItemRect(int index) {
  return CellIn(CurrentGrid(), index);
}

CRect KeyFuncControl::GetBarRect() {
  return BarIn(CurrentGrid());
}

void KeyFuncControl::SetControlRect(CRect rect) {
  MPanel::SetControlRect(rect);
  // A larger control may have fewer rows left to scroll. Without this limit the old first row
  // could leave blank rows and push the thumb past the end of the bar.
  first_row_ = std::min(first_row_, CurrentGrid().max_first_row);
  UpdateControl(1, 0);
}

// ---- drawing -------------------------------------------------------------------------------

int KeyFuncControl::LookOf(int index) const {
  const bool hover = index == hovered_;
  // The order sets the priority: checked wins over selected, and selected hides hover. The result
  // indexes both the image strip and kTextColours, so the three must keep the same order.
  if (index == checked_) return hover ? kCheckedHover : kChecked;
  if (index == selected_) return kSelected;
  return hover ? kHover : kNormal;
}

void KeyFuncControl::DrawControl(HDC& hdc, CRect) {
  DrawLookColumns(*this, hdc, 1, 0, [this](LookColumn& column) { RenderCells(column); });
}

void KeyFuncControl::RenderCells(LookColumn& column) {
  Gdiplus::Graphics& g = column.g;
  g.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
  // Cells are laid out in window coordinates; this shift moves them to where the column's box is
  // drawn.
  const int dx = column.box.left - rect_.left;
  const int dy = column.box.top - rect_.top;
  const std::unique_ptr<Gdiplus::Font> font = MakeControlFont(*this, kFontSize);
  const Grid grid = CurrentGrid();
  for (int i = 0; i < static_cast<int>(items_.size()); ++i) {
    CRect cell = CellIn(grid, i);
    if (cell.IsRectEmpty()) continue;
    cell.OffsetRect(dx, dy);
    const int look = LookOf(i);
    DrawStripFrame(g, image_, frame_width_, frame_height_, look, cell, kCellCorner);
    KeyFuncItem& item = items_[i];
    CRect text_box = cell;
    text_box.DeflateRect(kTextPadding, 0);
    const std::wstring shown = FittedText(*font, item.text, text_box.Width());
    // Noted while painting, where the font and the width are at hand; UpdateHover reads it to
    // decide on a tooltip.
    item.cut = shown != item.text;
    DrawFontText(g, *font, GetTextRenderingHint(), shown, ToRectF(text_box), Gdiplus::Color(kTextColours[look]),
                 Gdiplus::StringAlignmentCenter, Gdiplus::StringAlignmentCenter);
  }
  CRect bar = BarIn(grid);
  if (bar.IsRectEmpty()) return;
  CRect thumb = ThumbIn(grid);
  bar.OffsetRect(dx, dy);
  thumb.OffsetRect(dx, dy);
  Gdiplus::SolidBrush track{Gdiplus::Color(kTrack)};
  Gdiplus::SolidBrush knob{Gdiplus::Color(dragging_bar_ || bar_hovered_ ? kThumbHot : kThumb)};
  // Draws a capsule: two half circles as wide as the bar, which the path joins with straight
  // sides.
  const auto round = [&g](Gdiplus::Brush& brush, const CRect& r) {
    const auto w = static_cast<float>(r.Width());
    Gdiplus::GraphicsPath path;
    path.AddArc(static_cast<float>(r.left), static_cast<float>(r.top), w, w, 180, 180);
    path.AddArc(static_cast<float>(r.left), static_cast<float>(r.bottom) - w, w, w, 0, 180);
    path.CloseFigure();
    g.FillPath(&brush, &path);
  };
  round(track, bar);
  round(knob, thumb);
}

// ---- input ---------------------------------------------------------------------------------

int KeyFuncControl::HitTest(CPoint point) const {
  const Grid grid = CurrentGrid();
  for (int i = 0; i < static_cast<int>(items_.size()); ++i) {
    // Cells that are scrolled out are empty and contain no point, and a point in a gap matches no
    // cell either.
    if (CellIn(grid, i).PtInRect(point)) return i;
  }
  return -1;
}

// The result covers the hovered cell and the bar's highlight, the two things that need a repaint.
// The tooltip is handled here as a side effect and does not count as a change.
bool KeyFuncControl::UpdateHover(CPoint point) {
  int hovered = -1;
  bool changed = false;
  bool cut = false;
  std::wstring text;
  CRect cell;
  const Grid grid = CurrentGrid();
  hovered = rect_.PtInRect(point) && !dragging_bar_ ? HitTest(point) : -1;
  const bool on_bar = !dragging_bar_ && BarIn(grid).PtInRect(point);
  changed = hovered != hovered_ || on_bar != bar_hovered_;
  hovered_ = hovered;
  bar_hovered_ = on_bar;
  if (hovered >= 0) {
    cut = items_[hovered].cut;
    text = items_[hovered].text;
    cell = CellIn(grid, hovered);
  }
  // last_tooltip_ is the item whose tooltip is set, or -1. Moving within that cell leaves the
  // tooltip alone, moving to another cut cell replaces it, and moving anywhere else clears it.
  if (hovered != last_tooltip_) {
    if (cut) {
      MControl::SetTooltip(text, cell);
      last_tooltip_ = hovered;
    } else if (last_tooltip_ != -1) {
      ClearTooltip();
      last_tooltip_ = -1;
    }
  }
  return changed;
}

int KeyFuncControl::OnControlMouseMove(unsigned, CPoint point) {
  // Once begun, the drag follows the pointer even off the bar; DragBarIn limits how far the thumb
  // goes.
  if (dragging_bar_) {
    const int before = first_row_;
    DragBarIn(CurrentGrid(), point.y);
    if (first_row_ != before) UpdateControl(1, 0);
    return 1;
  }
  if (!UpdateHover(point)) return 0;
  UpdateControl(1, 0);
  return 1;
}

int KeyFuncControl::OnControlLButtonDown(unsigned, CPoint point) {
  if (!rect_.PtInRect(point)) return 0;
  int pressed = -1;
  const Grid grid = CurrentGrid();
  if (BarIn(grid).PtInRect(point)) {
    // A press anywhere on the track starts a drag and brings the thumb to the pointer at once.
    dragging_bar_ = true;
    DragBarIn(grid, point.y);
  } else {
    // Looked up again: the items may have changed since the last move.
    hovered_ = HitTest(point);
    // A press in a gap between cells clears the selection, and the notice then carries -1 cast to
    // unsigned, 0xFFFFFFFF.
    selected_ = hovered_;
    pressed = hovered_;
  }
  UpdateControl(1, 0);
  // Sent after the state is set, so a handler that calls GetCurItemData gets the new selection.
  if (!dragging_bar_) SendMessageW(NotifyPressed, static_cast<unsigned>(pressed), 0);
  return 1;
}

int KeyFuncControl::OnControlLButtonUp(unsigned, CPoint point) {
  if (!dragging_bar_) return 0;
  // Cleared before UpdateHover, which reports no hover while a drag is on.
  dragging_bar_ = false;
  UpdateHover(point);
  UpdateControl(1, 0);
  return 1;
}

int KeyFuncControl::OnControlScroll(int, unsigned down, CPoint point) {
  if (!rect_.PtInRect(point)) return 0;
  const int first = std::clamp(first_row_ + (down ? 1 : -1), 0, CurrentGrid().max_first_row);
  // At either end the wheel still counts as handled.
  if (first == first_row_) return 1;
  first_row_ = first;
  // The rows have moved under a pointer that stood still, so another cell may now be hovered.
  UpdateHover(point);
  UpdateControl(1, 0);
  return 1;
}

int KeyFuncControl::OnControlKeyDown(unsigned vk, unsigned, unsigned modifiers) {
  if (!enabled_ || modifiers != 0 || !IsFocusControl() || items_.empty()) return 0;
  if (vk == VK_SPACE || vk == VK_RETURN) {
    if (selected_ >= 0) SendMessageW(NotifyPressed, static_cast<unsigned>(selected_), 0);
    return 1;
  }
  const Grid grid = CurrentGrid();
  int step = 0;
  if (vk == VK_LEFT || vk == VK_RIGHT) step = vk == VK_RIGHT ? 1 : -1;
  // Up and Down move by a whole row, which is one column count in the item order. Left and Right
  // move by one item and so run on into the row before or after.
  if (vk == VK_UP || vk == VK_DOWN) step = vk == VK_DOWN ? grid.columns : -grid.columns;
  if (step == 0) return 0;
  // Without a selection any arrow takes the first cell.
  const int next = selected_ < 0 ? 0 : selected_ + step;
  // A step off either end is taken but moves nothing: with 10 items in 4 columns, Down from item 7
  // would give 11.
  if (next < 0 || next >= static_cast<int>(items_.size())) return 1;
  selected_ = next;
  const int row = next / grid.columns;
  if (row < first_row_) SetFirstRow(row);
  // Scrolls just far enough to show the row at the bottom: for row 7 with 5 visible, the first row
  // becomes 3.
  if (row >= first_row_ + grid.visible_rows) SetFirstRow(row - grid.visible_rows + 1);
  // SetFirstRow asks for no repaint when the row was already in view, yet the selection has
  // changed.
  UpdateControl(1, 0);
  NotifyAccessible(EVENT_OBJECT_VALUECHANGE);
  SendMessageW(NotifyPressed, static_cast<unsigned>(selected_), 0);
  return 1;
}

long KeyFuncControl::AccessibleRole() const { return ROLE_SYSTEM_LIST; }

std::wstring KeyFuncControl::AccessibleValue() const {
  return selected_ >= 0 && selected_ < static_cast<int>(items_.size()) ? items_[selected_].text : L"";
}
