// MControl: construction, flags, repaint requests, children, focus,
// tooltip, cursor, cache and the default overridable operations. The event
// routing lives in mcontrol_input.cpp.
#include "lumo/core/mcontrol.h"

#include <algorithm>
#include <cwchar>

#include "lumo/core/paint_manager.h"

MControl::MControl(MObject* parent, unsigned id, CRect rect, int visible, int enabled, int response)
    : parent_(parent), id_(id), rect_(rect), visible_(visible), enabled_(enabled), response_(response) {}

MControl::~MControl() {
  // Told first, while the areas, children and caches still exist; a control that was never
  // attached has no manager to tell.
  if (manager_) manager_->ForgetControl(this);
  areas_.DestroyAll();
  children_.DestroyAll();
  cache_.Reset();
  animation_.Reset();
}

const wchar_t* MControl::GetClassNameW() const { return L"FSControl"; }

// ---- geometry and flags ----------------------------------------------------

void MControl::SetRect(CRect rect) {
  CheckThread();
  // The old place must be repainted as well as the new one, so the request covers both: a move
  // from (0,0,10,10) to (20,0,30,10) asks for (0,0,30,10). The new side is read from rect_, since
  // an override of SetControlRect may store something other than what was passed.
  const CRect old = rect_;
  SetControlRect(rect);
  if (visible_ && parent_) parent_->OnControlUpdate(old.Union(rect_), 1, this);
}

void MControl::SetRect(int x, int y, int cx, int cy) { SetRect(CRect(x, y, x + cx, y + cy)); }

void MControl::SetVisible(int visible) { SetVisible(visible, 1); }

void MControl::SetVisible(int show, int notify) {
  CheckThread();
  // Compared as truth values, so going from 1 to 2 is no change and causes no repaint.
  if ((show != 0) == (visible_ != 0)) return;
  SetControlVisible(show);
  // The second 1 is needed when hiding: visible_ is already 0 by now, and without it the request
  // would be dropped and the control would stay on screen.
  if (notify) UpdateControl(1, 1);
}

void MControl::SetEnabled(int enabled) {
  CheckThread();
  if ((enabled != 0) == (enabled_ != 0)) return;
  SetControlEnabled(enabled);
  if (visible_) UpdateControl(1, 0);
}

// Walks up from the parent and never looks at this control's own flag. The first hidden ancestor
// gives 0; reaching the dialog, or a parent that is not a control, gives 1.
int MControl::IsParentVisible() const {
  MObject* object = parent_;
  if (!object) return 0;
  while (object) {
    if (object->IsClass(L"MDialog")) return 1;
    auto* control = dynamic_cast<MControl*>(object);
    if (!control) return 1;  // the face of a pop-up or menu window
    if (!control->IsVisible()) return 0;
    object = control->GetParantObject();
  }
  // Reached when the topmost ancestor control has no parent, so the tree hangs in no window.
  return 0;
}

bool MControl::IsWithin(const MControl* control, const MControl* top) {
  if (!top) return false;
  // The cast gives null at the first parent that is not a control, which ends the climb; a null
  // control never enters the loop.
  for (const MControl* c = control; c; c = dynamic_cast<const MControl*>(c->GetParantObject())) {
    if (c == top) return true;
  }
  return false;
}

void MControl::SetManager(PaintManager* manager) {
  // Stored before InitControl runs, so an override can already use manager_. Nothing here passes
  // the manager on to the children.
  manager_ = manager;
  InitControl(manager);
}

// ---- repaint requests --------------------------------------------------------

void MControl::UpdateControl(int redraw, int even_if_hidden) {
  CheckThread();
  if ((visible_ || even_if_hidden) && parent_) parent_->OnControlUpdate(rect_, redraw, this);
}

void MControl::UpdateControl(CRect rect, int even_if_hidden, int redraw) {
  CheckThread();
  if ((visible_ || even_if_hidden) && parent_) parent_->OnControlUpdate(rect, redraw, this);
}

void MControl::UpdateAControl(int keep_static, int even_if_hidden) {
  animate_ = keep_static ? 0 : 1;
  UpdateControl(0, even_if_hidden);
}

int MControl::SendMessageW(unsigned code, unsigned wparam, long lparam) {
  return parent_ ? parent_->OnBaseMessage(id_, code, wparam, lparam) : 0;
}

// ---- children ------------------------------------------------------------------

MControl* MControl::GetControl(unsigned id) {
  // A child is tested before its own subtree, and the first match wins when ids repeat. This
  // control's own id is not tested.
  for (MControl* child : children_.items) {
    if (child->GetControlID() == id) return child;
    if (MControl* found = child->GetControl(id)) return found;
  }
  for (MControl* area : areas_.items) {
    if (area->GetControlID() == id) return area;
    if (MControl* found = area->GetControl(id)) return found;
  }
  return nullptr;
}

bool MControl::DetachControl(MControl* control) {
  // The areas are searched only when the control is not among the children. The hover pointer is
  // cleared below, because the caller may delete the control next.
  const bool found = children_.Detach(control) || areas_.Detach(control);
  if (found && hover_child_ == control) hover_child_ = nullptr;
  return found;
}

