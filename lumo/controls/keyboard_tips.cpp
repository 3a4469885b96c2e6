/*
 * Stores three lines of text and an anchor, places a fixed-size popup with its bottom centre on
 * that anchor, and paints the lines in two fonts. The order of calls is CreateTips,
 * SetAirBladderMsg, Show: without a window nothing is placed or shown, and without a title nothing
 * is shown either. Setting a message moves and repaints the window but does not make it visible.
 */
#include "lumo/controls/keyboard_tips.h"

#include "lumo/controls/control_canvas.h"
#include "lumo/core/manager.h"
#include "lumo/core/render/render.h"

CKeyboardTips::CKeyboardTips() {
  small_.Reset(CreateGdiFont(Manager::GetFontName(), -14, 0));
  large_.Reset(CreateGdiFont(Manager::GetFontName(), -18, 0));
}

CKeyboardTips::~CKeyboardTips() { DestroyWindow(); }

bool CKeyboardTips::CreateTips(HWND owner) {
  // The extended styles keep the tip off the taskbar and stop a click on it from activating it.
  return Create(owner, L"KeyboardTip Window", WS_POPUP | WS_CLIPSIBLINGS | WS_CLIPCHILDREN,
                WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, CRect(0, 0, kWidth, kHeight)) != nullptr;
}

int CKeyboardTips::SetAirBladderMsg(const wchar_t* title, const wchar_t* line2, const wchar_t* line3,
                                    POINT screen_point) {
  const std::wstring t = title ? title : L"";
  const std::wstring l2 = line2 ? line2 : L"";
  const std::wstring l3 = line3 ? line3 : L"";
  // An identical message, as when the mouse returns to the same button, needs no move or repaint.
  if (t == title_ && l2 == line2_ && l3 == line3_ && screen_point.x == anchor_.x && screen_point.y == anchor_.y) {
    return 1;
  }
  title_ = t;
  line2_ = l2;
  line3_ = l3;
  anchor_ = screen_point;
  mode_ = AirBladderModeAbove;
  // An anchor at (500, 300) puts the window from (405, 200) to (595, 300). Without a title the
  // texts are stored but the window stays where it is.
  if (title_.empty() || !IsValid()) return 1;
  ::SetWindowPos(window_, HWND_TOPMOST, anchor_.x - kWidth / 2, anchor_.y - kHeight, kWidth, kHeight,
                 SWP_NOACTIVATE);
  ::InvalidateRect(window_, nullptr, FALSE);
  return 1;
}

void CKeyboardTips::Show() {
  if (IsValid() && !title_.empty()) ::ShowWindow(window_, SW_SHOWNOACTIVATE);
}

void CKeyboardTips::Hide() {
  if (IsValid()) ::ShowWindow(window_, SW_HIDE);
}

void CKeyboardTips::Paint(HDC dc) {
  CRect r;
  ::GetClientRect(window_, &r);
  ScopedBrush frame(::CreateSolidBrush(0x505050));
  ScopedBrush inner(::CreateSolidBrush(0x141414));
  ::FillRect(dc, &r, frame.Get());
  // The second fill starts one pixel further in, which leaves a one-pixel border of the first
  // colour.
  const RECT inside{1, 1, r.right - 1, r.bottom - 1};
  ::FillRect(dc, &inside, inner.Get());
  const auto line = [&](const std::wstring& text, HFONT font, COLORREF colour, int top, int bottom) {
    // Each line keeps 10 pixels free at both sides; text too long for the rest ends in an
    // ellipsis.
    CRect box(10, top, r.right - 10, bottom);
    MRender::DrawTextW(dc, box, text.c_str(), colour, font, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_WORD_ELLIPSIS);
  };
  line(title_, small_.Get(), 0xE6E6E6, 10, 33);
  line(line2_, small_.Get(), 0xFFFFFF, 39, 59);
  line(line3_, large_.Get(), 0xFFFFFF, 67, 87);
}

LRESULT CKeyboardTips::OnWindowMessage(UINT msg, WPARAM wparam, LPARAM lparam) {
  switch (msg) {
    case WM_PAINT: {
      ScopedPaint paint(window_);
      Paint(paint.Get());
      return 0;
    }
    case WM_KILLFOCUS:
      // The message still goes on to CallChained after the tip is hidden, whereas a paint is
      // finished here.
      if (mode_ != AirBladderModeTip) Hide();
      break;
    default:
      break;
  }
  return CallChained(msg, wparam, lparam);
}
