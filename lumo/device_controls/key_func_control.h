// KeyFuncControl: the picker of key functions, a grid of cells that fills
// the control's width and scrolls by rows (wheel, or the slim bar at the
// right edge) when the items do not fit. A cell shows its item's text (cut
// with an ellipsis, the whole text as a tooltip) in one of five looks:
// normal, hover, selected, checked, checked and hovered. A press on a cell
// selects it and notifies NotifyPressed with its index; so do the arrow keys
// moving the selection over the grid (scrolling it into view) and Space/Enter
// on the selected cell. A screen reader reads a list whose value is the
// selected item's text.
#pragma once
#include <string>
#include <vector>

#include "lumo/controls/panel.h"

struct LookColumn;

struct KeyFuncItem {
  std::wstring text;
  int value = 0;
  int value2 = 0;
  int value3 = 0;
  bool cut = false;  // the text did not fit its cell at the last paint
};

class LUMO_API KeyFuncControl : public MPanel {
 public:
  // Frames of the cell strip, in this order.
  enum Look : int { kNormal, kHover, kSelected, kChecked, kCheckedHover, kLookCount };
  static constexpr int kCellHeight = 28;
  static constexpr int kMinCellWidth = 104;
  static constexpr int kGap = 5;
  static constexpr int kBarWidth = 6;
  static constexpr int kFontSize = 12;
  static constexpr int kCellCorner = 5;
  static constexpr wchar_t kDefaultImage[] = L"img_keyfunc_cell.png";

  KeyFuncControl(MObject* parent, unsigned id, CRect rect, int visible);
  ~KeyFuncControl() override;
  const wchar_t* GetClassNameW() const override { return L"KeyFuncControl"; }

  // Appends an item; returns its index.
  int AddItem(const wchar_t* text, int value, int value2 = 0, int value3 = 0);
  void ClearItems();
  int GetItemCount();
  // Checks the first item whose numbers are a, b, c; none when a is 0 or
  // no item matches.
  void SetItemCheckByItemData(int a, int b, int c);
  // False when no item is selected; else its numbers and text (`unused`
  // is left as it is).
  bool GetCurItemData(int& unused, int& a, int& b, int& c, std::wstring& text);
  // The text of the first item whose first number is a.
  void SetItemDesc(int a, const wchar_t* text);
  int GetCheckItem();
  int GetSelectItem();
  // Selects the item at `index`; none when it names no item.
  void SetSelectItem(int index);
  int GetHoverItem();

  // ---- layout ------------------------------------------------------------------
  int GetColumnCount();
  int GetVisibleRowCount();
  int GetFirstRow();
  // Scrolls so that `row` is the first one shown (kept in range).
  void SetFirstRow(int row);
  // The cell of an item in window coordinates; empty when scrolled out.
  CRect GetItemRect(int index);
  // The scroll bar's track in window coordinates; empty when all rows fit.
  CRect GetBarRect();

  void InitControl(PaintManager* manager) override;
  void SetControlRect(CRect rect) override;
  void DrawControl(HDC& hdc, CRect clip) override;
  int OnControlMouseMove(unsigned flags, CPoint point) override;
  int OnControlLButtonDown(unsigned flags, CPoint point) override;
  int OnControlLButtonUp(unsigned flags, CPoint point) override;
  int OnControlScroll(int bar, unsigned down, CPoint point) override;
  int OnControlKeyDown(unsigned vk, unsigned repeat, unsigned modifiers) override;
  long AccessibleRole() const override;
  std::wstring AccessibleValue() const override;

 private:
  struct Grid {
    int columns = 1;
    int cell_width = kMinCellWidth;
    int visible_rows = 1;
    int rows = 0;
    int max_first_row = 0;
  };
  // The layout for the current size and item count.
  Grid CurrentGrid() const;
  CRect CellIn(const Grid& grid, int index) const;
  CRect BarIn(const Grid& grid) const;
  CRect ThumbIn(const Grid& grid) const;
  int HitTest(CPoint point) const;
  // The first row for a pointer at y on the bar.
  void DragBarIn(const Grid& grid, int y);
  // Hover from the point; shows or clears the tooltip. True when it changed.
  bool UpdateHover(CPoint point);
  int LookOf(int index) const;
  void RenderCells(LookColumn& column);

  std::vector<KeyFuncItem> items_;
  int hovered_ = -1;
  int selected_ = -1;
  int checked_ = -1;
  int last_tooltip_ = -1;
  int first_row_ = 0;
  bool dragging_bar_ = false;
  bool bar_hovered_ = false;
};
