/*
 * Runs a windowless rich edit inside a skinned control: settings are kept in fields and announced
 * to the text services, and changes in the services come back as callbacks. InitControl creates
 * the host, so before it, or after a failed Init, setters merely store their values and the
 * control draws just its frame and tip. Layout turns the rectangle, padding and style into the
 * text area and bar places, which drawing, hit testing and the host then share. Text flows back
 * through OnTxNotify into title_, while scroll positions are converted in both directions between
 * the services and the bars.
 */
#include "lumo/controls/rich_edit.h"

#include <imm.h>

#include "lumo/controls/control_canvas.h"
#include "lumo/controls/scroll.h"
#include "lumo/controls/txt_win_host.h"
#include "lumo/core/control_registry.h"
#include "lumo/core/notify_codes.h"
#include "lumo/core/paint_manager.h"

LUMO_REGISTER_CONTROL(MRichEdit, MakeTitledControl);
LUMO_REGISTER_CONTROL(MEditEx, MakeTitledControl);

namespace {
constexpr int kCorner = 4;
// Gap between the text and a vertical bar.
constexpr int kBarGap = 10;
// Commands of the context menu.
enum : UINT { kUndo = 101, kCut = 102, kCopy = 103, kPaste = 104, kClear = 105, kSelectAll = 106, kRedo = 107 };
}  // namespace

// No text services exist yet; the title waits in title_ until InitControl hands it to the host.
MRichEdit::MRichEdit(MObject* parent, unsigned id, CRect rect, const wchar_t* title, int visible, int enabled)
    : MPanel(parent, id, rect, visible) {
  title_ = title ? title : L"";
  enabled_ = enabled;
  state_ = enabled ? kNormal : kDisabled;
  tab_stop_ = 1;
  text_colour_ = Gdiplus::Color(0xFF141414);
}

// The manager may still record this control as the caret's owner, so the caret is hidden before
// the control goes away.
MRichEdit::~MRichEdit() {
  if (manager_ && manager_->GetCurrentCaretObject() == this) manager_->ShowCaret(0);
}

// Tests both steps: a host object can exist without services behind it, for instance while Init is
// still running.
bool MRichEdit::HasTextServices() const { return host_ && host_->Services(); }

// ---- settings ---------------------------------------------------------------------------

void MRichEdit::PropertyChanged(DWORD bit) {
  // The new value already sits in its field by now; without services there is nobody to tell.
  if (!HasTextServices()) return;
  DWORD bits = 0;
  // The mask limits the query to the changed bits, and the same mask tells the services which of
  // the returned values to take over.
  host_->TxGetPropertyBits(bit, &bits);
  host_->Services()->OnTxPropertyBitsChange(bit, bits);
}

void MRichEdit::SetMultiLine(int on) {
  style_ = on ? style_ | ES_MULTILINE : style_ & ~static_cast<DWORD>(ES_MULTILINE);
  PropertyChanged(TXTBIT_MULTILINE);
}

void MRichEdit::SetRich(int on) {
  rich_ = on;
  PropertyChanged(TXTBIT_RICHTEXT);
}

void MRichEdit::SetReadOnly(int on) {
  read_only_ = on;
  PropertyChanged(TXTBIT_READONLY);
}

void MRichEdit::SetWordWrap(int on) {
  word_wrap_ = on;
  PropertyChanged(TXTBIT_WORDWRAP);
}

void MRichEdit::SetPassword(int on) {
  password_ = on;
  PropertyChanged(TXTBIT_USEPASSWORD);
}

// Reuses the password bit, as the character matters to the services only as part of password
// display.
void MRichEdit::SetPassWordChar(wchar_t c) {
  password_char_ = c;
  PropertyChanged(TXTBIT_USEPASSWORD);
}