int MControl::RemoveControl(MControl* control) {
  if (!control) return 0;
  // Focus is released while the control is still alive, so the manager does not keep a pointer to
  // a deleted object.
  if (manager_ && manager_->GetFocusControl() == control) manager_->SetFocusControl(nullptr);
  // Only a control found in one of the two lists is owned here; one from elsewhere is left
  // undeleted.
  if (DetachControl(control)) delete control;
  return 0;
}

void MControl::RemoveAllControl() {
  // The hover pointer may refer to a child that is about to be destroyed.
  hover_child_ = nullptr;
  areas_.DestroyAll();
  children_.DestroyAll();
}

void MControl::CheckThread() const {
  if (manager_) manager_->CheckThread(this);
}

int MControl::AddMTimer() { return manager_ ? manager_->AddMTimer(this) : 0; }

void MControl::SetRunTimer(int on) {
  // Without a manager just the flag is kept. Switching off wakes nothing.
  run_timer_ = on;
  if (on && manager_) manager_->WakeMTimer();
}

// ---- focus, tooltip, cursor ----------------------------------------------------

int MControl::IsFocusControl() const { return manager_ && manager_->GetFocusControl() == this; }

namespace {

void CollectTabStops(const std::vector<MControl*>& controls, std::vector<MControl*>* stops) {
  for (MControl* child : controls) {
    // Skipping here also skips the recursion below, so a hidden or disabled container takes its
    // whole subtree out of the tab order.
    if (!child->IsVisible() || !child->IsEnabled()) continue;
    // A control with no place on the window could take the focus unseen.
    if (child->IsTabStop() && !child->GetRect().IsRectEmpty()) stops->push_back(child);
    // Runs for controls that are not stops themselves, so plain containers still contribute their
    // children. Areas are not visited.
    CollectTabStops(child->GetControls(), stops);
  }
}

std::vector<MControl*> TabOrder(const std::vector<MControl*>& tops) {
  std::vector<MControl*> stops;
  CollectTabStops(tops, &stops);
  // Tops are compared exactly: a stop at top 10, left 200 comes before one at top 11, left 0. The
  // stable sort keeps list order for stops with the same top and left.
  std::stable_sort(stops.begin(), stops.end(), [](const MControl* a, const MControl* b) {
    const CRect ra = a->GetRect();
    const CRect rb = b->GetRect();
    return ra.top != rb.top ? ra.top < rb.top : ra.left < rb.left;
  });
  return stops;
}

// The stop `step` places from current (1 next, -1 previous), wrapping.
MControl* StepThrough(const std::vector<MControl*>& stops, const MControl* current, int step) {
  if (stops.empty()) return nullptr;
  const auto count = static_cast<int>(stops.size());
  const auto it = std::find(stops.begin(), stops.end(), current);
  // A null or unlisted current enters the ring at its start when stepping forward and at its end
  // when stepping back.
  if (it == stops.end()) return step > 0 ? stops.front() : stops.back();
  const int at = static_cast<int>(it - stops.begin());
  // Adding count keeps the remainder from going negative: with 3 stops, stepping -1 from index 0
  // gives (0 - 1 + 3) % 3 = 2, the last one.
  return stops[(at + step + count) % count];
}

}  // namespace

MControl* MControl::GetNextFocusableControl(const MControl* current) const {
  return StepThrough(TabOrder(children_.items), current, 1);
}

MControl* MControl::GetPrevFocusableControl(const MControl* current) const {
  return StepThrough(TabOrder(children_.items), current, -1);
}

MControl* MControl::StepTabOrder(const std::vector<MControl*>& tops, const MControl* current, int step) {
  return StepThrough(TabOrder(tops), current, step);
}

void MControl::SetTooltip(const std::wstring& text, CRect rect) {
  // Goes to the manager's tooltip only; the stored tooltip_ stays as it is, and before attachment
  // the call does nothing.
  if (!manager_) return;
  manager_->SetTooltip(text.c_str(), rect);
  manager_->SetTooltipCtrlID(static_cast<int>(id_));
}

void MControl::ClearTooltip() {
  if (manager_) manager_->ClearTooltip();
}

int MControl::SetCursorEx(const wchar_t* name) {
  static const struct {
    const wchar_t* name;
    LPCWSTR cursor;
  } kCursors[] = {{L"arrow", IDC_ARROW}, {L"wait", IDC_WAIT},     {L"cross", IDC_CROSS},
                  {L"sizewe", IDC_SIZEWE}, {L"sizens", IDC_SIZENS}, {L"hand", IDC_HAND},
                  {L"help", IDC_HELP}};
  if (!name) return 0;
  for (const auto& entry : kCursors) {
    // The match is case-sensitive, so "Hand" leaves the cursor as it was.
    if (std::wcscmp(entry.name, name) == 0) {
      // A null module loads a shared system cursor, which must not be destroyed, so cursor_ needs
      // no clean-up.
      cursor_ = LoadCursorW(nullptr, entry.cursor);
      break;
    }
  }
  return 0;
}

