// MWindow: one native window bound to one object. The window procedure
// binds the object on the first message and hands every message to its
// OnWindowMessage; the wrappers below are null-safe (a missing window gives
// 0, null or -1 and does nothing). ShowModal runs the modal loop.
//
// Sections: creation · overridable · modal loop and placement · wrappers
#pragma once
#include <windows.h>

#include <string>

#include "lumo/core/display_scale.h"
#include "lumo/core/geometry.h"
#include "lumo/core/lumo_api.h"

class LUMO_API MWindow {
 public:
  MWindow();
  virtual ~MWindow();
  MWindow(const MWindow&) = delete;
  MWindow& operator=(const MWindow&) = delete;

  // ---- creation --------------------------------------------------------------
  // Returns the window (the existing one when already created), null when
  // the class cannot be registered or the window not created.
  HWND Create(HWND parent, const wchar_t* title, DWORD style, DWORD ex_style, CRect rect, HMENU menu = nullptr);
  // Title "FSClient", style 0x80B, extended style 0, rect 0,0-800,600.
  HWND Create(HWND parent);
  HWND Create(HWND parent, CRect rect);
  bool RegisterWindowClass();
  bool RegisterSuperClass();

  // ---- overridable -------------------------------------------------------------
  virtual const wchar_t* GetWindowClassName() const;
  // A system class to superclass (its procedure becomes the chained one); null for none.
  virtual const wchar_t* GetSuperClassName() const;
  virtual void ShowWindow(int cmd_show);
  // Default: the chained window procedure.
  virtual LRESULT OnWindowMessage(UINT msg, WPARAM wparam, LPARAM lparam);
  // Nonzero swallows a message of the modal loop.
  virtual int PreTranslateMessage(MSG* msg);
  virtual int OnInitDialog();
  virtual void OnDestroyMessage(HWND window);

  // ---- modal loop and placement ----------------------------------------------------
  // Shows the window, disables its owner and pumps messages until the window
  // is gone. Returns the wparam of the close message that ended it (0 when it
  // was destroyed without one), -1 as unsigned without a window. A quit
  // message ends the loop and is posted again.
  UINT ShowModal(int cmd_show = SW_SHOWNORMAL);
  int DestroyWindow();
  // Centres on relative_to (else parent or owner), kept inside the bounds
  // (the parent's client area, or the nearest monitor's work area).
  void CenterWindow(MWindow* relative_to = nullptr);
  void BringToTop();
  void SetIcon(unsigned res_id);

  // ---- wrappers ----------------------------------------------------------------
  // Client rectangles, client points, a child's placement and a window's
  // size are in layout units of the window's display scale; screen
  // positions and the window rectangle stay in pixels.
  HWND GetSafeHwnd() const { return window_; }
  HWND GetParentHwnd() const { return parent_; }
  bool IsValid() const { return window_ && ::IsWindow(window_); }
  UINT_PTR SetTimer(UINT_PTR id, UINT ms, TIMERPROC proc = nullptr);
  int KillTimer(UINT_PTR id);
  DWORD GetStyle() const;
  DWORD GetExStyle() const;
  int ModifyStyle(DWORD remove, DWORD add, UINT swp_flags = 0);
  int ModifyExStyle(DWORD remove, DWORD add, UINT swp_flags = 0);
  int GetClientRect(CRect& rect) const;
  bool IsChildWindow() const;
  // The window's display scale: its monitor's, as the system or the last
  // WM_DPICHANGED gave it.
  DisplayScale GetScale() const;
  int GetWindowRect(CRect& rect) const;
  int SetWindowTextW(const wchar_t* text);
  int GetWindowTextW(std::wstring& text) const;
  int GetWindowTextLengthW() const;
  int EnableWindow(int enable);
  int IsWindowEnabled() const;
  int IsWindowVisible() const;
  int IsIconic() const;
  int InvalidateRect(CRect rect, int erase);
  HWND SetCapture();
  int ReleaseCapture();
  HWND SetFocus();
  int ClientToScreen(POINT& point) const;
  int ClientToScreen(RECT& rect) const;
  int ScreenToClient(POINT& point) const;
  int ScreenToClient(RECT& rect) const;
  int SetWindowPos(HWND after, int x, int y, int cx, int cy, UINT flags);
  int MoveWindow(int x, int y, int cx, int cy, int repaint = 1);
  int MoveWindow(const RECT& rect, int repaint = 1);
  LRESULT SendMessageW(UINT msg, WPARAM wparam = 0, LPARAM lparam = 0);
  int PostMessageW(UINT msg, WPARAM wparam = 0, LPARAM lparam = 0);

  // The procedure of windows of our own classes, and of superclassed ones.
  static LRESULT CALLBACK WindowProc(HWND window, UINT msg, WPARAM wparam, LPARAM lparam);
  static LRESULT CALLBACK ControlProc(HWND window, UINT msg, WPARAM wparam, LPARAM lparam);

 protected:
  LRESULT CallChained(UINT msg, WPARAM wparam, LPARAM lparam);

  HWND parent_ = nullptr;
  HWND window_ = nullptr;
  // Set by WM_DPICHANGED; 0 while the system's answer holds.
  int changed_dpi_ = 0;
  WNDPROC chained_ = ::DefWindowProcW;

 private:
  static LRESULT Dispatch(MWindow* object, HWND window, UINT msg, WPARAM wparam, LPARAM lparam, bool in_prop);
};
