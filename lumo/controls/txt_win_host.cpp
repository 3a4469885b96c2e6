/*
 * Connects an MRichEdit to the windowless text services of Msftedit.dll. Init must succeed before
 * text or messages get through; until then services_ is null and Send and GetText do nothing.
 * Afterwards calls run both ways: the edit pushes messages, rectangle and font in, and the
 * services call the Tx methods back for settings, drawing and input. Those answers come from the
 * edit's current state or from the formats and rectangle cached here, so a cached value is updated
 * before the services are told of a change.
 */
#include "lumo/controls/txt_win_host.h"

#include <imm.h>
#include <oleauto.h>

#include <cwchar>

#include "lumo/controls/control_canvas.h"
#include "lumo/controls/rich_edit.h"
#include "lumo/controls/scroll.h"
#include "lumo/core/paint_manager.h"
#include "lumo/core/render/font_fallback.h"

namespace {

// The text services' interface id as Msftedit.dll publishes it.
const IID kTextServicesFallback = {0x8d33f740, 0xcf58, 0x11ce, {0xa8, 0x9d, 0x00, 0xaa, 0x00, 0x6c, 0xad, 0xc5}};
const IID kTextHost = {0x13e670f4, 0x1a5a, 0x11cf, {0xab, 0xeb, 0x00, 0xaa, 0x00, 0xb6, 0x5e, 0xa1}};

// Window timers of rich edits are numbered from here, away from the
// manager's own timers and its control timers.
UINT_PTR next_timer = 0x7A000;

}  // namespace

// Sets up the format structures with their sizes, which tell the services that the larger "2"
// versions lie behind the pointers they receive. The character format is completed later by
// UpdateCharFormat.
CTxtWinHost::CTxtWinHost(MRichEdit* edit) : edit_(edit) {
  char_format_.cbSize = sizeof(char_format_);
  para_format_.cbSize = sizeof(para_format_);
  para_format_.dwMask = PFM_ALL;
  para_format_.wAlignment = PFA_LEFT;
  para_format_.cTabCount = 1;
  para_format_.rgxTabs[0] = lDefaultTab;
}

CTxtWinHost::~CTxtWinHost() {
  // The order matters: timers stop first, then the services are deactivated and released, and the
  // library goes last because the services' code lives in it.
  HWND window = Window();
  for (const auto& timer : timers_) ::KillTimer(window, timer.first);
  if (services_) {
    services_->OnTxInPlaceDeactivate();
    services_->Release();
  }
  if (library_) ::FreeLibrary(library_);
}

HWND CTxtWinHost::Window() const { return edit_->GetManager() ? edit_->GetManager()->GetPaintWnd() : nullptr; }

// A failure at any step leaves services_ null. A library already loaded stays in library_ for the
// destructor to free.
bool CTxtWinHost::Init(const std::wstring& text) {
  library_ = ::LoadLibraryW(L"Msftedit.dll");
  if (!library_) return false;
  auto create = reinterpret_cast<PCreateTextServices>(
      reinterpret_cast<void*>(::GetProcAddress(library_, "CreateTextServices")));
  if (!create) return false;
  // The services may ask for the character format while they are being created, so it must be
  // filled in before the create call. With services_ still null, this call only fills the
  // structure.
  UpdateCharFormat();
  ScopedComPtr<IUnknown> unknown;
  if (FAILED(create(nullptr, this, unknown.Receive())) || !unknown) return false;
  // The export is a data item, so the address found is that of the interface id itself, not of a
  // function.
  const auto* published = reinterpret_cast<const IID*>(::GetProcAddress(library_, "IID_ITextServices"));
  void* services = nullptr;
  if (FAILED(unknown->QueryInterface(published ? *published : kTextServicesFallback, &services))) return false;
  // QueryInterface has given services_ a reference of its own, which the destructor releases; the
  // one in unknown ends with this scope.
  services_ = static_cast<ITextServices*>(services);
  services_->TxSetText(text.c_str());
  return true;
}

bool CTxtWinHost::Send(UINT msg, WPARAM wparam, LPARAM lparam, LRESULT* result) {
  if (!services_) return false;
  LRESULT value = 0;
  const HRESULT hr = services_->TxSendMessage(msg, wparam, lparam, &value);
  if (result) *result = value;
  // Only S_OK counts as handled. S_FALSE, a success code the services use for messages they did
  // not process, also gives false, though result is still written.
  return hr == S_OK;
}