// Replaces the whole style word, so the bars and the multi-line flag may change together. Layout
// follows because WS_VSCROLL and WS_HSCROLL decide how much room the text loses.
void MRichEdit::SetWinStyle(DWORD style) {
  style_ = style;
  PropertyChanged(TXTBIT_SCROLLBARCHANGE | TXTBIT_MULTILINE);
  Layout();
}

void MRichEdit::SetLimitText(int limit) {
  limit_ = limit;
  PropertyChanged(TXTBIT_MAXLENGTHCHANGE);
}

void MRichEdit::SetTextPadding(CRect padding) {
  padding_ = padding;
  Layout();
}

void MRichEdit::SetTipInfo(const wchar_t* tip) {
  tip_ = tip ? tip : L"";
  UpdateControl(1, 0);
}

// The base class stores the value first; the host then refreshes its character format, so text
// already shown changes too. SetTextFont and SetFont keep the same order.
void MRichEdit::SetTextColor(Gdiplus::Color colour) {
  MPanel::SetTextColor(colour);
  if (host_) host_->UpdateCharFormat();
}

void MRichEdit::SetTextFont(const std::wstring& name) {
  MPanel::SetTextFont(name);
  if (host_) host_->UpdateCharFormat();
}

void MRichEdit::SetFont(const wchar_t* name, int size, int style) {
  MPanel::SetFont(name, size, style);
  if (host_) host_->UpdateCharFormat();
}

// Depends on enabled_, which is why SetControlEnabled also refreshes the character format. Without
// a manager a disabled field keeps its normal text colour.
COLORREF MRichEdit::TextColourNow() const {
  if (!enabled_ && manager_) return manager_->GetDefaultEnabledColor();
  return ColorRefFromArgb(text_colour_.GetValue());
}

// ---- host callbacks -----------------------------------------------------------------------

void MRichEdit::OnTxNotify(DWORD code, void*) {
  if (code != EN_CHANGE || !host_) return;
  title_ = host_->GetText();
  const bool empty = title_.empty();
  // The tip shows only on an empty field.
  if (!tip_.empty() && empty != was_empty_) UpdateControl(1, 0);
  // Updated even when no repaint was needed, so the next change is compared with the latest text.
  was_empty_ = empty;
  host_->FollowText();
  OnTextChanged();
}

void MRichEdit::SyncScrollBars() {
  if (!HasTextServices()) return;
  ITextServices* services = host_->Services();
  LONG min = 0, max = 0, pos = 0, page = 0;
  WINBOOL enabled = FALSE;
  // The bar's position runs over the whole range; the services' stops a page short.
  const auto sync = [&](MScroll* bar) {
    const LONG range = max - min;
    const LONG travel = range - page;
    // Stretches the services' travel onto the full range. With min 0, max 1000, page 200 and pos
    // 400, travel is 800 and the bar gets 400 * 1000 / 800 = 500; at the last position, 800, it
    // gets 1000. The 64-bit product avoids overflow on long texts, and content that fits in one
    // page gives position 0.
    const int position = travel > 0 ? static_cast<int>(static_cast<long long>(pos - min) * range / travel) : 0;
    bar->SetScrollInfo(static_cast<int>(range), position, static_cast<int>(page), 0);
  };
  if (SUCCEEDED(services->TxGetVScroll(&min, &max, &pos, &page, &enabled))) sync(vertical_);
  if (SUCCEEDED(services->TxGetHScroll(&min, &max, &pos, &page, &enabled))) sync(horizontal_);
}

