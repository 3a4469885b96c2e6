// PaintManager: lifecycle, the top-level control lists, focus and Tab
// order, forgetting destroyed controls, and the thin window wrappers.
#include "lumo/core/paint_manager.h"

#include <oleacc.h>

#include <algorithm>

#include "lumo/core/accessible_window.h"
#include "lumo/core/control_registry.h"
#include "lumo/core/drop_target.h"
#include "lumo/core/manager.h"
#include "lumo/core/mcontrol.h"
#include "lumo/core/mcontrol_font.h"
#include "lumo/core/mshadow.h"
#include "lumo/core/render/font_cache.h"
#include "lumo/core/render/image_cache.h"
#include "lumo/core/render/skin_paths.h"
#include "lumo/core/thread_check.h"

// ---- lifecycle -----------------------------------------------------------------

PaintManager::PaintManager()
    : images_(std::make_unique<ImageCache>(SkinFolder(Manager::GetTheme()))), fonts_(std::make_unique<FontCache>()) {}

PaintManager::~PaintManager() {
  // Before the bases go: no tick may reach a half-destroyed manager.
  RKTimer::KillTimer();
  bubble_.reset();
  tooltip_.Destroy();
  // Does nothing when Init never ran or the window's destroy message has already led here.
  DestroyData();
  // Controls listed without Init are destroyed while the members they
  // report to still exist.
  ClearAllControls();
}

// Until this has run with a real window, DestroyData does nothing, CheckThread accepts any thread
// and NotifyAccessible stays silent. The DC taken here is held until DestroyData releases it.
void PaintManager::Init(HWND window, MWindow* owner) {
  if (!window || !IsWindow(window)) return;
  window_ = window;
  owner_ = owner;
  paint_dc_ = GetDC(window);
  window_thread_ = GetWindowThreadProcessId(window, nullptr);
  scale_ = ScaleOfWindow(window);
  overlay_.Attach(window);
  caret_.Attach(window);
  control_timers_.Attach(window);
  InitDragDrop();
  fonts_->LoadDefaultFonts(FontFolder());
  // A shared cell holding the manager's address: whoever keeps a copy can see that the manager has
  // gone, because DestroyData writes null into it.
  accessible_source_ = std::make_shared<PaintManager*>(this);
  initialised_ = true;
  scroll_v_ = 102;
  scroll_h_ = 101;
}

void PaintManager::DestroyData() {
  if (!initialised_) return;
  // The null goes into the shared cell before this reference is dropped; the other holders keep
  // the cell alive and would otherwise read a stale manager address.
  if (accessible_source_) *accessible_source_ = nullptr;
  accessible_source_.reset();
  KillMTimer();
  control_timers_.Clear();
  overlay_.Stop();
  caret_.Stop();
  background_.Free();
  if (drop_target_) {
    // OLE holds its own reference to the target, so the registration is revoked first. Detach then
    // cuts the link to this manager before our reference is released, in case someone else still
    // holds the target.
    RevokeDragDrop(window_);
    drop_target_->Detach();
    drop_target_->Release();
    drop_target_ = nullptr;
  }
  if (paint_dc_) ReleaseDC(window_, paint_dc_);
  paint_dc_ = nullptr;
  // Controls are destroyed before the image cache and temporary fonts are cleared, so their
  // destructors still find both in place.
  ClearAllControls();
  timed_.clear();
  images_->Clear();
  fonts_->ClearTempFont();
  buffer_.Reset();
  // window_ keeps its old value, so the wrappers below ask IsWindow as well as testing for null.
  initialised_ = false;
}

void PaintManager::OnDestroyMessage(HWND window) {
  // The handle is compared so that the destruction of another window does not tear this manager
  // down.
  if (window && window == window_) DestroyData();
}

// ---- controls ------------------------------------------------------------------

MControl* PaintManager::CreateControl(unsigned kind, MObject* parent, const wchar_t* class_name, unsigned id,
                                      CRect rect, const wchar_t* title, int p1, int p2) {
  return ControlRegistry::Create(ControlTable::kWindow, kind, parent, this, class_name, id, rect, title, p1, p2,
                                 areas_, controls_);
}

MControl* PaintManager::CreateControl(MObject* parent, const wchar_t* class_name, unsigned id, CRect rect,
                                      const wchar_t* title, int p1, int p2) {
  return CreateControl(1, parent, class_name, id, rect, title, p1, p2);
}

MControl* PaintManager::CreateArea(MObject* parent, const wchar_t* class_name, unsigned id, CRect rect,
                                   const wchar_t* title, int p1, int p2) {
  return CreateControl(0, parent, class_name, id, rect, title, p1, p2);
}

// Kind 0 goes to the areas and any other value to the controls, unlike CreateControl, where an
// unknown kind is not listed. The manager is set before the control enters a list.
void PaintManager::AddControl(MControl* control, unsigned kind) {
  if (!control) return;
  control->SetManager(this);
  (kind == 0 ? areas_ : controls_).Append(control);
}

// Looks through the controls before the areas, and asks a top-level control for a nested match
// before moving to the next one. With duplicate ids the first match in that order wins.
MControl* PaintManager::GetControl(unsigned id) {
  for (ControlList* list : {&controls_, &areas_}) {
    for (MControl* c : list->items) {
      if (c->GetControlID() == id) return c;
      if (MControl* found = c->GetControl(id)) return found;
    }
  }
  return nullptr;
}

