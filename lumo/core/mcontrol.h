// MControl: the base of every control. A control has an id, a rectangle in
// window client coordinates, state flags, two owned lists of child controls
// (areas drawn behind it, children drawn after it and taking input) and a
// cached rendering of itself. The PaintManager feeds the top of the tree
// with mouse, key and timer events; each control routes them down to its
// children (mcontrol_input.cpp) and asks its parent for repaints.
//
// Sections: construction · geometry and flags · repaint requests ·
// children · focus · tooltip and cursor · accessibility · routing entry
// points · cache · overridable operations · fields
#pragma once
#include <windows.h>

#include <string>
#include <vector>

#include "lumo/core/control_list.h"
#include "lumo/core/geometry.h"
#include "lumo/core/lumo_api.h"
#include "lumo/core/mobject.h"
#include "lumo/core/surface.h"

class PaintManager;

class LUMO_API MControl : public MObject {
 public:
  MControl(MObject* parent, unsigned id, CRect rect, int visible, int enabled, int response);
  // Destroys all areas and children first, then the caches.
  ~MControl() override;
  MControl(const MControl&) = delete;
  MControl& operator=(const MControl&) = delete;

  // "FSControl" unless a control class names itself.
  const wchar_t* GetClassNameW() const override;

  // ---- geometry and flags ----------------------------------------------
  void SetRect(CRect rect);
  void SetRect(int x, int y, int cx, int cy);
  CRect GetRect() const { return rect_; }
  unsigned GetControlID() const { return id_; }
  MObject* GetParantObject() const { return parent_; }
  PaintManager* GetManager() const { return manager_; }
  int IsVisible() const { return visible_; }
  int IsEnabled() const { return enabled_; }
  int IsDragDrop() const { return drag_drop_; }
  int GetRresponse() const { return response_; }
  int IsTabStop() const { return tab_stop_; }
  int GetDblClk() const { return dbl_clk_; }
  int IsFocused() const { return focused_; }
  int GetUpdate() const { return update_; }
  int IsRunTimer() const { return run_timer_; }
  void SetVisible(int visible);
  void SetVisible(int show, int notify);
  void SetEnabled(int enabled);
  void SetParent(MObject* parent) { parent_ = parent; }
  void SetDragDrop(int on) { drag_drop_ = on; }
  void SetRresponse(int on) { response_ = on; }
  void SetTabStop(int on) { tab_stop_ = on; }
  // Switching on wakes the manager's resting periodic timer.
  void SetRunTimer(int on);
  // 1 when every ancestor below the dialog is visible; 0 without a parent.
  int IsParentVisible() const;
  // Whether control is top itself or lies in top's subtree (null-safe).
  static bool IsWithin(const MControl* control, const MControl* top);
  // Stores the manager and calls InitControl(manager).
  void SetManager(PaintManager* manager);

  // ---- repaint requests --------------------------------------------------
  void UpdateControl(int redraw = 1, int even_if_hidden = 0);
  void UpdateControl(CRect rect, int even_if_hidden, int redraw);
  // Repaint without re-rendering; marks the control animating unless keep_static.
  void UpdateAControl(int keep_static = 1, int even_if_hidden = 0);
  // Notifies the parent: OnBaseMessage(id, code, wparam, lparam).
  int SendMessageW(unsigned code, unsigned wparam = 0, long lparam = 0);

  // ---- children ------------------------------------------------------------
  const std::vector<MControl*>& GetControls() const { return children_.items; }
  const std::vector<MControl*>& GetAreas() const { return areas_.items; }
  // Depth-first: each child and its subtree, then each area; null when absent.
  MControl* GetControl(unsigned id);
  // Removes a child (or an area) and destroys it; returns 0.
  int RemoveControl(MControl* control);
  void RemoveAllControl();
  // Registers this control for the window's periodic ticks.
  int AddMTimer();