// ---- cache ---------------------------------------------------------------------

int MControl::UpdateMemDC(HDC&, int cx, int cy) {
  update_ = 1;
  return cache_.Create(cx, cy) ? 1 : 0;
}

int MControl::UpdateAnimateDC(HDC&, int cx, int cy) {
  // Dropped first so that Create builds a new surface even when the size is the same.
  animation_.Reset();
  animate_ = 1;
  return animation_.Create(cx, cy) ? 1 : 0;
}

void MControl::CopyBackgroundToCache(HDC hdc, int column) {
  // Columns lie side by side, each as wide as the control: at width 40, column 2 starts at x = 80.
  // The cache must therefore be at least (column + 1) * w wide.
  const int w = rect_.Width();
  ::BitBlt(cache_.DC(), column * w, 0, w, rect_.Height(), hdc, rect_.left, rect_.top, SRCCOPY);
}

void MControl::BlitCacheToWindow(HDC hdc, int column) {
  // The copy is opaque and replaces what is in the window buffer, so any background that should
  // show through must already be in the cached column.
  const int w = rect_.Width();
  ::BitBlt(hdc, rect_.left, rect_.top, w, rect_.Height(), cache_.DC(), column * w, 0, SRCCOPY);
}

// ---- overridable defaults --------------------------------------------------------

void MControl::InitControl(PaintManager*) {}

// A hidden control is never hit, and the right and bottom edges lie outside: a rect from 0 to 10
// contains 9 but not 10.
int MControl::PtInRect(CPoint point) { return visible_ && rect_.PtInRect(point) ? 1 : 0; }

int MControl::DrawSubControls(HDC& hdc, CRect clip) {
  // Indexed, with the size read again on each pass, so a list that changes during a Draw leaves no
  // stale iterator. Later children paint over earlier ones.
  for (size_t i = 0; i < children_.items.size(); ++i) {
    MControl* child = children_.items[i];
    if (child->IsVisible()) child->Draw(hdc, clip);
  }
  return 1;
}

int MControl::IsDraw(CPoint) { return 0; }

void MControl::SetUpdate(int update, unsigned long back_colour) {
  update_ = update;
  for (MControl* child : children_.items) {
    // Both rectangles are in window coordinates and compare directly. A child lying wholly outside
    // this control keeps its own flag.
    if (child->GetRect().Intersects(rect_)) child->SetUpdate(update, back_colour);
  }
}

int MControl::SetControlFocus(int focus) {
  if (!focus) {
    // Only the loss of focus is spread to the subtree; gaining it concerns this control alone.
    for (MControl* child : children_.items) child->SetControlFocus(0);
  }
  return 0;
}

void MControl::InitUI(CRect) {}
int MControl::OnMousePointChange(CPoint&) { return 0; }
// Accepts every point by default, whereas the other mouse handlers report 0.
int MControl::OnCheckMouseResponse(unsigned, CPoint) { return 1; }
LRESULT MControl::OnWindowMessage(UINT, WPARAM, LPARAM) { return 0; }
int MControl::OnMessage(unsigned, unsigned, unsigned, long) { return 0; }
// These setters only store the value; SetRect, SetVisible and SetEnabled add the thread check and
// the repaint around them. An override must still store it, or call this one, for the getters to
// stay true.
void MControl::SetControlRect(CRect rect) { rect_ = rect; }
void MControl::SetControlVisible(int visible) { visible_ = visible; }
void MControl::SetControlWndVisible(int) {}
void MControl::SetControlEnabled(int enabled) { enabled_ = enabled; }
int MControl::OnControlTimer() { return 0; }
HBITMAP MControl::GetControlDropBitmap() { return nullptr; }
int MControl::OnControlMouseMove(unsigned, CPoint) { return 0; }

int MControl::OnControlSetCursor(unsigned, CPoint point) {
  // 0 means no cursor was set here, either because none was chosen or because the point is
  // outside.
  if (!cursor_ || !rect_.PtInRect(point)) return 0;
  ::SetCursor(cursor_);
  return 1;
}

int MControl::OnControlLButtonDown(unsigned, CPoint) { return 0; }
int MControl::OnControlLButtonUp(unsigned, CPoint) { return 0; }
void MControl::OnControlPressLost() {}
int MControl::OnControlLButtonDblClk(unsigned, CPoint) { return 0; }
int MControl::OnControlScroll(int, unsigned, CPoint) { return 0; }
int MControl::OnControlRButtonDown(unsigned, CPoint) { return 0; }
int MControl::OnControlRButtonUp(unsigned, CPoint) { return 0; }
int MControl::OnControlRButtonDblClk(unsigned, CPoint) { return 0; }
int MControl::OnControlKeyDown(unsigned, unsigned, unsigned) { return 0; }
void MControl::OnPositionChange() {}

void MControl::InvalidateRect(const RECT* rect, int erase) {
  if (!manager_) return;
  CheckThread();
  // Goes straight to the manager instead of through the parent, and does not consult visible_ as
  // UpdateControl does.
  manager_->InvalidateRect(rect ? CRect(*rect) : rect_, erase);
}