std::wstring CTxtWinHost::GetText() const {
  if (!services_) return L"";
  BSTR text = nullptr;
  if (FAILED(services_->TxGetText(&text)) || !text) return L"";
  // The length comes from the BSTR and not from a terminator, so embedded null characters survive.
  std::wstring value(text, ::SysStringLen(text));
  ::SysFreeString(text);
  return value;
}

UINT CTxtWinHost::TimerFor(UINT_PTR window_timer) const {
  const auto it = timers_.find(window_timer);
  return it == timers_.end() ? 0 : it->second;
}

void CTxtWinHost::UpdateCharFormat() {
  CHARFORMAT2W& cf = char_format_;
  // A masked attribute with no effect bit is switched off, so strikeout, which has no style bit
  // below, is always cleared.
  cf.dwMask = CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE | CFM_STRIKEOUT | CFM_SIZE | CFM_COLOR | CFM_FACE | CFM_CHARSET |
              CFM_OFFSET;
  const int style = edit_->GetFontStyle();
  cf.dwEffects = (style & 1 ? CFE_BOLD : 0) | (style & 2 ? CFE_ITALIC : 0) | (style & 4 ? CFE_UNDERLINE : 0);
  // Pixels to twips at the screen's resolution.
  ScopedGetDC screen(nullptr);
  const int dpi = screen.Get() ? ::GetDeviceCaps(screen.Get(), LOGPIXELSY) : 96;
  // There are 1440 twips to an inch: a size of 16 at 96 dpi gives 16 * 1440 / 96 = 240 twips, or
  // 12 points. A missing screen DC or a resolution of 0 falls back to 96.
  cf.yHeight = edit_->GetFontWidth() * 1440 / (dpi > 0 ? dpi : 96);
  cf.crTextColor = edit_->TextColourNow();
  cf.bCharSet = DEFAULT_CHARSET;
  // The copy is cut to LF_FACESIZE - 1 characters, and the next line supplies the terminator that
  // wcsncpy omits when it cuts.
  wcsncpy(cf.szFaceName, FaceForText().c_str(), LF_FACESIZE - 1);
  cf.szFaceName[LF_FACESIZE - 1] = L'\0';
  if (!services_) return;
  services_->OnTxPropertyBitsChange(TXTBIT_CHARFORMATCHANGE, TXTBIT_CHARFORMATCHANGE);
  // The control's font and colour are the whole text's, not only new text's.
  Send(EM_SETCHARFORMAT, SCF_ALL, reinterpret_cast<LPARAM>(&char_format_));
}

std::wstring CTxtWinHost::FaceForText() const {
  // The text services draw with GDI, and ours clear their own font binding.
  const std::wstring face = edit_->GetTextFont();
  const std::wstring fallback =
      FontFallback::Instance().FaceFor(face, edit_->GetTitle(), FontFallback::Engine::kGdi);
  return fallback.empty() ? face : fallback;
}

void CTxtWinHost::FollowText() {
  // Without this early return every text change would reformat the whole text and empty the undo
  // buffer, even when the face stays the same.
  if (FaceForText() == char_format_.szFaceName) return;
  UpdateCharFormat();
  // The face the text needs is no edit of the user's: undoing it would
  // bring the empty boxes back.
  Send(EM_EMPTYUNDOBUFFER, 0, 0);
}

void CTxtWinHost::SetClientRect(const CRect& rect) {
  // Stored before the notice because the services fetch the rectangle back through
  // TxGetClientRect.
  client_ = rect;
  if (services_) services_->OnTxPropertyBitsChange(TXTBIT_CLIENTRECTCHANGE, TRUE);
}

// ---- IUnknown ---------------------------------------------------------------------------

HRESULT CTxtWinHost::QueryInterface(REFIID riid, void** object) {
  if (!object) return E_POINTER;
  if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, kTextHost)) {
    *object = static_cast<ITextHost*>(this);
    AddRef();
    return S_OK;
  }
  *object = nullptr;
  return E_NOINTERFACE;
}

// The host lives as long as its edit, which deletes it; the counts only
// satisfy the text services.
ULONG CTxtWinHost::AddRef() { return ++refs_; }
// The count stops at 1 and nothing is deleted: from 2 it goes to 1, and a further call still
// returns 1.
ULONG CTxtWinHost::Release() { return refs_ > 1 ? --refs_ : 1; }

