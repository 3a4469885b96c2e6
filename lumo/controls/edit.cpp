/*
 * Lets a skinned field be edited by laying a native edit box over its text and passing the text
 * between the two. A press on the text or a gain of focus runs ShowEdit, which creates the box
 * when there is no valid one and loads it from title_. Typing comes back through
 * CEditWnd::OnTextChanged, and HideEdit takes over the final text. state_ picks the cached look
 * that DrawControl copies, while the icon is drawn on top at each paint. Changes of text or icon
 * image call UpdateControl(1, 0), changes of state alone UpdateControl(0, 0).
 */
#include "lumo/controls/edit.h"

#include <oleacc.h>

#include "lumo/controls/control_canvas.h"
#include "lumo/controls/picture_image.h"
#include "lumo/core/control_registry.h"
#include "lumo/core/manager.h"
#include "lumo/core/notify_codes.h"
#include "lumo/core/paint_manager.h"
#include "lumo/core/render/render.h"
#include "lumo/core/render/skin_paths.h"

LUMO_REGISTER_CONTROL(MEdit, MakeTitledControl);

namespace {
constexpr int kInset = 6;
constexpr int kIconMargin = 9;
constexpr COLORREF kGrey = 0x808080;
}  // namespace

MEdit::MEdit(MObject* parent, unsigned id, CRect rect, const wchar_t* tip, int visible, int enabled)
    : MControlFont(parent, id, rect, L"", visible, enabled, 1), tip_(tip ? tip : L"") {
  tab_stop_ = 1;
  text_colour_ = Gdiplus::Color(0xFE050505);
  state_ = enabled ? kNormal : kDisabled;
}

MEdit::~MEdit() = default;

// ---- text ------------------------------------------------------------------------------

std::wstring MEdit::GetEditText() const { return box_ && box_->IsShown() ? box_->GetText() : title_; }

void MEdit::SetEditText(const wchar_t* text) {
  const std::wstring value = text ? text : L"";
  if (value != title_) title_ = value;
}

// Reading has side effects here: an open box is hidden and NotifyEditHidden is sent. GetEditText
// and GetTitleEx read without them.
std::wstring MEdit::GetControlTitle() {
  HideEdit();
  return title_;
}

void MEdit::SetControlTitle(const wchar_t* title) {
  title_ = title ? title : L"";
  // title_ is set first, so a change report from the box finds equal text and OnTextChanged sends
  // nothing.
  if (box_) box_->SetText(title_);
  UpdateControl(1, 0);
}

// ---- settings ---------------------------------------------------------------------------

int MEdit::SetIconImage(const wchar_t* file, int count) {
  if (!LoadIconStrip(file, count, &icon_, &icon_width_, &icon_height_)) return 0;
  icon_count_ = count;
  PlaceIcon();
  UpdateControl(1, 0);
  return 1;
}

void MEdit::PlaceIcon() {
  // The icon and the control's rect can arrive in either order; SetIconImage and SetControlRect
  // both call this, and it waits until both are there.
  if (!icon_ || rect_.IsRectEmpty()) return;
  const int top = rect_.top + (rect_.Height() - icon_height_) / 2;
  // In a 200 x 30 field at (0, 0), a 16 x 16 icon covers x 175 to 191 and y 7 to 23.
  icon_rect_ = CRect(rect_.right - icon_width_ - kIconMargin, top, rect_.right - kIconMargin, top + icon_height_);
}

void MEdit::SetTextRect(CRect rect) {
  text_rect_ = rect;
  // From now on GetTextRect returns this rect as it is. SetControlRect does not shift it, so a
  // caller that moves the field must set it again.
  fixed_text_rect_ = 1;
}