// Takes scroll notifications from child 1, the vertical bar, and child 2, the horizontal one; the
// rest goes to MPanel.
int MRichEdit::OnMessage(unsigned id, unsigned code, unsigned wparam, long lparam) {
  if ((id != 1 && id != 2) || code != NotifyScrolled || !HasTextServices()) {
    return MPanel::OnMessage(id, code, wparam, lparam);
  }
  // The bar was moved: scroll the text to the same place.
  LONG min = 0, max = 0, pos = 0, page = 0;
  WINBOOL enabled = FALSE;
  ITextServices* services = host_->Services();
  const bool vertical = id == 1;
  if (FAILED(vertical ? services->TxGetVScroll(&min, &max, &pos, &page, &enabled)
                      : services->TxGetHScroll(&min, &max, &pos, &page, &enabled))) {
    return 1;
  }
  const LONG range = max - min;
  // The inverse of the scaling in SyncScrollBars: with range 1000 and page 200, a bar position of
  // 500 becomes 500 * 800 / 1000 = 400. An empty range scrolls to 0 instead of dividing by it.
  const LONG target = range > 0 ? static_cast<LONG>(static_cast<long long>(wparam) * (range - page) / range) : 0;
  POINT scroll{0, 0};
  // Reads the current position first, because EM_SETSCROLLPOS sets both axes and the other one
  // must stay where it is.
  host_->Send(EM_GETSCROLLPOS, 0, reinterpret_cast<LPARAM>(&scroll));
  (vertical ? scroll.y : scroll.x) = target;
  host_->Send(EM_SETSCROLLPOS, 0, reinterpret_cast<LPARAM>(&scroll));
  UpdateControl(0, 0);
  return 1;
}

// ---- control overrides ----------------------------------------------------------------------

void MRichEdit::InitControl(PaintManager* manager) {
  MPanel::InitControl(manager);
  // A second call keeps the existing host together with its text and undo history.
  if (host_) return;
  // host_ is assigned before Init, so callbacks made during Init already find it.
  host_ = std::make_unique<CTxtWinHost>(this);
  if (!host_->Init(title_)) {
    // Dropping the host makes HasTextServices false, and later operations then do nothing. A later
    // InitControl call tries again.
    host_.reset();
    Layout();
    return;
  }
  // Zero switches off the language options, automatic font changes among them.
  host_->Send(EM_SETLANGOPTIONS, 0, 0);
  // Rich edit sends EN_CHANGE only when ENM_CHANGE is set; without it OnTxNotify would never
  // update title_.
  host_->Send(EM_SETEVENTMASK, 0, ENM_CHANGE | ENM_LINK | ENM_DROPFILES);
  was_empty_ = title_.empty();
  // Must precede the activation below, which passes text_area_ to the services.
  Layout();
  host_->Services()->OnTxInPlaceActivate(&text_area_);
}

// Works inward from the padded rectangle. The vertical bar is placed first, so the horizontal one
// spans the already narrowed width and the two do not overlap. The text ends kBarGap pixels left
// of the vertical bar but directly above the horizontal one.
void MRichEdit::Layout() {
  CRect text(rect_.left + padding_.left, rect_.top + padding_.top, rect_.right - padding_.right,
             rect_.bottom - padding_.bottom);
  if (vertical_ && (style_ & WS_VSCROLL)) {
    vertical_->SetRect(CRect(text.right - kBarThickness, text.top, text.right, text.bottom));
    text.right -= kBarThickness + kBarGap;
  }
  if (horizontal_ && (style_ & WS_HSCROLL)) {
    horizontal_->SetRect(CRect(text.left, text.bottom - kBarThickness, text.right, text.bottom));
    text.bottom -= kBarThickness;
  }
  text_area_ = text;
  if (host_) host_->SetClientRect(text_area_);
}

void MRichEdit::SetControlRect(CRect rect) {
  // Calls MControlFont directly, past MPanel, and leaves placing the bars to Layout.
  MControlFont::SetControlRect(rect);
  Layout();
}

// Disabling also gives up the focus, so the services do not stay active in a field that
// OnWindowMessage no longer serves.
void MRichEdit::SetControlEnabled(int enabled) {
  MPanel::SetControlEnabled(enabled);
  state_ = enabled ? kNormal : kDisabled;
  if (!enabled) SetControlFocus(0);
  if (host_) host_->UpdateCharFormat();
}

