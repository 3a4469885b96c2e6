// PaintManager: one per skinned window. It owns the window's two top-level
// control lists, turns raw window messages into control events, collects
// repaint requests, paints through a 32-bit back buffer (optionally as a
// per-pixel-alpha layered window) and hosts the window-wide services:
// tooltip, caret, message/progress overlay, control and periodic timers,
// drop shadow, bubble, image and font caches, OLE drag and drop.
//
// Implementation files:
//   paint_manager.cpp           lifecycle, control lists, focus, window wrappers
//   paint_manager_input.cpp     message dispatch and input routing (with its table)
//   paint_manager_paint.cpp     repaint requests, painting, background
//   paint_manager_services.cpp  tooltip, caret, overlay, timers, caches, shadow, bubble
//   paint_manager_dragdrop.cpp  drag start, drop, drag images
//
// Sections of this header: lifecycle · controls · focus · repaint and paint
// · background and flags · window · tooltip · caret · overlay · timers ·
// caches · shadow and bubble · drag and drop · dispatch · internals
#pragma once
#include <windows.h>
#include <gdiplus.h>

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "lumo/core/airbladder.h"
#include "lumo/core/caret_state.h"
#include "lumo/core/control_list.h"
#include "lumo/core/control_timers.h"
#include "lumo/core/display_scale.h"
#include "lumo/core/geometry.h"
#include "lumo/core/lumo_api.h"
#include "lumo/core/message_overlay.h"
#include "lumo/core/paint_enums.h"
#include "lumo/core/rk_timer.h"
#include "lumo/core/scoped_handles.h"
#include "lumo/core/surface.h"
#include "lumo/core/tooltip_host.h"
#include "lumo/core/window_background.h"

class CIDropTarget;
class FontCache;
class ImageCache;
class MControl;
class MControlFont;
class MObject;
class MShadow;
class MWindow;
struct ImgResInfo;
struct IDataObject;

class LUMO_API PaintManager : public RKTimer {
 public:
  PaintManager();
  ~PaintManager() override;

  // ---- lifecycle -------------------------------------------------------------
  // Binds the window (nothing when it is not a window): DC, drop target,
  // private fonts, scroll resources 102/101.
  void Init(HWND window, MWindow* owner);
  // Frees everything the window used; only the first call after Init acts.
  void DestroyData();
  void OnDestroyMessage(HWND window);
  bool IsInitialised() const { return initialised_; }
  MWindow* GetMDialog() const { return owner_; }
  HWND GetPaintWnd() const { return window_; }
  HWND GetToolTipWnd() const { return window_; }
  HDC GetPaintDC() const { return paint_dc_; }

  // ---- controls ----------------------------------------------------------------
  // Creation by class name from the window's table; kind 1 lists the control
  // among the controls, kind 0 among the areas, another kind nowhere.
  MControl* CreateControl(unsigned kind, MObject* parent, const wchar_t* class_name, unsigned id, CRect rect,
                          const wchar_t* title, int p1, int p2);
  MControl* CreateControl(MObject* parent, const wchar_t* class_name, unsigned id, CRect rect,
                          const wchar_t* title, int p1, int p2);
  MControl* CreateArea(MObject* parent, const wchar_t* class_name, unsigned id, CRect rect, const wchar_t* title,
                       int p1, int p2);
  // Lists a control built by its constructor (kind 1 controls, 0 areas),
  // attaching it to this manager; the manager owns it from now on.
  void AddControl(MControl* control, unsigned kind = 1);
  const std::vector<MControl*>& GetControls() const { return controls_.items; }
  const std::vector<MControl*>& GetAreas() const { return areas_.items; }
  MControl* GetControl(unsigned id);
  int RemoveControl(MControl* control);
  void ClearControls();
  void ClearAreaControls();
  void ClearAllControls();

  // ---- focus -----------------------------------------------------------------
  void SetFocusControl(MControl* control);
  MControl* GetFocusControl() const { return focus_; }
  MControl* GetHoverControl() const { return hover_; }
  // Tab order over the whole window: the visible, enabled tab stops of every
  // top-level control's subtree in reading order (MControl::StepTabOrder).
  MControl* GetNextFocusableControl();
  MControl* GetPrevFocusableControl();
  // Focus moved by the keyboard: the toolkit marks the focus control until
  // the next mouse press.
  bool ShowsFocusMark() const { return keyboard_cues_; }
  // Raises an accessibility event for a control of this window (nothing for
  // a control a screen reader does not see).
  void NotifyAccessible(unsigned long event, const MControl* control);

