// MWindow: class registration, creation and object binding, the window
// procedures and the null-safe wrappers. The modal loop and placement are
// in mwindow_modal.cpp.
#include "lumo/core/mwindow.h"

#include "lumo/core/display_scale.h"
#include "lumo/core/manager.h"

namespace {

// Key under which ControlProc finds its object; setting, reading and removing must use the same
// string.
const wchar_t kControlProp[] = L"Control";

// A child sits in its parent's layout units; a top-level window keeps its
// screen position and gets its size in pixels.
CRect PixelPlacement(const DisplayScale& scale, HWND parent, bool child, const CRect& units) {
  // The parent's scale applies here and the scale argument is ignored, because a child's position
  // is measured inside its parent.
  if (child) return ScaleForNewWindow(parent).ToPixels(units);
  // At a scale of 1.5, units (100, 50, 900, 650) become pixels (100, 50, 1300, 950): the corner
  // stays put while 800 × 600 grows to 1200 × 900.
  return CRect(units.left, units.top, units.left + scale.ToPixels(units.Width()),
               units.top + scale.ToPixels(units.Height()));
}

}  // namespace

MWindow::MWindow() = default;

MWindow::~MWindow() {
  // A window must not outlive its object: unbind so no message reaches it.
  if (IsValid()) {
    // Both kinds of binding are cleared, whichever procedure the window uses; clearing an absent
    // one does no harm. The native window itself is not destroyed here, and its later messages go
    // to DefWindowProcW.
    SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
    RemovePropW(window_, kControlProp);
    Manager::DeleteWnd(this);
  }
}

// ---- creation ------------------------------------------------------------------

HWND MWindow::Create(HWND parent, const wchar_t* title, DWORD style, DWORD ex_style, CRect rect, HMENU menu) {
  // A second call returns the existing window and ignores its arguments.
  if (IsValid()) return window_;
  parent_ = parent;
  const bool registered = GetSuperClassName() ? RegisterSuperClass() : RegisterWindowClass();
  if (!registered) return nullptr;
  const CRect pixels = PixelPlacement(ScaleForNewWindow(parent), parent, (style & WS_CHILD) != 0, rect);
  // The returned handle isn't needed: the window procedure stores it in window_ on WM_NCCREATE and
  // clears it on WM_NCDESTROY. Passing this as the create parameter is what lets the procedure
  // find the object.
  CreateWindowExW(ex_style, GetWindowClassName(), title, style, pixels.left, pixels.top, pixels.Width(),
                  pixels.Height(), parent, menu, Manager::GetInstance(), this);
  if (!IsValid()) return nullptr;
  Manager::AddWnd(this);
  // Runs after CreateWindowExW has returned, so WM_CREATE and other early messages reach the
  // object before this set-up.
  OnInitDialog();
  return window_;
}

HWND MWindow::Create(HWND parent) { return Create(parent, CRect(0, 0, 800, 600)); }

// The style lacks WS_CHILD, so the rectangle's corner is in screen pixels and only its size is
// scaled.
HWND MWindow::Create(HWND parent, CRect rect) { return Create(parent, L"FSClient", 0x80B, 0, rect); }

