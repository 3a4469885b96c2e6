/*
 * Lets a derived class lay a system edit control over its own text and hear of focus loss, Enter
 * and edits. ShowAt raises active_; Hide, the destructor and WM_DESTROY lower it, and
 * OnWindowMessage checks it before calling those three hooks. Messages not answered here go on
 * through CallChained.
 */
#include "lumo/controls/native_edit.h"

#include <vector>

#include "lumo/core/paint_manager.h"

NativeEditBox::NativeEditBox() = default;

NativeEditBox::~NativeEditBox() {
  // Destroying the window still sends messages, and the derived part is already gone, so the pure
  // virtual hooks must not be reached.
  active_ = false;
  DestroyWindow();
}

bool NativeEditBox::CreateBox(HWND owner, const CRect& rect, DWORD edit_style, bool popup) {
  const DWORD style = edit_style | (popup ? WS_POPUP : WS_CHILD);
  return Create(owner, L"", style, popup ? WS_EX_TOOLWINDOW : 0, rect) != nullptr;
}

std::wstring NativeEditBox::GetText() const {
  if (!IsValid()) return L"";
  std::vector<wchar_t> text(static_cast<size_t>(::GetWindowTextLengthW(window_)) + 1);
  ::GetWindowTextW(window_, text.data(), static_cast<int>(text.size()));
  return text.data();
}

void NativeEditBox::SetText(const std::wstring& text) {
  if (IsValid()) ::SetWindowTextW(window_, text.c_str());
}

void NativeEditBox::ShowAt(const CRect& rect) {
  if (!IsValid()) return;
  SetWindowPos(HWND_TOP, rect.left, rect.top, rect.Width(), rect.Height(), SWP_SHOWWINDOW | SWP_NOACTIVATE);
  const int end = ::GetWindowTextLengthW(window_);
  ::SendMessageW(window_, EM_SETSEL, end, end);
  active_ = true;
  ::SetFocus(window_);
}

CRect NativeEditBox::Placement(PaintManager& manager, const CRect& units) {
  if (!manager.IsLayered()) return units;
  // Scaling comes first because ClientToScreen works in pixels. Units (10, 20, 110, 44) whose
  // origin lands at screen (300, 200) give (300, 200, 400, 224).
  POINT origin = manager.GetScale().ToPixels(units.TopLeft());
  ::ClientToScreen(manager.GetPaintWnd(), &origin);
  return CRect(origin.x, origin.y, origin.x + units.Width(), origin.y + units.Height());
}

void NativeEditBox::Hide() {
  // Cleared before hiding, so that a focus loss caused by the hiding is not reported.
  active_ = false;
  if (IsValid()) ::ShowWindow(window_, SW_HIDE);
}

LRESULT NativeEditBox::OnWindowMessage(UINT msg, WPARAM wparam, LPARAM lparam) {
  switch (msg) {
    case WM_KILLFOCUS:
      if (active_) OnFocusLost();
      break;
    case WM_KEYDOWN:
      if (wparam == VK_RETURN && active_) OnEnter();
      break;
    case WM_CHAR:
      if (!AcceptsChars()) return 0;
      break;
    case kReflected + WM_COMMAND:
      if (HIWORD(wparam) == EN_CHANGE && active_) OnTextChanged();
      if (HIWORD(wparam) == EN_UPDATE) ::InvalidateRect(window_, nullptr, TRUE);
      return 0;
    case kReflected + WM_CTLCOLOREDIT:
    // A read-only or disabled edit control asks for its colours with this message instead of
    // WM_CTLCOLOREDIT.
    case kReflected + WM_CTLCOLORSTATIC: {
      if (BackColour() == 0xFFFFFFFF) break;
      HDC dc = reinterpret_cast<HDC>(wparam);
      ::SetBkMode(dc, TRANSPARENT);
      ::SetTextColor(dc, TextColour());
      // The system paints with the returned brush after this handler ends, so a member has to keep
      // it alive.
      if (!brush_.Get()) brush_.Reset(::CreateSolidBrush(BackColour()));
      return reinterpret_cast<LRESULT>(brush_.Get());
    }
    case WM_PRINT:
      if (RefusesPrint()) return 0;
      break;
    case WM_DESTROY:
      active_ = false;
      OnBoxDestroyed();
      break;
    default:
      break;
  }
  return CallChained(msg, wparam, lparam);
}