  // ---- repaint and paint ---------------------------------------------------------
  // The repaint request of a control; always 0.
  int OnControlUpdate(CRect rect, int redraw, MControl* control);
  void Invalidate();
  void InvalidateRect(CRect rect, int erase);
  // Paints clip (client coordinates) into the back buffer: background,
  // areas, controls, caret, overlay. The buffer follows the client size.
  void PaintBuffer(const CRect& clip);
  // The back buffer as last painted.
  const Surface& GetBackBuffer() const { return buffer_; }
  // Paints the window now when it has an update region; 1 when painted.
  int OnPaint();

  // ---- background and flags --------------------------------------------------------
  void SetBackColor(unsigned long back, unsigned long border);
  void SetBackMode(enumBackMode mode, int corner);
  int LoadBKImage(const std::wstring& file);
  int LoadBKImage(unsigned res_id, const std::wstring& type);
  void SetLayeredWindow(int layered);
  int IsLayered() const { return layered_; }
  void EnableWndDrag(int enable) { wnd_drag_ = enable; }
  int IsWndDrag() const { return wnd_drag_; }
  void SetCaptionRect(CRect rect) { caption_rect_ = rect; }
  CRect GetCaptionRect() const { return caption_rect_; }
  void SetWindowMaxSize(int cx, int cy) { max_size_ = SIZE{cx, cy}; }
  void SetWindowMixSize(int cx, int cy) { min_size_ = SIZE{cx, cy}; }
  void SetScrollResID(unsigned vertical, unsigned horizontal) { scroll_v_ = vertical, scroll_h_ = horizontal; }
  unsigned GetScrollVID() const { return scroll_v_; }
  unsigned GetScrollHID() const { return scroll_h_; }
  unsigned long GetDefaultEnabledColor() const { return default_enabled_colour_; }
  void SetDefaultEnabledColor(unsigned long colour) { default_enabled_colour_ = colour; }
  unsigned long GetBackColor() const { return background_.BackColor(); }

  // ---- window ----------------------------------------------------------------
  // The window's display scale; the client rectangle and size below, and
  // every point controls see, are in its layout units.
  DisplayScale GetScale() const { return scale_; }
  // A mouse message's client point (pixels) in layout units.
  CPoint ToUnits(LPARAM lparam) const { return scale_.ToUnits(CPoint::FromLParam(lparam)); }
  void SetCapture();
  void ReleaseCapture();
  int IsCaptured() const { return captured_; }
  void GetClientRect(CRect& rect) const;
  void GetWindowRect(CRect& rect) const;
  void GetClientSize(int& cx, int& cy) const;
  LRESULT SendMessageW(UINT msg, WPARAM wparam, LPARAM lparam);
  // Delivered synchronously, like SendMessageW.
  LRESULT PostMessageW(UINT msg, WPARAM wparam, LPARAM lparam);

  // ---- tooltip -----------------------------------------------------------------
  // Empty text hides the tooltip; rect is not used for placement.
  int SetTooltip(const wchar_t* text, CRect rect);
  void ClearTooltip();
  int GetTooltipCtrlID() const { return tooltip_owner_; }
  void SetTooltipCtrlID(int id) { tooltip_owner_ = id; }
  const TooltipHost& GetTooltipHost() const { return tooltip_; }

  // ---- caret (the windowless rich edit's) --------------------------------------------
  void ShowCaret(int show) { caret_.Show(show); }
  int CreateCaret(HBITMAP bitmap, int width, int height) { return caret_.Create(bitmap, width, height); }
  void SetCaretPos(MControlFont* edit, int x, int y) { caret_.SetPos(edit, x, y); }
  MControlFont* GetCurrentCaretObject() const { return caret_.Object(); }
  void DrawCaret(HDC hdc, const CRect& clip) { caret_.Draw(hdc, clip); }
  const CaretState& GetCaret() const { return caret_; }