// Returns 0 when a disabled field is asked to take the focus, otherwise 1, also when nothing
// changes. An unchanged focus is not sent to the services a second time.
int MRichEdit::SetControlFocus(int focus) {
  if (!focus) MPanel::SetControlFocus(0);
  if (focus && !enabled_) return 0;
  const int value = focus ? 1 : 0;
  if (value == focused_) return 1;
  focused_ = value;
  if (HasTextServices()) {
    if (value) {
      // The services are made UI active before they gain the focus; on the way out the order is
      // reversed.
      host_->Services()->OnTxUIActivate();
      host_->Send(WM_SETFOCUS, 0, 0);
    } else {
      host_->Send(WM_KILLFOCUS, 0, 0);
      host_->Services()->OnTxUIDeactivate();
    }
  }
  state_ = value ? kEditing : (enabled_ ? kNormal : kDisabled);
  UpdateControl(0, 0);
  return 1;
}

void MRichEdit::SetControlTitle(const wchar_t* title) {
  title_ = title ? title : L"";
  if (HasTextServices()) {
    // The range 0 to -1 selects the whole text, so the replacement swaps everything. FALSE keeps
    // the step out of the undo history.
    host_->Send(EM_SETSEL, 0, -1);
    host_->Send(EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(title_.c_str()));
  }
  UpdateControl(1, 0);
}

int MRichEdit::OnControlMouseMove(unsigned, CPoint point) {
  // Editing outranks hovering: while the field has the focus, its look does not follow the mouse.
  if (!enabled_ || state_ == kEditing) return 0;
  const int state = rect_.PtInRect(point) ? kHover : kNormal;
  if (state == state_) return 0;
  state_ = state;
  UpdateControl(0, 0);
  return 1;
}

// Moves one line per call, and leaves the scroll unhandled when the vertical bar is hidden.
int MRichEdit::OnControlScroll(int, unsigned down, CPoint) {
  if (!HasTextServices() || !vertical_->IsVisible()) return 0;
  host_->Send(EM_SCROLL, down ? SB_LINEDOWN : SB_LINEUP, 0);
  return 1;
}

void MRichEdit::ShowContextMenu(CPoint point) {
  HWND window = manager_ ? manager_->GetPaintWnd() : nullptr;
  HMENU menu = ::CreatePopupMenu();
  if (!window || !menu) return;
  long start = 0, end = 0;
  GetSel(start, end);
  // An empty selection has equal ends; it greys Cut, Copy and Clear. Read-only greys Cut, Paste
  // and Clear but leaves Copy.
  const bool selected = end > start;
  const auto add = [&](UINT id, const wchar_t* text, bool enabled) {
    ::AppendMenuW(menu, MF_STRING | (enabled ? MF_ENABLED : MF_GRAYED), id, text);
  };
  add(kUndo, L"Undo(&U)", CanUndo());
  add(kRedo, L"Redo(&R)", CanRedo());
  ::AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
  add(kCut, L"Cut(&X)", selected && !read_only_);
  add(kCopy, L"Copy(&C)", selected);
  add(kPaste, L"Paste(&V)", !read_only_);
  add(kClear, L"Clear(&L)", selected && !read_only_);
  ::AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
  add(kSelectAll, L"SelectAll(&A)", true);
  POINT screen = point;
  ::ClientToScreen(window, &screen);
  // TPM_RETURNCMD makes the call wait and return the chosen id, and TPM_NONOTIFY keeps the window
  // from being notified. Dismissing the menu returns 0, which matches no case below.
  const UINT command = static_cast<UINT>(
      ::TrackPopupMenu(menu, TPM_RETURNCMD | TPM_NONOTIFY | TPM_RIGHTBUTTON, screen.x, screen.y, 0, window, nullptr));
  ::DestroyMenu(menu);
  switch (command) {
    case kUndo: Undo(); break;
    case kRedo: Redo(); break;
    case kCut: Cut(); break;
    case kCopy: Copy(); break;
    case kPaste: Paste(); break;
    case kClear: Clear(); break;
    case kSelectAll: SetSelAll(); break;
    default: break;
  }
}

