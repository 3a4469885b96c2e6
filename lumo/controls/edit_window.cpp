/*
 * Builds a native edit box over a control and from then on forwards the box's events to that
 * owner. The window comes first, since the font, the text limit and the margins are sent to it as
 * messages. If the owner has no paint window the constructor stops early, so the creator has to
 * test IsCreated, as MListBox::ShowEdit does.
 */
#include "lumo/controls/edit_window.h"

#include "lumo/controls/control_canvas.h"
#include "lumo/core/mcontrol_font.h"
#include "lumo/core/notify_codes.h"
#include "lumo/core/paint_manager.h"

CEditWindow::CEditWindow(MControlFont* owner, CRect rect, bool popup) : owner_(owner) {
  PaintManager* manager = owner->GetManager();
  if (!manager || !manager->GetPaintWnd()) return;
  // The band is centred vertically: an owner at top 100, 30 high, with font width 14 gives a band
  // of 16 from 107 to 123.
  if (rect.IsRectEmpty()) {
    const CRect r = owner->GetRect();
    const int band = owner->GetFontWidth() + 2;
    const int top = r.top + (r.Height() - band) / 2;
    rect = CRect(r.left + 6, top, r.right - 6, top + band);
  }
  if (!CreateBox(manager->GetPaintWnd(), rect, ES_AUTOHSCROLL, popup)) return;
  // A native child has no unit mapping: its font is made at the window's pixels.
  const int height = manager->GetScale().ToPixels(owner->GetFontWidth() + 6);
  font_.Reset(CreateGdiFont(owner->GetTextFont(), height, owner->GetFontStyle()));
  SendMessageW(WM_SETFONT, reinterpret_cast<WPARAM>(font_.Get()), FALSE);
  SendMessageW(EM_LIMITTEXT, 120, 0);
  SendMessageW(EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELPARAM(3, 3));
}

CEditWindow::~CEditWindow() {
  SetActive(false);
  DestroyWindow();
}

void CEditWindow::OnFocusLost() { owner_->SetControlFocus(0); }

void CEditWindow::OnEnter() { owner_->SetControlFocus(0); }

void CEditWindow::OnTextChanged() {
  const std::wstring text = GetText();
  if (text == owner_->GetTitle()) return;
  // The title is set before the notification, so a handler that reads it gets the new text.
  owner_->SetTitle(text.c_str());
  owner_->SendMessageW(NotifyEditChanged, 0, 0);
}
