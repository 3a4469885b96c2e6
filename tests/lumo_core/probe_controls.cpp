/*
 * Turns what the framework does to a control or dialog into data a test can read: event strings,
 * counters and a few flags. Input handlers log first and then act as a push button would, while
 * painting renders into the control's cache only when it is invalid and copies from it otherwise.
 * A container relays notifications and repaint requests to its parent, marking the caches
 * concerned invalid on the way up. The dialog adds probes through its paint manager and keeps
 * caption presses and dropped bitmaps for inspection.
 */
#include "probe_controls.h"

#include "lumo/core/notify_codes.h"
#include "lumo/core/paint_manager.h"

namespace {

// Gives the "x,y" form that tests match in event names, such as "up 25,25".
std::string Point(CPoint p) { return std::to_string(p.x) + "," + std::to_string(p.y); }

}  // namespace

// ---- Probe ----------------------------------------------------------------------

Probe::Probe(MObject* parent, unsigned id, CRect rect, int visible, int enabled)
    : MControl(parent, id, rect, visible, enabled, 1) {}

void Probe::Log(const std::string& what, CPoint point) { events.push_back(what + " " + Point(point)); }

bool Probe::Saw(const std::string& prefix) const { return Count(prefix) > 0; }

// Only the start of an event is compared, so "down" counts "down 20,20" but not "scroll-down
// 20,20". An empty prefix matches each recorded event.
int Probe::Count(const std::string& prefix) const {
  int n = 0;
  for (const std::string& e : events) n += e.compare(0, prefix.size(), prefix) == 0 ? 1 : 0;
  return n;
}

// The colour is stored before the request, because the render that follows reads it.
void Probe::SetColour(COLORREF c) {
  colour = c;
  UpdateControl(1);
}

void Probe::InitControl(PaintManager*) { events.push_back("init"); }

// A zero from GetUpdate means the cache is out of date. Only then does renders go up, so draws
// minus renders is the number of paints served from the cache alone.
void Probe::DrawControl(HDC& hdc, CRect) {
  ++draws;
  if (!GetUpdate()) {
    ++renders;
    // The cache is prepared for the control's size before it is filled. The fill uses the
    // control's own coordinates, starting at 0,0, not its place in the dialog.
    UpdateMemDC(hdc, rect_.Width(), rect_.Height());
    GetCache().Fill(CRect(0, 0, rect_.Width(), rect_.Height()), PremultipliedFromColorRef(colour, 255));
  }
  BlitCacheToWindow(hdc, 0);
}

int Probe::SetControlFocus(int focus) {
  MControl::SetControlFocus(focus);
  focused_ = focus;
  events.push_back("focus " + std::to_string(focus));
  return 1;
}

int Probe::OnCheckMouseResponse(unsigned, CPoint) { return refuse_points ? 0 : 1; }

// Returns 1 only when the pointer crosses the border. Moving in gives 1, a further move inside
// gives 0, and moving out gives 1 again, though each move is logged.
int Probe::OnControlMouseMove(unsigned, CPoint point) {
  Log("move", point);
  const int inside = rect_.PtInRect(point) ? 1 : 0;
  if (inside == hover_) return 0;
  hover_ = inside;
  return 1;
}

int Probe::OnControlLButtonDown(unsigned, CPoint point) {
  Log("down", point);
  if (!rect_.PtInRect(point)) return 0;
  // Set before the notification, so a receiver that asks Pressed() already sees the press.
  pressed_ = 1;
  SendMessageW(NotifyPressed);
  return 1;
}

int Probe::OnControlLButtonUp(unsigned, CPoint point) {
  Log("up", point);
  // Worked out before pressed_ is cleared. A release outside still ends the press but sends no
  // click, and a release without a press is no click either.
  const bool click = pressed_ && rect_.PtInRect(point);
  pressed_ = 0;
  if (click) SendMessageW(NotifyClicked);
  return click ? 1 : 0;
}

int Probe::OnControlLButtonDblClk(unsigned, CPoint point) {
  Log("dbl", point);
  SendMessageW(NotifyDoubleClicked);
  return 1;
}

int Probe::OnControlRButtonDown(unsigned, CPoint point) {
  Log("rdown", point);
  return 1;
}