// A result of 0 means the message was not taken here; hidden or disabled fields take none.
LRESULT MRichEdit::OnWindowMessage(UINT msg, WPARAM wparam, LPARAM lparam) {
  if (!HasTextServices() || !visible_ || !enabled_) return 0;
  switch (msg) {
    case WM_TIMER: {
      // Translates the window's timer id to the services' own; 0 means the timer is not one of
      // this host's.
      const UINT id = host_->TimerFor(wparam);
      if (!id) return 0;
      host_->Send(WM_TIMER, id, 0);
      return 1;
    }
    case WM_SETCURSOR: {
      // WM_SETCURSOR carries no coordinates, so the position is fetched and converted to the
      // window's client area.
      POINT pt;
      ::GetCursorPos(&pt);
      ::ScreenToClient(manager_->GetPaintWnd(), &pt);
      if (!response_ || !text_area_.PtInRect(pt)) return 0;
      host_->Services()->OnTxSetCursor(DVASPECT_CONTENT, -1, nullptr, nullptr, nullptr, nullptr, &text_area_, pt.x,
                                       pt.y);
      return 1;
    }
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP: {
      if (!response_) return 0;
      const CPoint point = CPoint::FromLParam(lparam);
      const bool inside = text_area_.PtInRect(point);
      // Captured input is passed on outside the text as well, so a selection drag can leave the
      // area. Otherwise a release outside just cancels the pending click.
      if (!inside && !host_->HasCapture()) {
        if (msg == WM_LBUTTONUP) pressed_ = false;
        return 0;
      }
      if (msg == WM_RBUTTONUP) {
        ShowContextMenu(point);
        return 1;
      }
      // Focus comes first, so the services handle the press as the active field.
      if ((msg == WM_LBUTTONDOWN || msg == WM_LBUTTONDBLCLK) && manager_) manager_->SetFocusControl(this);
      host_->Send(msg, wparam, lparam);
      if (msg == WM_LBUTTONDOWN && !read_only_) {
        pressed_ = true;
        SendMessageW(NotifyPressed, 0, 0);
      } else if (msg == WM_LBUTTONUP) {
        // A click needs a press and a release inside the text. pressed_ stays false for read-only
        // fields and for the second press of a double click, so neither reports a click here.
        if (pressed_ && inside) SendMessageW(NotifyClicked, 0, 0);
        pressed_ = false;
      }
      // Moves also reach the window's own hover tracking.
      return msg == WM_MOUSEMOVE ? 0 : 1;
    }
    case WM_MOUSEWHEEL: {
      // Only Ctrl with the wheel, rich edit's zoom gesture, is passed on.
      if (!(GET_KEYSTATE_WPARAM(wparam) & MK_CONTROL)) return 0;
      POINT point = CPoint::FromLParam(lparam);
      ::ScreenToClient(manager_->GetPaintWnd(), &point);
      if (!text_area_.PtInRect(point)) return 0;
      host_->Send(msg, wparam, lparam);
      return 1;
    }
    case WM_IME_STARTCOMPOSITION: {
      if (!focused_) return 0;
      // The input method's window goes where the caret is.
      HWND window = manager_->GetPaintWnd();
      if (HIMC context = ::ImmGetContext(window)) {
        COMPOSITIONFORM form{};
        form.dwStyle = CFS_POINT;
        form.ptCurrentPos = manager_->GetCaret().Rect().TopLeft();
        ::ImmSetCompositionWindow(context, &form);
        ::ImmReleaseContext(window, context);
      }
      return host_->Send(msg, wparam, lparam) ? 1 : 0;
    }
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_CHAR:
    case WM_IME_COMPOSITION:
    case WM_IME_ENDCOMPOSITION:
    case WM_IME_CHAR:
    case WM_COMMAND: {
      if (!focused_) return 0;
      // WM_CHAR delivers Ctrl+Enter as a line feed, hence the second value. VK_RETURN equals the
      // carriage return and VK_TAB the tab character, so one test serves both key and character
      // messages.
      const bool enter = (msg == WM_KEYDOWN || msg == WM_CHAR) && (wparam == VK_RETURN || wparam == L'\n');
      const bool ctrl = (::GetKeyState(VK_CONTROL) & 0x8000) != 0;
      // With want_return_ 0 and want_ctrl_return_ 1, plain Enter is left to the caller while
      // Ctrl+Enter reaches the text.
      if (enter && !(ctrl ? want_ctrl_return_ : want_return_)) return 0;
      if ((msg == WM_KEYDOWN || msg == WM_CHAR) && wparam == VK_TAB && !want_tab_) return 0;
      return host_->Send(msg, wparam, lparam) ? 1 : 0;
    }
    default:
      return 0;
  }
}