CRect MEdit::GetTextRect() const {
  if (fixed_text_rect_) return text_rect_;
  CRect r(rect_.left + kInset, rect_.top, rect_.right - kInset, rect_.bottom);
  // With a 200-wide field at x 0 and a 16-wide icon, the text runs from 6 to 172, clear of the
  // icon at 175.
  if (icon_) r.right -= icon_width_ + kInset;
  if (multi_line_) {
    r.top = rect_.top + 5;
    r.bottom = rect_.bottom - 5;
  } else {
    // The band is centred in the field: font size 12 in a field 30 high gives a band of 18, from y
    // 6 to 24.
    const int band = font_size_ == 10 ? 14 : font_size_ == 12 ? 18 : font_size_ + 6;
    r.top = rect_.top + (rect_.Height() - band) / 2;
    r.bottom = r.top + band;
  }
  return r;
}

void MEdit::SetEditFont() {
  edit_font_.Reset(CreateGdiFont(font_name_, -font_size_, font_style_));
  if (box_ && box_->IsValid()) box_->SendMessageW(WM_SETFONT, reinterpret_cast<WPARAM>(edit_font_.Get()), TRUE);
}

void MEdit::SetEditFont(const wchar_t* face, int size, int bold, int underline, int italic) {
  edit_font_.Reset(CreateGdiFont(face ? face : font_name_.c_str(), -size,
                                  (bold ? 1 : 0) | (italic ? 2 : 0) | (underline ? 4 : 0)));
  if (box_ && box_->IsValid()) box_->SendMessageW(WM_SETFONT, reinterpret_cast<WPARAM>(edit_font_.Get()), TRUE);
}

HFONT MEdit::GetDefaultFont() {
  // Created on first use and kept until SetEditFont replaces it; a change of font name, size or
  // style alone does not reach it.
  if (!edit_font_.Get()) edit_font_.Reset(CreateGdiFont(font_name_, -font_size_, font_style_));
  return edit_font_.Get();
}

COLORREF MEdit::GetEditTextColor() const { return ColorRefFromArgb(text_colour_.GetValue()); }

int MEdit::IsEditFocused() const { return box_ && box_->HasFocus() ? 1 : 0; }

// ---- editing -----------------------------------------------------------------------------

CRect MEdit::BoxRect() const {
  CRect r = GetTextRect();
  // Reached for example when SetTextRect was given an empty rect. A single line then gets the font
  // size plus 2: size 12 in a field 30 high gives y 8 to 22.
  if (r.IsRectEmpty()) {
    r = CRect(rect_.left + kInset, rect_.top, rect_.right - kInset, rect_.bottom);
    if (multi_line_) {
      r.DeflateRect(0, kInset);
    } else {
      r.top = rect_.top + (rect_.Height() - (font_size_ + 2)) / 2;
      r.bottom = r.top + font_size_ + 2;
    }
  }
  return manager_ ? NativeEditBox::Placement(*manager_, r) : r;
}

bool MEdit::CreateBox() {
  if (!manager_ || !manager_->GetPaintWnd()) return false;
  DWORD style = multi_line_ ? ES_MULTILINE | ES_AUTOVSCROLL : ES_AUTOHSCROLL;
  if (h_align_ == 1) style |= ES_CENTER;
  if (h_align_ == 2) style |= ES_RIGHT;
  if (password_) style |= ES_PASSWORD;
  if (number_only_) style |= ES_NUMBER;
  const bool popup = manager_->IsLayered() != 0;
  auto box = std::make_unique<CEditWnd>(this);
  if (!box->CreateBox(manager_->GetPaintWnd(), BoxRect(), style, popup)) return false;
  box->SendMessageW(WM_SETFONT, reinterpret_cast<WPARAM>(GetDefaultFont()), FALSE);
  box->SendMessageW(EM_LIMITTEXT, static_cast<WPARAM>(limit_), 0);
  if (password_) box->SendMessageW(EM_SETPASSWORDCHAR, password_char_, 0);
  box->SetText(title_);
  box->SendMessageW(EM_SETMODIFY, FALSE, 0);
  box->SendMessageW(EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELPARAM(3, 3));
  box->EnableWindow(enabled_);
  box->SendMessageW(EM_SETREADONLY, read_only_, 0);
  // Selects the whole text, so the first typed character replaces it.
  box->SendMessageW(EM_SETSEL, 0, -1);
  // Handed over only when fully set up. Until then GetEditText still answers with title_, and a
  // failed creation leaves box_ empty for the next ShowEdit to try again.
  box_ = std::move(box);
  return true;
}