// ---- ITextHost -----------------------------------------------------------------------------

HDC CTxtWinHost::TxGetDC() { return ::GetDC(Window()); }
INT CTxtWinHost::TxReleaseDC(HDC hdc) { return ::ReleaseDC(Window(), hdc); }

WINBOOL CTxtWinHost::TxShowScrollBar(INT bar, WINBOOL show) {
  if (bar == SB_VERT || bar == SB_BOTH) edit_->GetScrollVertical()->SetVisible(show ? 1 : 0);
  if (bar == SB_HORZ || bar == SB_BOTH) edit_->GetScrollHorizontal()->SetVisible(show ? 1 : 0);
  return TRUE;
}

WINBOOL CTxtWinHost::TxEnableScrollBar(INT, INT) { return TRUE; }

WINBOOL CTxtWinHost::TxSetScrollRange(INT, LONG, INT, WINBOOL) {
  edit_->SyncScrollBars();
  return TRUE;
}

WINBOOL CTxtWinHost::TxSetScrollPos(INT, INT, WINBOOL) {
  edit_->SyncScrollBars();
  return TRUE;
}

// The rectangle is ignored; the edit is asked to update as a whole.
void CTxtWinHost::TxInvalidateRect(LPCRECT, WINBOOL) { edit_->UpdateControl(0, 0); }
void CTxtWinHost::TxViewChange(WINBOOL) { edit_->UpdateControl(0, 0); }

WINBOOL CTxtWinHost::TxCreateCaret(HBITMAP bitmap, INT width, INT height) {
  PaintManager* manager = edit_->GetManager();
  return manager && manager->CreateCaret(bitmap, width, height);
}

WINBOOL CTxtWinHost::TxShowCaret(WINBOOL show) {
  if (PaintManager* manager = edit_->GetManager()) manager->ShowCaret(show);
  return TRUE;
}

WINBOOL CTxtWinHost::TxSetCaretPos(INT x, INT y) {
  if (PaintManager* manager = edit_->GetManager()) manager->SetCaretPos(edit_, x, y);
  return TRUE;
}

// The services number timers per edit, so two edits may both use id 1. Each gets its own window
// timer from the shared counter, such as 0x7A000 and 0x7A001, and TimerFor maps it back.
WINBOOL CTxtWinHost::TxSetTimer(UINT id, UINT timeout) {
  HWND window = Window();
  if (!window) return FALSE;
  for (const auto& timer : timers_) {
    // Setting a known timer again reuses its window timer, which replaces the timeout instead of
    // adding a second entry.
    if (timer.second == id) return ::SetTimer(window, timer.first, timeout, nullptr) != 0;
  }
  const UINT_PTR window_timer = next_timer++;
  if (!::SetTimer(window, window_timer, timeout, nullptr)) return FALSE;
  // Recorded only once the window timer exists, so a failed SetTimer leaves no entry behind.
  timers_[window_timer] = id;
  return TRUE;
}

void CTxtWinHost::TxKillTimer(UINT id) {
  for (auto it = timers_.begin(); it != timers_.end(); ++it) {
    if (it->second != id) continue;
    ::KillTimer(Window(), it->first);
    timers_.erase(it);
    // Erasing invalidates the iterator, so the loop must end here. TxSetTimer keeps one entry per
    // id, so there is no other to find.
    return;
  }
}

void CTxtWinHost::TxScrollWindowEx(INT, INT, LPCRECT, LPCRECT, HRGN, LPRECT, UINT) { edit_->UpdateControl(0, 0); }

void CTxtWinHost::TxSetCapture(WINBOOL capture) {
  capture_ = capture != 0;
  if (PaintManager* manager = edit_->GetManager()) {
    if (capture_) {
      manager->SetCapture();
    } else {
      manager->ReleaseCapture();
    }
  }
}

void CTxtWinHost::TxSetFocus() {
  if (PaintManager* manager = edit_->GetManager()) manager->SetFocusControl(edit_);
}

void CTxtWinHost::TxSetCursor(HCURSOR cursor, WINBOOL) { ::SetCursor(cursor); }

