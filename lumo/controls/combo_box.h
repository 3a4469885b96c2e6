// MComboBox: a closed field showing the current entry that opens a
// drop-down list (CComboBoxWnd) in a pop-up window when clicked. Choosing
// an entry there selects it and notifies (id, NotifyClicked, index, 0).
//
// Sections: entries · selection · drop-down settings · control overrides
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "lumo/controls/combo_item.h"
#include "lumo/core/mcontrol_font.h"

class CComboBoxWnd;

class LUMO_API MComboBox : public MControlFont {
 public:
  enum State { kNormal = 0, kHover = 1, kPressed = 2, kDisabled = 3 };
  // Visible rows of the drop-down before it scrolls, and their height.
  static constexpr int kDropRows = 5;
  static constexpr int kRowHeight = 30;

  MComboBox(MObject* parent, unsigned id, CRect rect, int visible, int enabled);
  ~MComboBox() override;

  // ---- entries ------------------------------------------------------------------------
  int AddItem(const wchar_t* text, long data = 0, const wchar_t* image = L"",
              Gdiplus::Color colour = Gdiplus::Color(0));
  // index -1 … count-1 (-1 appends, others insert before); count - 1, or -1.
  int InsertItem(int index, const wchar_t* text, long data, const wchar_t* image, Gdiplus::Color colour);
  int GetCount() const;
  int SetItemText(int index, const wchar_t* text);
  int SetItemData(int index, long data);
  long GetItemData(int index) const;
  std::wstring GetItemText(int index) const;
  // Leaves the selection index and the title as they are.
  int DeleteItem(int index);
  int DelAllItems();
  int FindData(long data) const;

  // ---- selection -----------------------------------------------------------------------
  // No notification.
  int SetCurSel(int index);
  int GetCurSel() const { return selection_; }
  long GetCurData() const;
  int SelectData(long data);

  // ---- drop-down settings ------------------------------------------------------------------
  int SetBackImage(const wchar_t* file);
  int SetBackImage(unsigned res_id, const std::wstring& type);
  void SetScrollResID(unsigned vertical, unsigned horizontal) { scroll_v_ = vertical, scroll_h_ = horizontal; }
  int SetShowModeMID(int left, int top, int right, int bottom);
  int IsOpen() const { return open_; }
  int GetState() const { return state_; }
  // The open drop-down window, null when closed.
  CComboBoxWnd* GetDropDown() const;

  // ---- control overrides ----------------------------------------------------------------------
  void SetControlRect(CRect rect) override;
  void SetControlEnabled(int enabled) override;
  void DrawControl(HDC& hdc, CRect clip) override;
  int OnControlMouseMove(unsigned flags, CPoint point) override;
  int OnControlLButtonDown(unsigned flags, CPoint point) override;
  int OnControlLButtonUp(unsigned flags, CPoint point) override;
  // Focused: Space, Enter or F4 opens the drop-down; Up and Down choose the
  // previous or next entry as a click on its row would.
  int OnControlKeyDown(unsigned vk, unsigned repeat, unsigned modifiers) override;
  long AccessibleRole() const override;
  // The title is the shown entry, its value: the name comes from the tooltip or the label.
  std::wstring AccessibleName() const override;
  std::wstring AccessibleValue() const override;
  // (9, 2): open; (0, 2, row, 19): a row was chosen; (0, 22): the drop-down is gone.
  int OnMessage(unsigned id, unsigned code, unsigned wparam, long lparam) override;

 private:
  static constexpr unsigned kOpenId = 9;

  bool Valid(int index) const;
  void OpenDropDown();
  void CloseDropDown();
  bool ChangeState(int state);

  std::vector<ComboItem> items_;
  int selection_ = -1;
  std::unique_ptr<CComboBoxWnd> drop_down_;
  int state_ = kNormal;
  int open_ = 0;
  CRect text_rect_;
  std::wstring back_file_;
  unsigned back_id_ = 0;
  std::wstring back_type_ = L"PNG";
  unsigned scroll_v_ = 0;
  unsigned scroll_h_ = 0;
  int show_mode_[4] = {4, 4, 35, 4};
};
