// Controls and a dialog that record what the framework tells them, for the
// framework's tests: a button-like probe, a container that passes
// notifications and repaint requests up like a panel, and a dialog of its
// own window that records the harness's notes and a few raw messages.
#pragma once
#include <windows.h>

#include <atomic>
#include <string>
#include <vector>

#include "lumo/core/mcontrol.h"
#include "tests/lumo_controls/control_harness.h"

// Behaves like a push button: a press inside notifies NotifyPressed, a
// release inside after a press NotifyClicked, a double click (when it
// takes them) NotifyDoubleClicked. Draws a solid colour through its cache.
class Probe : public MControl {
 public:
  Probe(MObject* parent, unsigned id, CRect rect, int visible = 1, int enabled = 1);

  std::vector<std::string> events;
  // Switches for the test.
  int refuse_points = 0;    // OnCheckMouseResponse says no
  int handles_keys = 0;     // OnControlKeyDown returns this
  int handles_scroll = 0;   // OnControlScroll returns this
  int changes_on_tick = 0;  // OnControlTimer asks for a repaint
  COLORREF colour = RGB(200, 0, 0);
  // Counters.
  int renders = 0;  // DrawControl with an invalid cache
  int draws = 0;    // every DrawControl
  std::atomic<int> ticks{0};
  std::atomic<DWORD> tick_thread{0};

  void SetDblClk(int on) { dbl_clk_ = on; }
  void SetColour(COLORREF c);
  int Pressed() const { return pressed_; }
  void Clear() { events.clear(); }
  // Whether an event starting with prefix was recorded.
  bool Saw(const std::string& prefix) const;
  int Count(const std::string& prefix) const;

  void DrawControl(HDC& hdc, CRect clip) override;
  int SetControlFocus(int focus) override;
  int OnCheckMouseResponse(unsigned flags, CPoint point) override;
  int OnControlMouseMove(unsigned flags, CPoint point) override;
  int OnControlLButtonDown(unsigned flags, CPoint point) override;
  int OnControlLButtonUp(unsigned flags, CPoint point) override;
  int OnControlLButtonDblClk(unsigned flags, CPoint point) override;
  int OnControlRButtonDown(unsigned flags, CPoint point) override;
  int OnControlRButtonUp(unsigned flags, CPoint point) override;
  int OnControlScroll(int bar, unsigned down, CPoint point) override;
  int OnControlKeyDown(unsigned vk, unsigned repeat, unsigned modifiers) override;
  int OnControlTimer() override;
  void InitControl(PaintManager* manager) override;

 private:
  void Log(const std::string& what, CPoint point);
  int pressed_ = 0;
  int hover_ = 0;
};

// A probe holding children: notifications and repaint requests go up to
// its own parent, as a panel's do.
class ProbeContainer : public Probe {
 public:
  using Probe::Probe;
  // Adds a child probe (owned) at rect and returns it.
  Probe* AddChild(unsigned id, CRect rect);
  // Lists a control built by the test (owned from now on).
  void AddChildControl(MControl* control) { children_.Append(control); }
  int OnBaseMessage(unsigned id, unsigned code, unsigned wparam, long lparam) override;
  int OnControlUpdate(CRect rect, int redraw, MControl* control) override;
};

class ProbeDialog : public RecordingDialog {
 public:
  std::vector<UINT> seen;     // raw messages observed (selected ones)
  int window_drags = 0;       // non-client presses on the caption
  HBITMAP dropped = nullptr;  // the last bitmap handed over with STM_SETIMAGE
  int init_ui_calls = 0;

  ~ProbeDialog() override;
  // A visible pop-up at rect (screen coordinates).
  bool CreateAt(CRect rect, HWND owner = nullptr);
  // Adds a probe as a top-level control (kind 1) or area (kind 0).
  Probe* AddProbe(unsigned id, CRect rect, unsigned kind = 1);
  ProbeContainer* AddContainer(unsigned id, CRect rect);
  // Screen point of a client point.
  POINT Screen(int x, int y) const;

  void InitUI(CRect client) override;
  LRESULT OnWindowMessage(UINT msg, WPARAM wparam, LPARAM lparam) override;
};