WINBOOL CTxtWinHost::TxScreenToClient(LPPOINT point) { return ::ScreenToClient(Window(), point); }
WINBOOL CTxtWinHost::TxClientToScreen(LPPOINT point) { return ::ClientToScreen(Window(), point); }
HRESULT CTxtWinHost::TxActivate(LONG*) { return S_OK; }
HRESULT CTxtWinHost::TxDeactivate(LONG) { return S_OK; }

HRESULT CTxtWinHost::TxGetClientRect(LPRECT rect) {
  *rect = client_;
  return S_OK;
}

HRESULT CTxtWinHost::TxGetViewInset(LPRECT rect) {
  *rect = RECT{0, 0, 0, 0};
  return S_OK;
}

// Hands out the address of a member, not a copy: later changes by UpdateCharFormat show through
// it, and it is valid as long as the host.
HRESULT CTxtWinHost::TxGetCharFormat(const CHARFORMATW** format) {
  *format = reinterpret_cast<const CHARFORMATW*>(&char_format_);
  return S_OK;
}

HRESULT CTxtWinHost::TxGetParaFormat(const PARAFORMAT** format) {
  *format = reinterpret_cast<const PARAFORMAT*>(&para_format_);
  return S_OK;
}

COLORREF CTxtWinHost::TxGetSysColor(int index) {
  // Window text takes the edit's own current colour, the same one UpdateCharFormat uses; other
  // indexes get the system's.
  return index == COLOR_WINDOWTEXT ? edit_->TextColourNow() : ::GetSysColor(index);
}

HRESULT CTxtWinHost::TxGetBackStyle(TXTBACKSTYLE* style) {
  *style = TXTBACK_TRANSPARENT;
  return S_OK;
}

HRESULT CTxtWinHost::TxGetMaxLength(DWORD* length) {
  *length = static_cast<DWORD>(edit_->GetLimitText());
  return S_OK;
}

HRESULT CTxtWinHost::TxGetScrollBars(DWORD* bars) {
  *bars = edit_->GetWinStyle() & (WS_VSCROLL | WS_HSCROLL | ES_AUTOVSCROLL | ES_AUTOHSCROLL | ES_DISABLENOSCROLL);
  return S_OK;
}

HRESULT CTxtWinHost::TxGetPasswordChar(TCHAR* ch) {
  // S_FALSE tells the services that no password character is in use, and ch is left untouched.
  if (!edit_->GetPassword()) return S_FALSE;
  *ch = edit_->GetPassWordChar();
  return S_OK;
}

HRESULT CTxtWinHost::TxGetAcceleratorPos(LONG* cp) {
  *cp = -1;
  return S_OK;
}

HRESULT CTxtWinHost::TxGetExtent(LPSIZEL) { return E_NOTIMPL; }
HRESULT CTxtWinHost::OnTxCharFormatChange(const CHARFORMATW*) { return S_OK; }
HRESULT CTxtWinHost::OnTxParaFormatChange(const PARAFORMAT*) { return S_OK; }

// Bits are computed afresh from the edit on each call and cut to those asked for: a read-only,
// word-wrapped edit asked only for TXTBIT_READONLY returns just that bit.
HRESULT CTxtWinHost::TxGetPropertyBits(DWORD mask, DWORD* bits) {
  const DWORD style = edit_->GetWinStyle();
  DWORD value = 0;
  if (edit_->GetRich()) value |= TXTBIT_RICHTEXT;
  if (style & ES_MULTILINE) value |= TXTBIT_MULTILINE;
  if (edit_->GetReadOnly()) value |= TXTBIT_READONLY;
  if (edit_->GetPassword()) value |= TXTBIT_USEPASSWORD;
  if (edit_->GetWordWrap()) value |= TXTBIT_WORDWRAP;
  // The sense is reversed: the style says "do not hide", the property says "hide", so the bit is
  // set when the style is absent.
  if (!(style & ES_NOHIDESEL)) value |= TXTBIT_HIDESELECTION;
  *bits = value & mask;
  return S_OK;
}

HRESULT CTxtWinHost::TxNotify(DWORD notify, void* data) {
  edit_->OnTxNotify(notify, data);
  return S_OK;
}

HIMC CTxtWinHost::TxImmGetContext() { return ::ImmGetContext(Window()); }
void CTxtWinHost::TxImmReleaseContext(HIMC context) { ::ImmReleaseContext(Window(), context); }

HRESULT CTxtWinHost::TxGetSelectionBarWidth(LONG* width) {
  *width = 0;
  return S_OK;
}
