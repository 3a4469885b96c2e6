/*
 * Puts a native digit box over a stage's value text and turns what happens in it into notices sent
 * through the stage. CreateFor must succeed first: it stores the stage, and until then the focus,
 * Enter and text handlers do nothing. Painting depends on the window's back buffer, which
 * BackdropBrush copies into a brush so that the box seems to have no background of its own. The
 * blink flag is shared between the timer, which flips it, and the paint, which draws the bar.
 */
#include "lumo/device_controls/dpi_edit_wnd.h"

#include <string>

#include "lumo/core/notify_codes.h"
#include "lumo/core/paint_manager.h"
#include "lumo/device_controls/dpi_control.h"

namespace {
constexpr DWORD kBoxStyle = ES_CENTER | ES_AUTOHSCROLL | ES_NUMBER;  // with WS_CHILD: 0x40000081 | ES_NUMBER
constexpr int kBlinkBarHeight = 2;
constexpr COLORREF kFieldColour = RGB(0x15, 0x19, 0x20);
// Posted at creation: a box made before its window first appeared draws
// itself once the window is on screen.
constexpr UINT kDrawWhenShown = WM_APP + 0x53;
}  // namespace

CDPIEditWnd::CDPIEditWnd() = default;

CDPIEditWnd::~CDPIEditWnd() {
  SetActive(false);
  // Destroyed here because messages sent while the window goes still need OnWindowMessage and the
  // members it uses; in a base destructor both would be gone.
  DestroyWindow();
}

bool CDPIEditWnd::CreateFor(DPIControl& stage) {
  PaintManager* manager = stage.GetManager();
  if (IsValid() || !manager || !manager->GetPaintWnd()) return false;
  const CRect box = stage.GetTextRect();
  if (!CreateBox(manager->GetPaintWnd(), box, kBoxStyle, false)) return false;
  // Set only once the box exists, so a message handled during creation finds no stage and gets the
  // plain field colour.
  stage_ = &stage;
  SendMessageW(WM_SETFONT, reinterpret_cast<WPARAM>(stage.GetDefaultFont()), FALSE);
  SendMessageW(EM_LIMITTEXT, kMaxChars, 0);
  // Stored before SetText, so OnTextChanged finds nothing new in this first fill and sends no
  // notice.
  last_text_ = stage.GetTitleEx();
  SetText(last_text_);
  // With everything selected, the first digit typed replaces the old value.
  SendMessageW(EM_SETSEL, 0, -1);
  EnableWindow(stage.IsEnabled());
  ::ShowWindow(GetSafeHwnd(), SW_SHOWNOACTIVATE);
  SetActive(true);
  ::PostMessageW(GetSafeHwnd(), kDrawWhenShown, 0, 0);
  return true;
}

void CDPIEditWnd::OnFocusLost() {
  if (stage_) stage_->SendMessageW(NotifyEditHidden, 0, 0);
}

// Enter ends the typing as a click elsewhere would.
void CDPIEditWnd::OnEnter() {
  if (stage_ && stage_->GetManager()) ::SetFocus(stage_->GetManager()->GetPaintWnd());
}

void CDPIEditWnd::OnTextChanged() {
  if (!stage_) return;
  const std::wstring text = GetText();
  if (text == last_text_) return;
  last_text_ = text;
  // Compares numbers, not text: with 800 stored, "0800" sends nothing. An empty box reads as 0.
  if (_wtoi(text.c_str()) != stage_->value_) stage_->SendMessageW(NotifyEditChanged, 0, 0);
  ::InvalidateRect(GetSafeHwnd(), nullptr, TRUE);
}

HBRUSH CDPIEditWnd::BackdropBrush(HDC dc) {
  // Frees the brush of the previous call, so a returned brush is good only until the next one;
  // backdrop_ owns it.
  backdrop_.Reset();
  if (!stage_ || !stage_->GetManager()) return nullptr;
  const Surface& buffer = stage_->GetManager()->GetBackBuffer();
  if (!buffer.IsValid()) return nullptr;
  // The native editor sits in the window's pixels, not its layout units.
  CRect box;
  GetWindowRect(box);
  ::MapWindowPoints(HWND_DESKTOP, ::GetParent(GetSafeHwnd()), reinterpret_cast<POINT*>(&box), 2);
  // Keeps the corner inside the buffer, as it indexes the pixels below.
  box = box.Intersect(CRect(0, 0, buffer.PixelWidth(), buffer.PixelHeight()));
  if (box.IsRectEmpty()) return nullptr;
  // Nothing painted there yet (a new buffer is all zero).
  if (buffer.Bits()[box.top * buffer.PixelWidth() + box.left] == 0) return nullptr;
  ScopedDC copy(::CreateCompatibleDC(dc));
  ScopedBitmap picture(::CreateCompatibleBitmap(dc, box.Width(), box.Height()));
  {
    ScopedSelectObject select(copy.Get(), picture.Get());
    buffer.SetPixelMapping(true);
    ::BitBlt(copy.Get(), 0, 0, box.Width(), box.Height(), buffer.DC(), box.left, box.top, SRCCOPY);
    buffer.SetPixelMapping(false);
  }
  // A pattern brush keeps its own copy of the bitmap, so picture may be deleted on return.
  backdrop_.Reset(::CreatePatternBrush(picture.Get()));
  return backdrop_.Get();
}

void CDPIEditWnd::DrawBlinkBar() {
  if (!blink_) return;
  CRect client;
  GetClientRect(client);
  ScopedGetDC dc(GetSafeHwnd());
  ScopedBrush bar(::CreateSolidBrush(kTextColour));
  const RECT line{client.left + 4, client.bottom - kBlinkBarHeight, client.right - 4, client.bottom};
  ::FillRect(dc.Get(), &line, bar.Get());
}

LRESULT CDPIEditWnd::OnWindowMessage(UINT msg, WPARAM wparam, LPARAM lparam) {
  switch (msg) {
    case kReflected + WM_CTLCOLOREDIT:
    // A disabled edit box asks with the static message, and CreateFor disables the box along with
    // its stage.
    case kReflected + WM_CTLCOLORSTATIC: {
      HDC dc = reinterpret_cast<HDC>(wparam);
      ::SetBkMode(dc, TRANSPARENT);
      ::SetTextColor(dc, kTextColour);
      HBRUSH brush = BackdropBrush(dc);
      if (!brush) {
        // The skin's field colour, until the window's drawing is there.
        backdrop_.Reset(::CreateSolidBrush(kFieldColour));
        brush = backdrop_.Get();
      }
      return reinterpret_cast<LRESULT>(brush);
    }
    case kDrawWhenShown:
      ::RedrawWindow(GetSafeHwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
      return 0;
    case WM_SETFOCUS:
      SetTimer(kBlinkTimer, ::GetCaretBlinkTime());
      break;
    case WM_KILLFOCUS:
      KillTimer(kBlinkTimer);
      blink_ = false;
      ::InvalidateRect(GetSafeHwnd(), nullptr, TRUE);
      break;
    case WM_TIMER:
      if (wparam != kBlinkTimer) break;
      blink_ = !blink_;
      ::InvalidateRect(GetSafeHwnd(), nullptr, TRUE);
      return 0;
    case WM_PAINT: {
      // The native paint comes first; it would otherwise cover the bar.
      const LRESULT result = NativeEditBox::OnWindowMessage(msg, wparam, lparam);
      DrawBlinkBar();
      return result;
    }
    default:
      break;
  }
  return NativeEditBox::OnWindowMessage(msg, wparam, lparam);
}