  // ---- focus ---------------------------------------------------------------
  int IsFocusControl() const;
  int OnFocus(int focus) { return SetControlFocus(focus); }
  // Tab order inside this control: the visible, enabled tab stops among
  // its children and their subtrees (a hidden or disabled child hides its
  // subtree), in reading order: top to bottom, then left to right, then
  // list order. The one after (before) `current`, wrapping around; the
  // first (last) when `current` is not among them; null when there is none.
  MControl* GetNextFocusableControl(const MControl* current) const;
  MControl* GetPrevFocusableControl(const MControl* current) const;
  // The same over the subtrees of a list of controls (a window's top-level
  // controls, which are tab stops themselves too): step 1 next, -1 previous.
  static MControl* StepTabOrder(const std::vector<MControl*>& tops, const MControl* current, int step);

  // ---- tooltip and cursor --------------------------------------------------
  void SetTooltip(const wchar_t* text) { tooltip_ = text ? text : L""; }
  const std::wstring& GetTooltip() const { return tooltip_; }
  // Shows text now through the manager's tooltip; this control owns it.
  void SetTooltip(const std::wstring& text, CRect rect);
  void ClearTooltip();
  // One of "arrow", "wait", "cross", "sizewe", "sizens", "hand", "help";
  // another name leaves the cursor unchanged. Returns 0.
  int SetCursorEx(const wchar_t* name);
  HBITMAP GetDropBitmap() { return GetControlDropBitmap(); }

  // ---- accessibility (mcontrol_accessible.cpp) -------------------------------
  // What a screen reader is told through the window's accessible object.
  // Role 0 keeps the control itself out of the tree (its children stay):
  // containers and pictures that only decorate.
  virtual long AccessibleRole() const;
  // The tooltip unless a control has a title of its own; without either, the
  // name of the label it is labelled by.
  virtual std::wstring AccessibleName() const;
  // The control (a text beside this one) whose name this control takes while
  // it has no tooltip; the label must live as long as this control.
  void SetLabelledBy(const MControl* label) { labelled_by_ = label; }
  // STATE_SYSTEM_* flags from the visible, enabled, tab-stop and focus flags.
  virtual long AccessibleState() const;
  // Empty unless the control shows a value (slider position, level, DPI).
  virtual std::wstring AccessibleValue() const;
  // Raises an accessibility event (EVENT_OBJECT_*) for this control.
  void NotifyAccessible(unsigned long event) const;

  // ---- routing entry points (mcontrol_input.cpp) ---------------------------
  void Draw(HDC& hdc, CRect clip);
  int OnMouseMove(unsigned flags, CPoint point);
  int OnLButtonDown(unsigned flags, CPoint point);
  int OnLButtonUp(unsigned flags, CPoint point);
  int OnLButtonDblClk(unsigned flags, CPoint point);
  int OnRButtonDown(unsigned flags, CPoint point);
  int OnRButtonUp(unsigned flags, CPoint point);
  int OnRButtonDblClk(unsigned flags, CPoint point);
  // The window lost a left press before its release (disabled, capture taken).
  void OnPressLost();
  int OnScroll(int bar, unsigned down, CPoint point);
  // modifiers: OR of 0x10 Shift, 0x11 Ctrl, 0x12 Alt.
  int OnKeyDown(unsigned vk, unsigned repeat, unsigned modifiers);
  int OnTimer();

  // ---- cache ---------------------------------------------------------------
  // Marks the cache valid and (re)creates it at cx × cy when the size changed.
  int UpdateMemDC(HDC& hdc, int cx, int cy);
  // The same for the animation surface (always recreated); sets animate.
  int UpdateAnimateDC(HDC& hdc, int cx, int cy);
  HDC GetMemDC() const { return cache_.DC(); }
  HDC GetAnimateDC() const { return animation_.DC(); }
  Surface& GetCache() { return cache_; }
  Surface& GetAnimateCache() { return animation_; }
  int IsAnimate() const { return animate_; }

