// MSkinWindow: what a skinned dialog and a pop-up share — a native window
// (MWindow), the MObject face its top-level controls report to, and the
// embedded PaintManager that paints the window and routes its input.
// Every message first reaches the virtual handler that observes it, then
// the manager; the default procedure runs only when the manager did not
// handle it.
//
// Sections: controls and look · MObject face · window overrides · handlers
#pragma once
#include <windows.h>

#include <string>

#include "lumo/core/geometry.h"
#include "lumo/core/lumo_api.h"
#include "lumo/core/mobject.h"
#include "lumo/core/mwindow.h"
#include "lumo/core/paint_manager.h"

// The message that asks a window to close itself with a result (wparam).
constexpr UINT kUserCloseMessage = 0x442;

class LUMO_API MSkinWindow : public MWindow, public MObject {
 public:
  MSkinWindow();
  ~MSkinWindow() override;

  // ---- controls and look -------------------------------------------------------
  // Creation by class name with this window's MObject face as parent.
  MControl* CreateControl(const wchar_t* class_name, unsigned id, CRect rect, const wchar_t* title = L"",
                          int p1 = 1, int p2 = 1);
  MControl* CreateArea(const wchar_t* class_name, unsigned id, CRect rect, const wchar_t* title = L"", int p1 = 1,
                       int p2 = 1);
  MControl* GetControl(unsigned id) { return manager_.GetControl(id); }
  int LoadBKImage(const std::wstring& file) { return manager_.LoadBKImage(file); }
  int LoadBKImage(unsigned res_id, const std::wstring& type) { return manager_.LoadBKImage(res_id, type); }
  void SetBackMode(enumBackMode mode, int corner) { manager_.SetBackMode(mode, corner); }
  void SetScrollResID(unsigned vertical, unsigned horizontal) { manager_.SetScrollResID(vertical, horizontal); }
  void SetLayeredWindow(int layered) { manager_.SetLayeredWindow(layered); }
  // Constant alpha (when not 255) or colour key (when not white) as a layered window.
  void SetupBackTranslucent();
  PaintManager& GetPaintManager() { return manager_; }
  CRect GetClientArea() const { return client_rect_; }

  // ---- MObject face -------------------------------------------------------------
  MObject* GetObjectFace() { return this; }
  int OnBaseMessage(unsigned id, unsigned code, unsigned wparam, long lparam) override;
  int OnControlUpdate(CRect rect, int redraw, MControl* control) override;

  // ---- window overrides -----------------------------------------------------------
  LRESULT OnWindowMessage(UINT msg, WPARAM wparam, LPARAM lparam) override;
  int PreTranslateMessage(MSG* msg) override;
  // Initialises the manager, reads the client rect and builds the controls (InitUI).
  int OnInitDialog() override;
  // The manager's data goes with the window, then PostNcDestroy.
  void OnDestroyMessage(HWND window) override;

  // ---- handlers (observe; the manager still handles the message) ------------------
  virtual void InitUI(CRect client);
  virtual void UISize(CRect client);
  // Every notification of a control of this window.
  virtual int OnMessage(unsigned id, unsigned code, unsigned wparam, long lparam);
  // Posts close with the same wparam and lparam; 1.
  virtual LRESULT OnUserCloseWindow(WPARAM wparam, LPARAM lparam);
  // Strips caption and sizing frame; adds clip-siblings, clip-children and 0x8.
  virtual int OnCreate(CREATESTRUCTW* create);
  virtual int OnSize(unsigned type, int cx, int cy);
  virtual int OnMouseMove(unsigned flags, CPoint point);
  virtual int OnMouseLeave(unsigned flags, long lparam);
  virtual int OnMouseHover(unsigned flags, long lparam);
  virtual int OnMouseWheel(unsigned flags, short delta, CPoint point);
  virtual int OnLButtonDown(unsigned flags, CPoint point);
  virtual int OnLButtonUp(unsigned flags, CPoint point);
  virtual int OnLButtonDblClk(unsigned flags, CPoint point);
  virtual int OnRButtonDown(unsigned flags, CPoint point);
  virtual int OnRButtonUp(unsigned flags, CPoint point);
  virtual int OnRButtonDblClk(unsigned flags, CPoint point);
  virtual int OnKeyDown(unsigned vk, unsigned repeat, unsigned flags);
  virtual int OnNcHitTest(CPoint point);
  virtual int OnGetMinMaxInfo(MINMAXINFO* info);
  virtual int OnNcCalcSize(int calc, NCCALCSIZE_PARAMS* params);
  virtual int OnNcActivate(int active);
  virtual int OnWindowPosChanging(WINDOWPOS* pos);
  virtual int OnWindowPosChanged(WINDOWPOS* pos);
  virtual int OnPaint();
  virtual void OnTimer(UINT_PTR id);
  virtual int OnNcPaint();
  virtual int OnClose();
  virtual int OnDestroy();
  virtual int PostNcDestroy();

 protected:
  // Calls the handler observing msg.
  void Crack(UINT msg, WPARAM wparam, LPARAM lparam);

  PaintManager manager_;
  CRect client_rect_;
  COLORREF colour_key_ = 0xFFFFFF;  // 0xFFFFFF: none
  int alpha_ = 255;                 // 255: none
};