  // ---- overlay -----------------------------------------------------------------
  void SetMessage(const std::wstring& text, CRect rect, MsgLevel level);
  void SetProgress(int percent, const std::wstring& text, CRect rect);
  const MessageOverlay& GetOverlay() const { return overlay_; }

  // ---- timers ------------------------------------------------------------------
  int SetTimer(MControl* control, unsigned id, unsigned ms) { return control_timers_.Set(control, id, ms); }
  int KillTimer(MControl* control, unsigned id) { return control_timers_.Kill(control, id); }
  void KillTimer(MControl* control) { control_timers_.Kill(control); }
  void ClearTimers() { control_timers_.Clear(); }
  UINT_PTR GetControlTimerId(MControl* control, unsigned id) { return control_timers_.WindowTimerId(control, id); }
  // The window's periodic timer that ticks the controls of AddMTimer. While
  // no registered control runs timers its system timer rests, so an idle
  // window is not woken a hundred times a second; its id stays the one
  // SetMTimer gave.
  unsigned SetMTimer(unsigned ms);
  void KillMTimer(unsigned id);
  void KillMTimer();
  unsigned GetMTimerId() const { return mtimer_id_; }
  // A control may have started running timers: a resting periodic timer
  // starts again.
  void WakeMTimer();
  // Registers a control for periodic ticks (no duplicate check); 1.
  int AddMTimer(MControl* control);
  // Removes the first registration of the control; 1 when found.
  int DeleteFSTimer(MControl* control);
  // On the timer thread: relays a tick of the window's periodic timer to
  // the window's thread, where every registered control that runs timers
  // and is visible with all its ancestors gets OnTimer(). Ticks that pile
  // up while the window thread is busy are all delivered (at most 10 at once).
  void OnMTimer(unsigned id) override;
  using RKTimer::OnMTimer;
  // A window timer: the overlay's, the caret's, or a control timer's.
  void OnTimer(UINT_PTR id);

  // ---- caches ------------------------------------------------------------------
  ImgResInfo* AddImgResInfo(const wchar_t* file, int count);
  ImgResInfo* AddImgResInfo(unsigned res_id, const std::wstring& type, int count, int from_application);
  void ClearImgResInfo();
  Gdiplus::FontFamily* AddTempFont(const wchar_t* family, const wchar_t* file);
  Gdiplus::FontFamily* AddTempFont(const wchar_t* family, unsigned res_id);
  int AddGDITempFont(unsigned res_id);
  Gdiplus::FontFamily* FindTempFont(const wchar_t* family);
  void ClearTempFont();

  // ---- shadow and bubble ------------------------------------------------------------
  void CreateShadow(int show, bool reinit);
  int SetSize(int size);
  int SetSharpness(unsigned sharpness);
  int SetDarkness(unsigned darkness);
  int SetPosition(int x, int y);
  int SetShadowColor(unsigned long colour);
  int SetShadowImage(const wchar_t* file, CRect corners);
  int SetShadowImage(unsigned png_res_id, CRect corners);
  void SetShadowShow(int show);
  void DisableShadow(int disable);
  MShadow* GetShadow() const { return shadow_.get(); }
  // The bubble is built on first use by the registered factory; returns
  // the factory registered before.
  static AirBladderFactory SetAirBladderFactory(AirBladderFactory factory);
  int SetAirBladderMsg(const wchar_t* text, POINT screen_point, AIRBLADDER_TYPE type, AIRBLADDER_MODE mode);
  // Hiding with a nonzero owner only works for the owner that showed it last.
  int ShowAirBladder(int show, int owner);

  // ---- drag and drop ---------------------------------------------------------------
  // Registers the window as an OLE drop target for bitmaps, DIBs, file
  // lists and enhanced metafiles.
  bool InitDragDrop();
  // A drop: ends the gesture with a button-up at the cursor, turns the
  // data into a bitmap and hands it to the window (STM_SETIMAGE).
  bool OnDrop(IDataObject* data, POINTL screen_point);
  // The part rect of the control rendered off screen as a 32-bit bitmap
  // (the caller owns it); the colour is not used.
  HBITMAP GetDropBitmap(MControl* control, const CRect& rect, unsigned long colour);

