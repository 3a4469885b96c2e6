// The button map controls of the button page: MouseKeyCtrl lists the
// mouse's buttons with their assignments, MouseCtrl draws a callout per
// button over the mouse picture. Both keep one selected and one hovered
// item, notify a press (NotifyPressed) and a release after a selection
// (NotifyClicked) with the hovered index. The list takes the focus: Up and
// Down select the previous or next button as a press and release on it would.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "lumo/controls/panel.h"
#include "lumo/core/scoped_handles.h"

struct ButtonMapItem {
  std::wstring name;  // MouseKeyCtrl: left column
  std::wstring text;  // the assignment: right column or callout label
  int key_value = 0;
  int direction = 0;  // MouseCtrl: 1 label right of the end point, else left of the start
  CPoint start;
  CPoint end;
  CRect rect;  // row or label box, relative to the control; set at each paint
};

class LUMO_API ButtonMapCtrl : public MPanel {
 public:
  ButtonMapCtrl(MObject* parent, unsigned id, CRect rect, int visible);
  ~ButtonMapCtrl() override;

  int DeleteAllItems();
  void SetSelectItem(int index);
  int GetSelectItem();
  int GetItemCount();
  // 0 for an index out of range.
  int GetItemKeyValue(int index);
  void SetScaleValue(float scale);

  void SetControlRect(CRect rect) override;
  int OnControlMouseMove(unsigned flags, CPoint point) override;
  int OnControlLButtonDown(unsigned flags, CPoint point) override;
  int OnControlLButtonUp(unsigned flags, CPoint point) override;
  int OnControlKeyDown(unsigned vk, unsigned repeat, unsigned modifiers) override;
  // Read as a list named and valued by its selected button and its function.
  long AccessibleRole() const override;
  std::wstring AccessibleName() const override;
  std::wstring AccessibleValue() const override;

 protected:
  // Appends and repaints; gives the new index.
  int Append(std::unique_ptr<ButtonMapItem> item);
  // The item at `index`, null out of range.
  ButtonMapItem* ItemAt(int index) const;
  // A text field of the item at `index`; empty out of range.
  std::wstring ReadText(int index, std::wstring ButtonMapItem::*field);
  // Sets the field and repaints when it differs.
  void WriteText(int index, std::wstring ButtonMapItem::*field, const wchar_t* text);
  bool Highlighted(int index) const { return index == selected_ || index == hovered_; }

  std::vector<std::unique_ptr<ButtonMapItem>> items_;
  int hovered_ = -1;
  int selected_ = -1;
  float scale_ = 1.0f;

 private:
  // The first item whose rect holds the window point.
  int HitTest(CPoint point) const;
};

class LUMO_API MouseKeyCtrl : public ButtonMapCtrl {
 public:
  static constexpr int kRowHeight = 27;
  static constexpr int kRowGap = 5;

  MouseKeyCtrl(MObject* parent, unsigned id, CRect rect, int visible);
  const wchar_t* GetClassNameW() const override { return L"MouseKeyCtrl"; }

  int AddItem(const wchar_t* name, const wchar_t* description, int key_value);
  // The first item with this key value (not an index) gets the description;
  // repaints in any case. Always 1.
  int SetItemKeyDesc(int key_value, const wchar_t* description);
  // Empty out of range.
  std::wstring GetItemKeyName(int index) { return ReadText(index, &ButtonMapItem::name); }
  std::wstring GetItemKeyDesc(int index) { return ReadText(index, &ButtonMapItem::text); }
  // The button's name.
  void SetItemText(int index, const wchar_t* name) { WriteText(index, &ButtonMapItem::name, name); }

  void DrawControl(HDC& hdc, CRect clip) override;
};

class LUMO_API MouseCtrl : public ButtonMapCtrl {
 public:
  // Half the label box's height and its width, before scaling.
  static constexpr int kLabelHalfHeight = 13;
  static constexpr int kLabelWidth = 66;

  MouseCtrl(MObject* parent, unsigned id, CRect rect, int visible);
  const wchar_t* GetClassNameW() const override { return L"MouseCtrl"; }

  int AddItem(const wchar_t* text, int key_value, int direction, CPoint start, CPoint end);
  // The label; empty out of range.
  std::wstring GetItemText(int index) { return ReadText(index, &ButtonMapItem::text); }
  void SetItemText(int index, const wchar_t* text) { WriteText(index, &ButtonMapItem::text, text); }

  void DrawControl(HDC& hdc, CRect clip) override;
};