void MEdit::ShowEdit() {
  if (read_only_ || !enabled_) return;
  // The box object can outlive its native window, so an invalid one is dropped and built anew.
  if (!box_ || !box_->IsValid()) {
    box_.reset();
    if (!CreateBox()) return;
  }
  box_->SetActive(false);
  box_->SetText(title_);
  box_->ShowAt(BoxRect());
  focused_ = 1;
  SendMessageW(NotifyEditShown, 0, 0);
}

void MEdit::HideEdit() {
  focused_ = 0;
  // Callers need not check for an open box: without one, the call ends here and sends no
  // notification.
  if (!box_ || !box_->IsShown()) return;
  // Text and focus are read before Hide(), while the box still holds the state of this edit.
  const std::wstring text = box_->GetText();
  const bool had_focus = box_->HasFocus();
  box_->Hide();
  // Keys go back to the window, not to a hidden box.
  if (had_focus && manager_) ::SetFocus(manager_->GetPaintWnd());
  if (text != title_) {
    title_ = text;
    UpdateControl(1, 0);
  }
  SendMessageW(NotifyEditHidden, 0, 0);
}

// ---- control overrides ----------------------------------------------------------------------

void MEdit::SetControlRect(CRect rect) {
  MControlFont::SetControlRect(rect);
  PlaceIcon();
}

void MEdit::SetControlEnabled(int enabled) {
  MControlFont::SetControlEnabled(enabled);
  if (!enabled) HideEdit();
  state_ = enabled ? kNormal : kDisabled;
  UpdateControl(0, 0);
}

int MEdit::SetControlFocus(int focus) {
  if (!enabled_) return 0;
  const int old = state_;
  if (focus) {
    state_ = kEditing;
    ShowEdit();
  } else {
    state_ = kNormal;
    HideEdit();
  }
  if (state_ != old) UpdateControl(0, 0);
  return 1;
}

bool MEdit::ChangeState(int state, int icon_state) {
  // Mouse moves that change nothing stop here and cause no repaint.
  if (state == state_ && icon_state == icon_state_) return false;
  state_ = state;
  icon_state_ = icon_state;
  UpdateControl(0, 0);
  return true;
}

int MEdit::OnControlMouseMove(unsigned, CPoint point) {
  // The editing look stays while the mouse moves, even outside the field.
  if (!enabled_ || state_ == kEditing) return 0;
  return ChangeState(rect_.PtInRect(point) ? kHover : kNormal, OnIcon(point) ? 1 : 0) ? 1 : 0;
}

int MEdit::OnControlLButtonDown(unsigned, CPoint point) {
  if (!enabled_ || !rect_.PtInRect(point)) return 0;
  if (OnIcon(point)) {
    // Icon states are 0 idle, 1 under the mouse and 2 pressed; DrawControl uses frame 0 when the
    // strip has no frame for the state.
    ChangeState(state_, 2);
    // Ends editing before the notification, so its handler finds the typed text in the title.
    HideEdit();
    SendMessageW(NotifyIconPressed, 0, 0);
    return 1;
  }
  ChangeState(kEditing, icon_state_);
  ShowEdit();
  SendMessageW(NotifyPressed, 0, 0);
  return 1;
}

int MEdit::OnControlLButtonUp(unsigned, CPoint point) {
  if (!enabled_) return 0;
  if (!rect_.PtInRect(point)) {
    ChangeState(kNormal, 0);
    return 0;
  }
  // Read before the state turns to kHover below, since NotifyClicked depends on it. A press on the
  // icon from kNormal or kHover does not set kEditing, so its release sends only
  // NotifyIconClicked.
  const bool was_editing = state_ == kEditing;
  if (OnIcon(point)) {
    ChangeState(state_, 1);
    HideEdit();
    SendMessageW(NotifyIconClicked, 0, 0);
  } else {
    ChangeState(state_, 0);
  }
  ChangeState(kHover, icon_state_);
  if (was_editing) SendMessageW(NotifyClicked, 0, 0);
  return 1;
}

