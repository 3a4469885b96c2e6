// MPopupWnd: a short-lived skinned pop-up (for example a combo box's
// drop-down). It cannot be dragged, is a tool window, and closes itself as
// soon as it loses activation. Its controls' notifications can be passed to
// the object that opened it.
#pragma once
#include <windows.h>

#include "lumo/core/mskin_window.h"

class LUMO_API MPopupWnd : public MSkinWindow {
 public:
  MPopupWnd();
  ~MPopupWnd() override;

  const wchar_t* GetClassNameW() const override;
  const wchar_t* GetWindowClassName() const override;

  void SetParent(MObject* parent) { parent_object_ = parent; }
  MObject* GetParent() const { return parent_object_; }
  // The opener's OnMessage(0, code, wparam, lparam); 0 without an opener.
  int SendMessageToParent(unsigned code, unsigned wparam, long lparam);
  // Clips the window to a rounded rectangle with corner ellipse r × r.
  void SetupRegion(int r);
  void CloseWindow() { PostMessageW(WM_CLOSE); }

  int OnInitDialog() override;
  int OnCreate(CREATESTRUCTW* create) override;
  int OnSize(unsigned type, int cx, int cy) override;
  // Losing activation closes the pop-up.
  int OnNcActivate(int active) override;
  int OnWindowPosChanged(WINDOWPOS* pos) override;

 private:
  MObject* parent_object_ = nullptr;
};