int Probe::OnControlRButtonUp(unsigned, CPoint point) {
  Log("rup", point);
  SendMessageW(NotifyRightClicked);
  return 1;
}

int Probe::OnControlScroll(int, unsigned down, CPoint point) {
  Log(down ? "scroll-down" : "scroll-up", point);
  return handles_scroll;
}

int Probe::OnControlKeyDown(unsigned vk, unsigned, unsigned modifiers) {
  events.push_back("key " + std::to_string(vk) + " " + std::to_string(modifiers));
  return handles_keys;
}

int Probe::OnControlTimer() {
  // The thread is stored before the counter goes up, so a test that has seen a tick also finds the
  // thread it ran on.
  tick_thread = GetCurrentThreadId();
  ++ticks;
  if (changes_on_tick) UpdateControl(1);
  return changes_on_tick;
}

// ---- ProbeContainer ---------------------------------------------------------------

Probe* ProbeContainer::AddChild(unsigned id, CRect rect) {
  auto* child = new Probe(this, id, rect);
  // A child added to a container that already has a manager gets it before it is listed. Without
  // one yet, the child is listed as it is.
  if (GetManager()) child->SetManager(GetManager());
  AddChildControl(child);
  return child;
}

int ProbeContainer::OnBaseMessage(unsigned id, unsigned code, unsigned wparam, long lparam) {
  return GetParantObject() ? GetParantObject()->OnBaseMessage(id, code, wparam, lparam) : 0;
}

// A child's redraw request invalidates its own cache, and the container's cache is invalidated in
// either case. The parent then receives the container as the source, with redraw 0 and the union
// of both rectangles: a child at 10,10,50,50 in a container at 0,0,300,200 reports 0,0,300,200.
// With no parent the result is 0.
int ProbeContainer::OnControlUpdate(CRect rect, int redraw, MControl* control) {
  if (redraw && control) control->SetUpdate(0, 0);
  SetUpdate(0, 0);
  return GetParantObject() ? GetParantObject()->OnControlUpdate(rect_.Union(rect), 0, this) : 0;
}

// ---- ProbeDialog --------------------------------------------------------------------

ProbeDialog::~ProbeDialog() {
  // Done here rather than left to the base class, so messages sent during destruction still reach
  // this class's OnWindowMessage while its members exist.
  DestroyWindow();
  if (dropped) DeleteObject(dropped);
}

bool ProbeDialog::CreateAt(CRect rect, HWND owner) {
  // A pop-up without border or caption has a client area as large as its window, so tests can
  // derive client sizes from rect directly.
  if (!Create(owner, L"Lumo test", WS_POPUP | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, 0, rect)) return false;
  // Shown without activation: Wine then leaves the window to itself instead
  // of handing it to a window manager (there is none under Xvfb).
  ShowWindow(SW_SHOWNOACTIVATE);
  return true;
}

Probe* ProbeDialog::AddProbe(unsigned id, CRect rect, unsigned kind) {
  auto* probe = new Probe(this, id, rect);
  manager_.AddControl(probe, kind);
  return probe;
}

ProbeContainer* ProbeDialog::AddContainer(unsigned id, CRect rect) {
  auto* container = new ProbeContainer(this, id, rect);
  manager_.AddControl(container, 1);
  return container;
}

POINT ProbeDialog::Screen(int x, int y) const {
  POINT p{x, y};
  ClientToScreen(p);
  return p;
}

void ProbeDialog::InitUI(CRect) { ++init_ui_calls; }

LRESULT ProbeDialog::OnWindowMessage(UINT msg, WPARAM wparam, LPARAM lparam) {
  if (msg == WM_NCLBUTTONDOWN && wparam == HTCAPTION) {
    // Recorded instead of entering the system's move loop.
    ++window_drags;
    return 0;
  }
  if (msg == STM_SETIMAGE) {
    // Follows the STM_SETIMAGE convention of returning the previous bitmap, whose handle goes back
    // to the sender. The dialog keeps the newest one and deletes it in its destructor.
    HBITMAP previous = dropped;
    dropped = reinterpret_cast<HBITMAP>(lparam);
    return reinterpret_cast<LRESULT>(previous);
  }
  return RecordingDialog::OnWindowMessage(msg, wparam, lparam);
}
