// CRecordList: the events of one macro, one row each with three centred
// columns (key name, "Key Down" / "Key Up", delay in ms), and an editor for
// the delay opened by pressing the delay column. From the keyboard, Up/Down
// select a row as a press on it does and Space/Enter open its delay editor.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "lumo/controls/panel.h"
#include "lumo/core/surface.h"

class DelayEditor;

struct RecordItem {
  std::wstring text;
  int type = 0;  // 2 key down, 3 key up
  int value = 0;
  int delay = 0;  // ms after the event
  CRect rect;     // the row as last shown, window coordinates
};

class LUMO_API CRecordList : public MPanel {
 public:
  static constexpr int kDelayLeft = 300;  // the delay column, from the row's left
  static constexpr int kDelayRight = 420;

  CRecordList(MObject* parent, unsigned id, CRect rect, int visible);
  ~CRecordList() override;

  // Appends and scrolls to the end; the new row's index.
  int AddString(const std::wstring& text, int type, int value, int delay);
  // Sets the delay of the last row (whatever is selected); false when empty.
  bool UpdateDelayTime(int delay);
  int DeleteItem(int index);
  int DeleteAllItems();
  // -1 … count-1; 0 for another index.
  int SetCurSel(int index);
  int GetCurSel() const { return selection_; }
  int GetItemCount() const;
  // Swaps two distinct valid rows; the caller repaints.
  int SwapItem(int a, int b);
  // A copy of the rows.
  std::vector<RecordItem> GetRecordItems() const;
  // Opens the delay editor over the hovered row when it is selected.
  void ShowEdit();
  void SetItemHeight(int height);
  int GetEditingItem() const { return editing_; }
  bool IsEditorShown() const;

  void SetControlRect(CRect rect) override;
  int SetControlFocus(int focus) override;
  void DrawControl(HDC& hdc, CRect clip) override;
  int OnControlMouseMove(unsigned flags, CPoint point) override;
  int OnControlLButtonDown(unsigned flags, CPoint point) override;
  int OnControlRButtonUp(unsigned flags, CPoint point) override;
  int OnControlScroll(int bar, unsigned down, CPoint point) override;
  int OnMessage(unsigned id, unsigned code, unsigned wparam, long lparam) override;
  int OnControlKeyDown(unsigned vk, unsigned repeat, unsigned modifiers) override;
  long AccessibleRole() const override;
  std::wstring AccessibleValue() const override;

 private:
  bool Valid(int index) const { return index >= 0 && index < static_cast<int>(items_.size()); }
  int RowAtPoint(CPoint point) const;
  void UpdateBar();
  // Takes the editor's number into its row (code 29 when it changed).
  void CloseEditor();

  std::vector<RecordItem> items_;
  int hover_ = -1;
  int selection_ = -1;
  int editing_ = -1;
  int row_height_ = 41;
  int delay_editing_ = 1;
  std::unique_ptr<DelayEditor> editor_;
  Surface rows_;
};