// Paints the skin and tip first and the services' text last, so the text lies on top.
void MRichEdit::DrawControl(HDC& hdc, CRect clip) {
  DrawLookColumns(*this, hdc, 4, state_, [this](LookColumn& column) {
    // A strip with too few frames repeats its last one: with three frames, index 3 draws frame 2.
    const int frame = column.index < frame_count_ ? column.index : frame_count_ - 1;
    DrawStripFrame(column.g, image_, frame_width_, frame_height_, frame, column.box, kCorner);
    if (!title_.empty() || tip_.empty()) return;
    const CRect& box = column.box;
    const Gdiplus::RectF area(static_cast<Gdiplus::REAL>(box.left + padding_.left),
                              static_cast<Gdiplus::REAL>(box.top + padding_.top),
                              static_cast<Gdiplus::REAL>(box.Width() - padding_.left - padding_.right),
                              static_cast<Gdiplus::REAL>(box.Height() - padding_.top - padding_.bottom));
    DrawControlText(column.g, *this, tip_, area, Gdiplus::Color(0xFF808080), Gdiplus::StringAlignmentNear,
                    Gdiplus::StringAlignmentNear);
  });
  if (!HasTextServices()) return;
  // The bounds stay the full text area, so the text keeps its place during a partial repaint; the
  // clipped rectangle only limits what is redrawn.
  const RECTL bounds{text_area_.left, text_area_.top, text_area_.right, text_area_.bottom};
  CRect update = clip.Intersect(text_area_);
  if (update.IsRectEmpty()) return;
  host_->Services()->TxDraw(DVASPECT_CONTENT, 0, nullptr, nullptr, hdc, nullptr, &bounds, nullptr, &update, nullptr,
                            0, TXTVIEW_ACTIVE);
}

// ---- variants ------------------------------------------------------------------------------------

MEditEx::MEditEx(MObject* parent, unsigned id, CRect rect, const wchar_t* title, int visible, int enabled)
    : MRichEdit(parent, id, rect, title, visible, enabled) {
  // Drops ES_MULTILINE and WS_VSCROLL, so Layout reserves no vertical bar. Assigning the field
  // directly is enough, because the services do not exist during construction.
  style_ = WS_HSCROLL | ES_AUTOHSCROLL;
}

CLogonEdit::CLogonEdit(MObject* parent, unsigned id, CRect rect, const wchar_t* title, int visible, int enabled)
    : MRichEdit(parent, id, rect, title, visible, enabled) {
  style_ = WS_HSCROLL | ES_AUTOHSCROLL;
  font_size_ = 16;
  // Left, top, right, bottom: a 250 by 48 field at the origin gets the text area (50, 16) to (245,
  // 43), before Layout takes off any bar.
  padding_ = CRect(50, 16, 5, 5);
}