  // ---- dispatch ----------------------------------------------------------------
  // Nonzero when the message was handled (the window then skips its default procedure).
  LRESULT OnWindowMessage(UINT msg, WPARAM wparam, LPARAM lparam);
  // Tab navigation and tooltip relay; 1 swallows the message.
  int PreTranslateMessage(MSG* msg);
  // OR of 0x10 Shift, 0x11 Ctrl, 0x12 Alt for the keys held now.
  static unsigned KeyModifiers();

  // ---- internals -----------------------------------------------------------------
  // The window moved to a monitor of another scale: every cached look is
  // rendered again and the window takes the suggested pixel rectangle.
  void OnDpiChanged(int dpi, const RECT& suggested);
  // A control of this window is being destroyed: forget it and its subtree
  // as hover, focus, caret owner and timer client.
  void ForgetControl(MControl* control);
  // Lumo is a one-thread toolkit: a control of this window changes on the
  // window's thread only. A change from another thread goes to the thread
  // check's handler (thread_check.h).
  void CheckThread(const MControl* control) const;
  // Whether a left press on a control is in progress.
  bool IsLeftPressed() const { return left_pressed_; }

 private:
  // paint_manager_input.cpp
  void OnMouseMove(unsigned flags, CPoint point);
  void OnMouseLeave();
  void OnButtonDown(bool right, unsigned flags, CPoint point);
  void OnButtonUp(bool right, unsigned flags, CPoint point);
  void OnPressLost();
  void OnButtonDblClk(bool right, unsigned flags, CPoint point);
  int OnMouseWheel(unsigned flags, int delta, CPoint screen_point);
  void OnKeyDown(unsigned vk);
  // Tab (1) and Shift+Tab (-1); 1 when the focus moved.
  int MoveFocus(int step);
  // A dialog or drop-down closes on Esc; the main window (no owner) does not.
  bool CloseOnEscape();
  void OnActivate(bool active);
  bool Hovers(MControl* control, unsigned flags, CPoint point);
  // paint_manager_paint.cpp
  // The message that carries periodic ticks to the window thread.
  static UINT TickMessage();
  void RunTicks();
  bool AnyTimedControlRuns() const;
  void Present(HDC target, const CRect& clip);
  void DrawFocusMark(HDC dc, const CRect& clip);
  void InvalidateFocusMark();
  // paint_manager_dragdrop.cpp
  void StartDrag(CPoint point);

  MWindow* owner_ = nullptr;
  bool initialised_ = false;
  HWND window_ = nullptr;
  HDC paint_dc_ = nullptr;
  DWORD window_thread_ = 0;
  DisplayScale scale_;
  CRect caption_rect_;
  SIZE max_size_{0, 0};
  SIZE min_size_{0, 0};
  CPoint drag_point_;
  bool drag_armed_ = false;
  ScopedBitmap drag_bitmap_;
  int layered_ = 0;
  WindowBackground background_;
  std::unique_ptr<MShadow> shadow_;
  MessageOverlay overlay_;
  unsigned mtimer_id_ = 0;
  // The system timer behind it, 0 while it rests or is killed; with the
  // tick count, all the timer thread touches.
  std::atomic<unsigned> ticking_id_{0};
  std::atomic<int> pending_ticks_{0};
  unsigned mtimer_period_ = 0;
  bool tracking_ = false;
  bool left_pressed_ = false;
  int captured_ = 0;
  int wnd_drag_ = 1;
  unsigned scroll_v_ = 0;
  unsigned scroll_h_ = 0;
  unsigned long default_enabled_colour_ = 0x808080;
  MControl* hover_ = nullptr;
  MControl* focus_ = nullptr;
  bool keyboard_cues_ = false;
  // Shared with the accessible objects handed out; cleared when the window goes.
  std::shared_ptr<PaintManager*> accessible_source_;
  int tooltip_owner_ = 0;
  TooltipHost tooltip_;
  std::unique_ptr<IAirBladder> bubble_;
  int bubble_owner_ = 0;
  ControlList areas_;
  ControlList controls_;
  std::vector<MControl*> timed_;
  CaretState caret_;
  std::unique_ptr<ImageCache> images_;
  std::unique_ptr<FontCache> fonts_;
  ControlTimers control_timers_;
  CIDropTarget* drop_target_ = nullptr;
  Surface buffer_;
};
