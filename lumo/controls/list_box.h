// MListBox: a scrollable list of text rows with optional icons (from an
// image list) and in-place renaming of a row. Rows are 30 pixels high and
// drawn with the row scheme of the drop-down list.
//
// Sections: items · selection · editing · control overrides
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "lumo/controls/list_rows.h"
#include "lumo/controls/panel.h"

class CEditWindow;
class MImageList;

struct ListItem {
  std::wstring text;
  int image = -1;  // index into the image list; -1 draws none
  long data = 0;
};

class LUMO_API MListBox : public MPanel {
 public:
  MListBox(MObject* parent, unsigned id, CRect rect, int visible);
  ~MListBox() override;

  // ---- items -----------------------------------------------------------------------
  int AddString(const wchar_t* text, int image);
  int AddString(const wchar_t* text, long data, int image);
  // index -1 … count-1 (-1 appends); returns count - 1, or -1 for another index.
  int InsertString(int index, const wchar_t* text, int image, long data);
  int SetItemData(int index, long data);
  long GetItemData(int index) const;
  // No repaint.
  int ModifyItemString(int index, const wchar_t* text);
  int FindString(const wchar_t* text) const;
  int FindItemData(long data) const;
  int GetItemCount() const;
  std::wstring GetItemText(int index) const;
  // The row's rectangle as shown now; empty when it is scrolled away.
  CRect GetItemRect(int index) const;
  int DeleteItem(int index);
  int DeleteAllItems();
  // Swaps two distinct valid rows; no repaint.
  int SwapItem(int a, int b);
  void SetItemHeight(int height);
  void SetImageList(MImageList* images) { images_ = images; }

  // ---- selection -------------------------------------------------------------------
  int SetCurSel(int index);
  int GetCurSel() const { return selection_; }
  // Selects the first row with that data; its index or -1.
  int SetCurData(long data);
  int GetHoverItem() const { return hover_; }

  // ---- editing ---------------------------------------------------------------------
  void EnableEdit(int on) { editing_enabled_ = on; }
  // Opens the editor over the selected row.
  void ShowEdit();
  // Closes the editor when the selection left the edited row, or when forced;
  // a changed text is taken by the row and reported (code 29).
  void HideEdit(int force);
  int GetEditingItem() const { return editing_; }
  CEditWindow* GetEditWindow() const { return editor_.get(); }

  // ---- control overrides -------------------------------------------------------------
  void SetControlRect(CRect rect) override;
  int SetControlFocus(int focus) override;
  // Focused: Up and Down select the previous or next row as a press on it would.
  int OnControlKeyDown(unsigned vk, unsigned repeat, unsigned modifiers) override;
  long AccessibleRole() const override;
  // The selected row's text.
  std::wstring AccessibleValue() const override;
  void DrawControl(HDC& hdc, CRect clip) override;
  int OnControlMouseMove(unsigned flags, CPoint point) override;
  int OnControlLButtonDown(unsigned flags, CPoint point) override;
  int OnControlLButtonDblClk(unsigned flags, CPoint point) override;
  int OnControlRButtonUp(unsigned flags, CPoint point) override;
  int OnControlScroll(int bar, unsigned down, CPoint point) override;
  int OnMessage(unsigned id, unsigned code, unsigned wparam, long lparam) override;

 protected:
  static constexpr int kIconColumn = 30;
  static constexpr int kWheelSteps = 10;

  bool Valid(int index) const { return index >= 0 && index < static_cast<int>(items_.size()); }
  VisibleRows Rows() const;
  void UpdateBar();
  // Where the rename editor sits over the row being edited.
  virtual CRect EditRect() const;
  // One row into its box of the row surface.
  virtual void DrawRow(Gdiplus::Graphics& g, int index, const ListItem& item, const CRect& box);

  std::vector<ListItem> items_;
  int hover_ = -1;
  int selection_ = -1;
  int editing_ = -1;
  int row_height_ = 30;
  Gdiplus::Color hover_fill_;
  Gdiplus::Color selection_fill_;
  MImageList* images_ = nullptr;  // not owned
  COLORREF editor_back_ = 0xF8F8F7;
  int editing_enabled_ = 0;
  std::unique_ptr<CEditWindow> editor_;
  Surface rows_;
};