// Works on top-level controls alone: a nested control is in neither list, so the call returns 0
// and does not delete it. After a return of 1 the pointer is dangling.
int PaintManager::RemoveControl(MControl* control) {
  if (!control) return 0;
  if (!controls_.Detach(control) && !areas_.Detach(control)) return 0;
  delete control;
  return 1;
}

void PaintManager::ClearControls() { controls_.DestroyAll(); }
void PaintManager::ClearAreaControls() { areas_.DestroyAll(); }

void PaintManager::ClearAllControls() {
  areas_.DestroyAll();
  controls_.DestroyAll();
}

// The pointers are simply dropped, with no SetControlFocus(0) call, since the control is already
// being destroyed.
void PaintManager::ForgetControl(MControl* control) {
  if (MControl::IsWithin(hover_, control)) hover_ = nullptr;
  if (MControl::IsWithin(focus_, control)) focus_ = nullptr;
  if (MControl::IsWithin(caret_.Object(), control)) caret_.Forget();
  control_timers_.KillIf([control](MControl* c) { return MControl::IsWithin(c, control); });
  const auto within = [control](MControl* c) { return MControl::IsWithin(c, control); };
  // Removes repeated registrations too, which AddMTimer allows; DeleteFSTimer takes out just the
  // first.
  timed_.erase(std::remove_if(timed_.begin(), timed_.end(), within), timed_.end());
}

void PaintManager::CheckThread(const MControl* control) const {
  if (window_thread_ && GetCurrentThreadId() != window_thread_) ReportThreadViolation(control);
}

// ---- focus -----------------------------------------------------------------------

void PaintManager::SetFocusControl(MControl* control) {
  if (control == focus_) return;
  MControl* old = focus_;
  // Called on both sides of the change, so that the mark is repainted where it was and where it
  // goes.
  InvalidateFocusMark();
  // Stored first, so a control reacting to the change sees the new focus.
  focus_ = control;
  if (old) old->SetControlFocus(0);
  if (control) control->SetControlFocus(1);
  InvalidateFocusMark();
  if (control) NotifyAccessible(EVENT_OBJECT_FOCUS, control);
}

// Steps through controls_ alone, so areas take no part in the Tab order.
MControl* PaintManager::GetNextFocusableControl() { return MControl::StepTabOrder(controls_.items, focus_, 1); }

MControl* PaintManager::GetPrevFocusableControl() { return MControl::StepTabOrder(controls_.items, focus_, -1); }

void PaintManager::NotifyAccessible(unsigned long event, const MControl* control) {
  if (!window_ || !accessible_source_) return;
  const long id = AccessibleChildId(controls_.items, control);
  // Child id 0 would mean the window itself (CHILDID_SELF), so a control without a positive id
  // raises no event.
  if (id > 0) NotifyWinEvent(event, window_, OBJID_CLIENT, id);
}

// ---- background and flags -------------------------------------------------------------

void PaintManager::SetBackColor(unsigned long back, unsigned long border) { background_.SetColors(back, border); }
void PaintManager::SetBackMode(enumBackMode mode, int corner) { background_.SetMode(mode, corner); }

int PaintManager::LoadBKImage(const std::wstring& file) {
  // The old image goes first, so a failed load leaves the window without a background image. The
  // name is appended to the image cache's folder as it stands.
  background_.Free();
  return background_.Load(images_->Folder() + file) ? 1 : 0;
}

int PaintManager::LoadBKImage(unsigned res_id, const std::wstring& type) {
  background_.Free();
  return background_.Load(res_id, type, Manager::GetInstance()) ? 1 : 0;
}

void PaintManager::SetLayeredWindow(int layered) { layered_ = layered; }

// ---- window ------------------------------------------------------------------------

void PaintManager::SetCapture() {
  if (window_ && IsWindow(window_)) ::SetCapture(window_);
}

void PaintManager::ReleaseCapture() {
  // The test keeps this from taking the capture away from another window that has it.
  if (window_ && GetCapture() == window_) ::ReleaseCapture();
}

void PaintManager::GetClientRect(CRect& rect) const {
  rect.SetRectEmpty();
  if (window_ && IsWindow(window_)) ::GetClientRect(window_, &rect);
  // Pixels become layout units here: at 150% a client area 1200 pixels wide reads as 800. Without
  // a window the rectangle is empty.
  rect = scale_.ToUnits(rect);
}

void PaintManager::GetWindowRect(CRect& rect) const {
  rect.SetRectEmpty();
  if (window_ && IsWindow(window_)) ::GetWindowRect(window_, &rect);
}

void PaintManager::GetClientSize(int& cx, int& cy) const {
  CRect client;
  GetClientRect(client);
  cx = client.Width();
  cy = client.Height();
}

LRESULT PaintManager::SendMessageW(UINT msg, WPARAM wparam, LPARAM lparam) {
  return window_ && IsWindow(window_) ? ::SendMessageW(window_, msg, wparam, lparam) : 0;
}

LRESULT PaintManager::PostMessageW(UINT msg, WPARAM wparam, LPARAM lparam) {
  // The handler runs before this returns, so a caller must be ready for its effects, including
  // changes to controls, at once.
  return SendMessageW(msg, wparam, lparam);
}