int MEdit::OnControlKeyDown(unsigned vk, unsigned, unsigned modifiers) {
  if (vk != VK_SPACE || modifiers != 0 || !focused_) return 0;
  SendMessageW(NotifyPressed, 0, 0);
  SendMessageW(NotifyClicked, 0, 0);
  return 1;
}

void MEdit::DrawControl(HDC& hdc, CRect) {
  // The four columns follow the State values, so state_ serves directly as the column to show.
  DrawLookColumns(*this, hdc, 4, state_, [this](LookColumn& column) {
    // A strip with fewer frames repeats its last one: with 3 frames, the disabled look uses frame
    // 2.
    const int frame = column.index < frame_count_ ? column.index : frame_count_ - 1;
    DrawStripFrame(column.g, image_, frame_width_, frame_height_, frame, column.box, corner_);
    // The text below is drawn by GDI on the same pixels, so the frame must be finished first.
    column.g.Flush(Gdiplus::FlushIntentionSync);
    const bool show_title = !title_.empty();
    if (!show_title && tip_.empty()) return;
    std::wstring text = show_title ? title_ : tip_;
    // Masks the title character for character; the tip stays readable.
    if (show_title && password_) text.assign(title_.size(), password_char_);
    const COLORREF colour = column.index == kDisabled || !show_title ? kGrey : GetEditTextColor();
    const unsigned format = multi_line_ ? DT_VCENTER | DT_WORDBREAK | DT_EDITCONTROL
                                        : DT_VCENTER | DT_SINGLELINE | DT_WORD_ELLIPSIS | (h_align_ == 1 ? DT_CENTER : DT_LEFT);
    CRect box = GetTextRect();
    // Moves the rect from window to cache coordinates: for a 200-wide field at x 50, look 2 starts
    // at 400, so text at 56 goes to 406.
    box.OffsetRect(column.box.left - rect_.left, column.box.top - rect_.top);
    MRender::DrawTextW(column.dc, box, text.c_str(), colour, GetDefaultFont(), format);
  });
  // Kept out of the cache, so a new icon state needs no fresh rendering of the looks.
  if (icon_) {
    Gdiplus::Graphics g(hdc);
    DrawStripFrameAt(g, icon_.get(), icon_width_, icon_height_, icon_state_ < icon_count_ ? icon_state_ : 0,
                     icon_rect_.left, icon_rect_.top);
  }
}

// ---- CEditWnd ------------------------------------------------------------------------------------

CEditWnd::~CEditWnd() {
  SetActive(false);
  DestroyWindow();
}

void CEditWnd::OnFocusLost() { edit_->SendMessageW(NotifyEditHidden, 0, 0); }

void CEditWnd::OnEnter() { edit_->SendMessageW(NotifyEditHidden, 0, 0); }

void CEditWnd::OnTextChanged() {
  const std::wstring text = GetText();
  // Stops the echo when the field itself loads title_ into the box. For real typing, the title is
  // updated before the notification, so a handler already sees the new text there.
  if (text == edit_->title_) return;
  edit_->SetEditText(text.c_str());
  edit_->SendMessageW(NotifyEditChanged, 0, 0);
  edit_->UpdateControl(1, 0);
}

bool CEditWnd::RefusesPrint() const { return edit_->GetManager() && edit_->GetManager()->IsLayered(); }

long MEdit::AccessibleRole() const { return ROLE_SYSTEM_TEXT; }

std::wstring MEdit::AccessibleName() const { return MControl::AccessibleName(); }

long MEdit::AccessibleState() const {
  return MControlFont::AccessibleState() | (read_only_ ? STATE_SYSTEM_READONLY : 0) |
         (password_ ? STATE_SYSTEM_PROTECTED : 0);
}

// In password mode accessibility clients get an empty value, and AccessibleState marks the field
// as protected.
std::wstring MEdit::AccessibleValue() const { return password_ ? L"" : GetEditText(); }