bool MWindow::RegisterWindowClass() {
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof(wc);
  // CS_DBLCLKS is required for double-click messages; without it a double click arrives as two
  // plain presses. The two redraw bits repaint the whole client area when its size changes.
  wc.style = CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS;
  wc.lpfnWndProc = &MWindow::WindowProc;
  wc.hInstance = Manager::GetInstance();
  wc.lpszClassName = GetWindowClassName();
  if (RegisterClassExW(&wc)) return true;
  // Later windows of the same class find it registered already, which counts as success.
  return GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

bool MWindow::RegisterSuperClass() {
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof(wc);
  // The null instance finds system classes such as "EDIT"; the second lookup covers classes
  // registered by this module.
  if (!GetClassInfoExW(nullptr, GetSuperClassName(), &wc) &&
      !GetClassInfoExW(Manager::GetInstance(), GetSuperClassName(), &wc)) {
    return false;
  }
  // Stored on each call, even if the class turns out to exist already, since every object needs
  // the original procedure for CallChained. It must be in place before the window gets its first
  // message.
  chained_ = wc.lpfnWndProc;
  wc.lpfnWndProc = &MWindow::ControlProc;
  wc.hInstance = Manager::GetInstance();
  wc.lpszClassName = GetWindowClassName();
  if (RegisterClassExW(&wc)) return true;
  return GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

// ---- overridable defaults -------------------------------------------------------

const wchar_t* MWindow::GetWindowClassName() const { return L"MWindow"; }
const wchar_t* MWindow::GetSuperClassName() const { return nullptr; }

void MWindow::ShowWindow(int cmd_show) {
  if (IsValid()) ::ShowWindow(window_, cmd_show);
}

LRESULT MWindow::OnWindowMessage(UINT msg, WPARAM wparam, LPARAM lparam) { return CallChained(msg, wparam, lparam); }
int MWindow::PreTranslateMessage(MSG*) { return 0; }
int MWindow::OnInitDialog() { return 1; }
void MWindow::OnDestroyMessage(HWND) {}

LRESULT MWindow::CallChained(UINT msg, WPARAM wparam, LPARAM lparam) {
  // Once WM_NCDESTROY has cleared window_, this yields 0 instead of calling a procedure with a
  // dead handle.
  return window_ ? CallWindowProcW(chained_, window_, msg, wparam, lparam) : 0;
}

// ---- window procedures ---------------------------------------------------------

LRESULT MWindow::Dispatch(MWindow* object, HWND window, UINT msg, WPARAM wparam, LPARAM lparam, bool in_prop) {
  // Recorded before the object sees the message, so GetScale already answers with the new DPI
  // while it is handled.
  if (msg == WM_DPICHANGED) object->changed_dpi_ = HIWORD(wparam);
  if (msg != WM_NCDESTROY) return object->OnWindowMessage(msg, wparam, lparam);
  object->OnWindowMessage(msg, wparam, lparam);
  // Uses the handle from the parameter and saves the result now, because object may be gone by the
  // return.
  const LRESULT result = CallWindowProcW(object->chained_, window, msg, wparam, lparam);
  if (in_prop) {
    RemovePropW(window, kControlProp);
  } else {
    SetWindowLongPtrW(window, GWLP_USERDATA, 0);
  }
  // Cleared before OnDestroyMessage, so the wrappers are inert there and a destructor run from it
  // finds no window to unbind.
  object->window_ = nullptr;
  Manager::DeleteWnd(object);
  // Last: the object may delete itself here.
  object->OnDestroyMessage(window);
  return result;
}

LRESULT CALLBACK MWindow::WindowProc(HWND window, UINT msg, WPARAM wparam, LPARAM lparam) {
  MWindow* object = nullptr;
  if (msg == WM_NCCREATE) {
    // The parameter must be an MWindow pointer, as Create passes it. A pointer to another base of
    // a derived class would be misread, because the cast from void* can't adjust it.
    object = static_cast<MWindow*>(reinterpret_cast<CREATESTRUCTW*>(lparam)->lpCreateParams);
    object->window_ = window;
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(object));
  } else {
    object = reinterpret_cast<MWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  }
  // Reached by messages sent before WM_NCCREATE, such as WM_GETMINMAXINFO, and by those arriving
  // after the object has unbound itself.
  if (!object) return DefWindowProcW(window, msg, wparam, lparam);
  return Dispatch(object, window, msg, wparam, lparam, false);
}

LRESULT CALLBACK MWindow::ControlProc(HWND window, UINT msg, WPARAM wparam, LPARAM lparam) {
  MWindow* object = nullptr;
  if (msg == WM_NCCREATE) {
    object = static_cast<MWindow*>(reinterpret_cast<CREATESTRUCTW*>(lparam)->lpCreateParams);
    object->window_ = window;
    // A property is used because GWLP_USERDATA may be in use by the borrowed class or its owner.
    SetPropW(window, kControlProp, object);
  } else {
    object = static_cast<MWindow*>(GetPropW(window, kControlProp));
  }
  if (!object) return DefWindowProcW(window, msg, wparam, lparam);
  return Dispatch(object, window, msg, wparam, lparam, true);
}

// ---- wrappers ------------------------------------------------------------------

UINT_PTR MWindow::SetTimer(UINT_PTR id, UINT ms, TIMERPROC proc) {
  return IsValid() ? ::SetTimer(window_, id, ms, proc) : 0;
}

int MWindow::KillTimer(UINT_PTR id) { return IsValid() ? ::KillTimer(window_, id) : 0; }
DWORD MWindow::GetStyle() const { return IsValid() ? static_cast<DWORD>(GetWindowLongPtrW(window_, GWL_STYLE)) : 0; }

DWORD MWindow::GetExStyle() const {
  return IsValid() ? static_cast<DWORD>(GetWindowLongPtrW(window_, GWL_EXSTYLE)) : 0;
}

int MWindow::ModifyStyle(DWORD remove, DWORD add, UINT swp_flags) {
  if (!IsValid()) return 0;
  const DWORD style = GetStyle();
  // Bits are removed before others are added, so a bit named in both ends up set. Style 6 with
  // remove 2 and add 1 gives 5.
  const DWORD changed = (style & ~remove) | add;
  // 0 here means nothing to change, not failure.
  if (changed == style) return 0;
  SetWindowLongPtrW(window_, GWL_STYLE, changed);
  // Size, position and Z order are held fixed, so the call only applies swp_flags. Frame changes
  // need SWP_FRAMECHANGED to show.
  if (swp_flags) {
    ::SetWindowPos(window_, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | swp_flags);
  }
  return 1;
}

int MWindow::ModifyExStyle(DWORD remove, DWORD add, UINT swp_flags) {
  if (!IsValid()) return 0;
  const DWORD style = GetExStyle();
  const DWORD changed = (style & ~remove) | add;
  if (changed == style) return 0;
  SetWindowLongPtrW(window_, GWL_EXSTYLE, changed);
  if (swp_flags) {
    ::SetWindowPos(window_, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | swp_flags);
  }
  return 1;
}

int MWindow::GetClientRect(CRect& rect) const {
  rect.SetRectEmpty();
  if (!IsValid() || !::GetClientRect(window_, &rect)) return 0;
  // Layout units, whereas GetWindowRect leaves its result in screen pixels.
  rect = GetScale().ToUnits(rect);
  return 1;
}

int MWindow::GetWindowRect(CRect& rect) const {
  rect.SetRectEmpty();
  return IsValid() ? ::GetWindowRect(window_, &rect) : 0;
}

int MWindow::SetWindowTextW(const wchar_t* text) { return IsValid() ? ::SetWindowTextW(window_, text) : 0; }

int MWindow::GetWindowTextW(std::wstring& text) const {
  text.clear();
  if (!IsValid()) return 0;
  const int length = ::GetWindowTextLengthW(window_);
  // One extra place for the terminating null, cut off again below: for "Save" the buffer is 5 long
  // and the final text 4.
  text.resize(length + 1);
  const int copied = ::GetWindowTextW(window_, &text[0], length + 1);
  text.resize(copied);
  return copied;
}

int MWindow::GetWindowTextLengthW() const { return IsValid() ? ::GetWindowTextLengthW(window_) : 0; }
int MWindow::EnableWindow(int enable) { return IsValid() ? ::EnableWindow(window_, enable) : 0; }
int MWindow::IsWindowEnabled() const { return IsValid() ? ::IsWindowEnabled(window_) : 0; }
int MWindow::IsWindowVisible() const { return IsValid() ? ::IsWindowVisible(window_) : 0; }
int MWindow::IsIconic() const { return IsValid() ? ::IsIconic(window_) : 0; }
int MWindow::InvalidateRect(CRect rect, int erase) {
  if (!IsValid()) return 0;
  const CRect pixels = GetScale().ToPixels(rect);
  return ::InvalidateRect(window_, &pixels, erase);
}
HWND MWindow::SetCapture() { return IsValid() ? ::SetCapture(window_) : nullptr; }
// Releases only this window's own capture, so one held by another window survives.
int MWindow::ReleaseCapture() { return IsValid() && GetCapture() == window_ ? ::ReleaseCapture() : 0; }
HWND MWindow::SetFocus() { return IsValid() ? ::SetFocus(window_) : nullptr; }
int MWindow::ClientToScreen(POINT& point) const {
  if (!IsValid()) return 0;
  // Scaling comes before the shift. At 1.5 with the client corner at (100, 200), units (20, 10)
  // become (30, 15) and then screen pixels (130, 215).
  point = GetScale().ToPixels(CPoint(point));
  return ::ClientToScreen(window_, &point);
}

int MWindow::ClientToScreen(RECT& rect) const {
  // A RECT is laid out as two POINTs, left-top and right-bottom. If the first conversion fails,
  // the second is not tried.
  auto* corners = reinterpret_cast<POINT*>(&rect);
  return ClientToScreen(corners[0]) && ClientToScreen(corners[1]);
}

int MWindow::ScreenToClient(POINT& point) const {
  if (!IsValid() || !::ScreenToClient(window_, &point)) return 0;
  // Reverse order of ClientToScreen: shift in pixels first, then scale down to units.
  point = GetScale().ToUnits(CPoint(point));
  return 1;
}

int MWindow::ScreenToClient(RECT& rect) const {
  auto* corners = reinterpret_cast<POINT*>(&rect);
  return ScreenToClient(corners[0]) && ScreenToClient(corners[1]);
}

int MWindow::SetWindowPos(HWND after, int x, int y, int cx, int cy, UINT flags) {
  if (!IsValid()) return 0;
  // Width and height are turned into edges for PixelPlacement, which treats them as a child's or a
  // top-level rectangle by the window's current style.
  const CRect pixels = PixelPlacement(GetScale(), parent_, IsChildWindow(), CRect(x, y, x + cx, y + cy));
  return ::SetWindowPos(window_, after, pixels.left, pixels.top, pixels.Width(), pixels.Height(), flags);
}

int MWindow::MoveWindow(int x, int y, int cx, int cy, int repaint) {
  if (!IsValid()) return 0;
  const CRect pixels = PixelPlacement(GetScale(), parent_, IsChildWindow(), CRect(x, y, x + cx, y + cy));
  return ::MoveWindow(window_, pixels.left, pixels.top, pixels.Width(), pixels.Height(), repaint);
}

DisplayScale MWindow::GetScale() const {
  // Zero means no WM_DPICHANGED has been recorded; after one, its DPI takes precedence over asking
  // the window.
  if (!changed_dpi_) return ScaleOfWindow(window_);
  DisplayScale scale;
  scale.dpi = changed_dpi_;
  return scale;
}

bool MWindow::IsChildWindow() const { return IsValid() && (GetWindowLongPtrW(window_, GWL_STYLE) & WS_CHILD) != 0; }

int MWindow::MoveWindow(const RECT& rect, int repaint) {
  // Right and bottom are exclusive edges: (10, 20, 110, 70) moves to (10, 20) with size 100 × 50.
  return MoveWindow(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, repaint);
}

LRESULT MWindow::SendMessageW(UINT msg, WPARAM wparam, LPARAM lparam) {
  // Without a window the answer is 0, which a caller can't tell from a real reply of 0.
  return IsValid() ? ::SendMessageW(window_, msg, wparam, lparam) : 0;
}

int MWindow::PostMessageW(UINT msg, WPARAM wparam, LPARAM lparam) {
  return IsValid() ? ::PostMessageW(window_, msg, wparam, lparam) : 0;
}
