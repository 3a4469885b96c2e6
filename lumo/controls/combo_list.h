// CComboBoxList: the list inside a combo box's drop-down window (id 88).
// It tracks the row under the mouse, marks the pressed row and reports a
// release on a row to its window as (88, NotifyClicked, row, 19). Up and
// Down move the marked row, Enter chooses it.
#pragma once
#include <vector>

#include "lumo/controls/combo_item.h"
#include "lumo/controls/list_rows.h"
#include "lumo/controls/panel.h"

class LUMO_API CComboBoxList : public MPanel {
 public:
  static constexpr unsigned kListId = 88;
  // lparam of the list's click: tells a chosen row from other clicks.
  static constexpr long kChosen = 19;

  CComboBoxList(MObject* parent, unsigned id, CRect rect, int visible, int enabled);

  int AddItem(const wchar_t* text, long data, const wchar_t* image, Gdiplus::Color colour);
  void DelAllItems();
  int GetItemCount() const;
  int GetListHeight() const { return GetItemCount() * row_height_; }
  int GetHoverItem() const { return hover_; }
  int GetPressedItem() const { return pressed_; }
  // The colour of the rows' text.
  void SetTextColor(Gdiplus::Color colour) override;

  void SetControlRect(CRect rect) override;
  void DrawControl(HDC& hdc, CRect clip) override;
  int OnControlMouseMove(unsigned flags, CPoint point) override;
  int OnControlLButtonDown(unsigned flags, CPoint point) override;
  int OnControlLButtonUp(unsigned flags, CPoint point) override;
  int OnControlScroll(int bar, unsigned down, CPoint point) override;
  int OnControlKeyDown(unsigned vk, unsigned repeat, unsigned modifiers) override;

 private:
  static constexpr int kWheelSteps = 2;
  // The bar follows the rows only once there are more than this many.
  static constexpr int kRowsWithoutBar = 5;

  VisibleRows Rows() const;
  void UpdateBar();
  void Choose(int row);
  // Scrolls so that the row is shown whole.
  void Reveal(int row);

  std::vector<ComboItem> items_;
  int hover_ = -1;
  int pressed_ = -1;
  int row_height_ = 30;
  Gdiplus::Color text_ = Gdiplus::Color(0xFFFFFFFF);
  Gdiplus::Color highlighted_text_ = Gdiplus::Color(0xFFFFFFFF);
  Gdiplus::Color hover_fill_ = Gdiplus::Color(0xFF0FA8FD);
  Gdiplus::Color pressed_fill_ = Gdiplus::Color(0xFF0FA8FD);
  Surface rows_;
};
