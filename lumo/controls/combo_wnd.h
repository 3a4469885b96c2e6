// CComboBoxWnd: a combo box's drop-down, a layered pop-up holding one
// CComboBoxList (id 88). A chosen row goes to the combo box, then the
// window closes; Escape or losing activation closes it without a choice.
// Its destruction is reported to the combo box (code 22).
#pragma once
#include "lumo/core/mpopup_wnd.h"

class CComboBoxList;

class LUMO_API CComboBoxWnd : public MPopupWnd {
 public:
  // Code sent to the combo box when the drop-down window is gone.
  static constexpr unsigned kClosedCode = 22;

  CComboBoxWnd();
  const wchar_t* GetWindowClassName() const override { return L"CComboBoxWnd"; }
  CComboBoxList* GetList() const { return list_; }

  void InitUI(CRect client) override;
  int OnMessage(unsigned id, unsigned code, unsigned wparam, long lparam) override;
  int OnKeyDown(unsigned vk, unsigned repeat, unsigned flags) override;
  int OnDestroy() override;

 private:
  CComboBoxList* list_ = nullptr;
};