  // ---- overridable operations ---------------------------------------------
  virtual void InitControl(PaintManager* manager);
  virtual int PtInRect(CPoint point);
  virtual void DrawControl(HDC& hdc, CRect clip) = 0;
  virtual int DrawSubControls(HDC& hdc, CRect clip);
  virtual int IsDraw(CPoint point);
  virtual void SetUpdate(int update, unsigned long back_colour);
  virtual int SetControlFocus(int focus);
  virtual void InitUI(CRect rect);
  // A container shifts the point into its scrolled content; nonzero when shifted.
  virtual int OnMousePointChange(CPoint& point);
  // 0 for points inside the rect that the control does not want.
  virtual int OnCheckMouseResponse(unsigned flags, CPoint point);
  // Nonzero swallows a raw window message.
  virtual LRESULT OnWindowMessage(UINT msg, WPARAM wparam, LPARAM lparam);
  virtual int OnMessage(unsigned id, unsigned code, unsigned wparam, long lparam);
  virtual void SetControlRect(CRect rect);
  virtual void SetControlVisible(int visible);
  virtual void SetControlWndVisible(int visible);
  virtual void SetControlEnabled(int enabled);
  virtual int OnControlTimer();
  virtual HBITMAP GetControlDropBitmap();
  virtual int OnControlMouseMove(unsigned flags, CPoint point);
  virtual int OnControlSetCursor(unsigned flags, CPoint point);
  virtual int OnControlLButtonDown(unsigned flags, CPoint point);
  virtual int OnControlLButtonUp(unsigned flags, CPoint point);
  virtual void OnControlPressLost();
  virtual int OnControlLButtonDblClk(unsigned flags, CPoint point);
  virtual int OnControlScroll(int bar, unsigned down, CPoint point);
  virtual int OnControlRButtonDown(unsigned flags, CPoint point);
  virtual int OnControlRButtonUp(unsigned flags, CPoint point);
  virtual int OnControlRButtonDblClk(unsigned flags, CPoint point);
  virtual int OnControlKeyDown(unsigned vk, unsigned repeat, unsigned modifiers);
  virtual void OnPositionChange();
  // Invalidates rect (this control's rect when null) in the manager's
  // window, the whole window when it is layered.
  virtual void InvalidateRect(const RECT* rect, int erase);

 protected:
  // The point a child sees: the shifted one, except for the scroll bars
  // (ids 1 and 2), which live in the container's own coordinates.
  static CPoint ChildPoint(const MControl* child, CPoint point, CPoint shifted);
  // Copies the window buffer under the control into column `column` of the
  // cache (the skin may be partly transparent).
  void CopyBackgroundToCache(HDC hdc, int column);
  // Copies column `column` of the cache to the window buffer at the rect.
  void BlitCacheToWindow(HDC hdc, int column);
  // Detaches a child from either list without destroying it.
  bool DetachControl(MControl* control);
  // Checks that a change happens on the window's thread (thread_check.h);
  // nothing to check before the control is attached.
  void CheckThread() const;

  // Fields; derived controls read and set them directly.
  MObject* parent_;
  PaintManager* manager_ = nullptr;
  unsigned id_;
  CRect rect_;
  int visible_;
  int enabled_;
  int drag_drop_ = 0;
  int response_;
  int tab_stop_ = 0;
  int dbl_clk_ = 0;
  int pressed_inside_ = 0;
  int focused_ = 0;
  int update_ = 0;
  int animate_ = 0;
  int run_timer_ = 0;
  ControlList areas_;
  ControlList children_;
  MControl* hover_child_ = nullptr;
  Surface cache_;
  Surface animation_;
  std::wstring tooltip_;
  const MControl* labelled_by_ = nullptr;
  HCURSOR cursor_ = nullptr;

 private:
  enum class Button { kLeft, kRight };
  int RouteButtonDown(Button button, unsigned flags, CPoint point);
  int RouteButtonUp(Button button, unsigned flags, CPoint point);
  int RouteButtonDblClk(Button button, unsigned flags, CPoint point);
  int ControlButtonDown(Button button, unsigned flags, CPoint point);
  int ChildButtonDown(Button button, MControl* child, unsigned flags, CPoint point);
};
