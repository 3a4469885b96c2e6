// MRichEdit: the text operations. Each passes the rich edit message of the
// same meaning to the text services and returns its result (0, FALSE or an
// empty text when there are no text services).
#include <vector>

#include "lumo/controls/rich_edit.h"
#include "lumo/controls/txt_win_host.h"
#include "lumo/core/scoped_handles.h"

namespace {

// Turns a pointer into a message parameter. It also drops const, so pass a writable buffer to
// messages that fill one.
LPARAM Ptr(const void* p) { return reinterpret_cast<LPARAM>(p); }

// Stream callbacks over an open file.
DWORD CALLBACK ReadFromFile(DWORD_PTR cookie, LPBYTE buffer, LONG size, LONG* done) {
  // Starts at 0, so the count reported to the caller is defined even when the read fails.
  DWORD read = 0;
  const BOOL ok = ::ReadFile(reinterpret_cast<HANDLE>(cookie), buffer, static_cast<DWORD>(size), &read, nullptr);
  *done = static_cast<LONG>(read);
  // Zero lets the streaming go on, and at the end of the file a successful read of 0 bytes ends
  // it. A nonzero return aborts it and is stored in the stream's dwError.
  return ok ? 0 : 1;
}

// The counterpart of ReadFromFile: the cookie is again the file handle, and a failed write stops
// the streaming through a nonzero return.
DWORD CALLBACK WriteToFile(DWORD_PTR cookie, LPBYTE buffer, LONG size, LONG* done) {
  DWORD written = 0;
  const BOOL ok = ::WriteFile(reinterpret_cast<HANDLE>(cookie), buffer, static_cast<DWORD>(size), &written, nullptr);
  *done = static_cast<LONG>(written);
  return ok ? 0 : 1;
}

}  // namespace

// The path by which the operations here reach the services. The value starts at 0, so a missing
// host yields 0; the result pointer is optional and receives the same value that is returned.
LRESULT MRichEdit::TxSendMessage(UINT msg, WPARAM wparam, LPARAM lparam, LRESULT* result) {
  LRESULT value = 0;
  if (host_) host_->Send(msg, wparam, lparam, &value);
  if (result) *result = value;
  return value;
}

long MRichEdit::GetTextLength() {
  // Asks for an exact count of characters in UTF-16 (code page 1200). Without GTL_USECRLF a
  // paragraph end counts as one character, which keeps the length usable as a text position in
  // AppendText.
  GETTEXTLENGTHEX ex{GTL_NUMCHARS | GTL_PRECISE, 1200};
  return static_cast<long>(TxSendMessage(EM_GETTEXTLENGTHEX, reinterpret_cast<WPARAM>(&ex), 0));
}

BOOL MRichEdit::GetModify() { return static_cast<BOOL>(TxSendMessage(EM_GETMODIFY, 0, 0)); }
void MRichEdit::SetModify(BOOL modified) { TxSendMessage(EM_SETMODIFY, modified, 0); }

// The range starts out as 0 to 0, so without services the caller sees an empty selection.
void MRichEdit::GetSel(long& start, long& end) {
  CHARRANGE range{0, 0};
  TxSendMessage(EM_EXGETSEL, 0, Ptr(&range));
  start = range.cpMin;
  end = range.cpMax;
}

int MRichEdit::SetSel(long start, long end) {
  CHARRANGE range{start, end};
  return static_cast<int>(TxSendMessage(EM_EXSETSEL, 0, Ptr(&range)));
}

// With an empty selection this inserts at the caret. can_undo decides whether the step enters the
// undo history.
void MRichEdit::ReplaceSel(const wchar_t* text, BOOL can_undo) { TxSendMessage(EM_REPLACESEL, can_undo, Ptr(text)); }
void MRichEdit::ReplaceSelW(const wchar_t* text, BOOL can_undo) { ReplaceSel(text, can_undo); }

std::wstring MRichEdit::GetSelText() {
  long start = 0, end = 0;
  GetSel(start, end);
  if (end <= start) return L"";
  // EM_GETSELTEXT is given no buffer size, so the buffer must fit the selection beforehand:
  // positions 3 to 8 need 5 characters plus the terminator, 6 in all.
  std::vector<wchar_t> text(static_cast<size_t>(end - start) + 1);
  TxSendMessage(EM_GETSELTEXT, 0, Ptr(text.data()));
  return text.data();
}

// By rich edit convention a range from 0 to -1 covers the whole text.
int MRichEdit::SetSelAll() { return SetSel(0, -1); }
int MRichEdit::SetSelNone() { return SetSel(-1, 0); }

// Both numbers are written by the services through the pointers; without services they keep the
// caller's values.
BOOL MRichEdit::GetZoom(int& numerator, int& denominator) {
  return static_cast<BOOL>(TxSendMessage(EM_GETZOOM, reinterpret_cast<WPARAM>(&numerator), Ptr(&denominator)));
}

BOOL MRichEdit::SetZoom(int numerator, int denominator) {
  return static_cast<BOOL>(TxSendMessage(EM_SETZOOM, numerator, denominator));
}

// A ratio of 0 to 0 is rich edit's way of turning zooming off.
BOOL MRichEdit::SetZoomOff() { return SetZoom(0, 0); }
WORD MRichEdit::GetSelectionType() { return static_cast<WORD>(TxSendMessage(EM_SELECTIONTYPE, 0, 0)); }
BOOL MRichEdit::GetAutoURLDetect() { return static_cast<BOOL>(TxSendMessage(EM_GETAUTOURLDETECT, 0, 0)); }
// The message returns 0 on success, hence the negation.
BOOL MRichEdit::SetAutoURLDetect(BOOL on) { return !TxSendMessage(EM_AUTOURLDETECT, on, 0); }
DWORD MRichEdit::GetEventMask() { return static_cast<DWORD>(TxSendMessage(EM_GETEVENTMASK, 0, 0)); }
DWORD MRichEdit::SetEventMask(DWORD mask) { return static_cast<DWORD>(TxSendMessage(EM_SETEVENTMASK, 0, mask)); }

// An end at or before the start gives an empty text; that includes -1, which does not mean the end
// of the text here.
std::wstring MRichEdit::GetTextRange(long start, long end) {
  if (end <= start) return L"";
  // One extra element holds the terminator. The vector is zero-filled, so the text is also empty
  // if nothing gets written.
  std::vector<wchar_t> text(static_cast<size_t>(end - start) + 1);
  TEXTRANGEW range{{start, end}, text.data()};
  TxSendMessage(EM_GETTEXTRANGE, 0, Ptr(&range));
  return text.data();
}

void MRichEdit::HideSelection(BOOL hide, BOOL permanent) { TxSendMessage(EM_HIDESELECTION, hide, permanent); }
void MRichEdit::ScrollCaret() { TxSendMessage(EM_SCROLLCARET, 0, 0); }

// Collapses the selection to the position, so the replacement inserts without deleting. The
// caller's earlier selection is lost, and the result is that of SetSel, not of the insertion.
int MRichEdit::InsertText(long position, const wchar_t* text, bool can_undo) {
  const int result = SetSel(position, position);
  ReplaceSel(text, can_undo);
  return result;
}

int MRichEdit::AppendText(const wchar_t* text, bool can_undo) { return InsertText(GetTextLength(), text, can_undo); }

DWORD MRichEdit::GetDefaultCharFormat(CHARFORMAT2W& format) {
  // The services tell the structure's version by its size, so cbSize must be set before sending.
  // The other format calls do the same, which spares the caller this field.
  format.cbSize = sizeof(format);
  return static_cast<DWORD>(TxSendMessage(EM_GETCHARFORMAT, SCF_DEFAULT, Ptr(&format)));
}

// The caller's dwMask decides which members of the format take effect; the same holds for the
// other setters.
BOOL MRichEdit::SetDefaultCharFormat(CHARFORMAT2W& format) {
  format.cbSize = sizeof(format);
  return static_cast<BOOL>(TxSendMessage(EM_SETCHARFORMAT, SCF_DEFAULT, Ptr(&format)));
}

DWORD MRichEdit::GetSelectionCharFormat(CHARFORMAT2W& format) {
  format.cbSize = sizeof(format);
  return static_cast<DWORD>(TxSendMessage(EM_GETCHARFORMAT, SCF_SELECTION, Ptr(&format)));
}

BOOL MRichEdit::SetSelectionCharFormat(CHARFORMAT2W& format) {
  format.cbSize = sizeof(format);
  return static_cast<BOOL>(TxSendMessage(EM_SETCHARFORMAT, SCF_SELECTION, Ptr(&format)));
}

BOOL MRichEdit::SetWordCharFormat(CHARFORMAT2W& format) {
  format.cbSize = sizeof(format);
  // SCF_WORD is valid only together with SCF_SELECTION. With an empty selection inside a word, the
  // format applies to that word.
  return static_cast<BOOL>(TxSendMessage(EM_SETCHARFORMAT, SCF_SELECTION | SCF_WORD, Ptr(&format)));
}

DWORD MRichEdit::GetParaFormat(PARAFORMAT2& format) {
  format.cbSize = sizeof(format);
  return static_cast<DWORD>(TxSendMessage(EM_GETPARAFORMAT, 0, Ptr(&format)));
}

BOOL MRichEdit::SetParaFormat(PARAFORMAT2& format) {
  format.cbSize = sizeof(format);
  return static_cast<BOOL>(TxSendMessage(EM_SETPARAFORMAT, 0, Ptr(&format)));
}

BOOL MRichEdit::CanUndo() { return static_cast<BOOL>(TxSendMessage(EM_CANUNDO, 0, 0)); }
BOOL MRichEdit::CanRedo() { return static_cast<BOOL>(TxSendMessage(EM_CANREDO, 0, 0)); }
// Format 0 asks whether any clipboard format can be pasted.
BOOL MRichEdit::CanPaste(UINT format) { return static_cast<BOOL>(TxSendMessage(EM_CANPASTE, format, 0)); }
BOOL MRichEdit::Undo() { return static_cast<BOOL>(TxSendMessage(EM_UNDO, 0, 0)); }
BOOL MRichEdit::Redo() { return static_cast<BOOL>(TxSendMessage(EM_REDO, 0, 0)); }
void MRichEdit::Clear() { TxSendMessage(WM_CLEAR, 0, 0); }
void MRichEdit::Copy() { TxSendMessage(WM_COPY, 0, 0); }
void MRichEdit::Cut() { TxSendMessage(WM_CUT, 0, 0); }
void MRichEdit::Paste() { TxSendMessage(WM_PASTE, 0, 0); }
int MRichEdit::GetLineCount() { return static_cast<int>(TxSendMessage(EM_GETLINECOUNT, 0, 0)); }

std::wstring MRichEdit::GetLine(int index, int max_length) {
  if (max_length <= 0) return L"";
  // The buffer's first word tells the services its size.
  std::vector<wchar_t> text(static_cast<size_t>(max_length) + 1, L'\0');
  text[0] = static_cast<wchar_t>(max_length);
  const LRESULT copied = TxSendMessage(EM_GETLINE, index, Ptr(text.data()));
  // EM_GETLINE adds no terminator, so the returned count sets the length: if 12 characters are
  // copied into a buffer for 80, the text is 12 long.
  return std::wstring(text.data(), static_cast<size_t>(copied));
}

// A line of -1 means the line that holds the caret.
int MRichEdit::LineIndex(int line) { return static_cast<int>(TxSendMessage(EM_LINEINDEX, line, 0)); }
int MRichEdit::LineLength(int line) { return static_cast<int>(TxSendMessage(EM_LINELENGTH, line, 0)); }
// The message takes the horizontal amount first, so the arguments change places.
BOOL MRichEdit::LineScroll(int lines, int chars) { return static_cast<BOOL>(TxSendMessage(EM_LINESCROLL, chars, lines)); }
long MRichEdit::LineFromChar(long index) { return static_cast<long>(TxSendMessage(EM_EXLINEFROMCHAR, 0, index)); }

// Rich edit fills the point passed in wparam, with the character index in lparam. Without services
// the point stays at (0, 0).
CPoint MRichEdit::PosFromChar(UINT index) {
  POINTL point{0, 0};
  TxSendMessage(EM_POSFROMCHAR, reinterpret_cast<WPARAM>(&point), index);
  return CPoint(point.x, point.y);
}

// The reverse lookup: here the point travels in lparam and the index is the result.
int MRichEdit::CharFromPos(CPoint point) {
  POINTL p{point.x, point.y};
  return static_cast<int>(TxSendMessage(EM_CHARFROMPOS, 0, Ptr(&p)));
}

void MRichEdit::EmptyUndoBuffer() { TxSendMessage(EM_EMPTYUNDOBUFFER, 0, 0); }
// A limit of 0 turns undo off.
UINT MRichEdit::SetUndoLimit(UINT limit) { return static_cast<UINT>(TxSendMessage(EM_SETUNDOLIMIT, limit, 0)); }
// This and the calls down to EndRight send scroll bar commands, so they move the view and leave
// the caret and selection alone.
void MRichEdit::LineUp() { TxSendMessage(WM_VSCROLL, SB_LINEUP, 0); }
void MRichEdit::LineDown() { TxSendMessage(WM_VSCROLL, SB_LINEDOWN, 0); }
void MRichEdit::PageUp() { TxSendMessage(WM_VSCROLL, SB_PAGEUP, 0); }
void MRichEdit::PageDown() { TxSendMessage(WM_VSCROLL, SB_PAGEDOWN, 0); }
void MRichEdit::HomeUp() { TxSendMessage(WM_VSCROLL, SB_TOP, 0); }
void MRichEdit::EndDown() { TxSendMessage(WM_VSCROLL, SB_BOTTOM, 0); }
void MRichEdit::LineLeft() { TxSendMessage(WM_HSCROLL, SB_LINELEFT, 0); }
void MRichEdit::LineRight() { TxSendMessage(WM_HSCROLL, SB_LINERIGHT, 0); }
void MRichEdit::PageLeft() { TxSendMessage(WM_HSCROLL, SB_PAGELEFT, 0); }
void MRichEdit::PageRight() { TxSendMessage(WM_HSCROLL, SB_PAGERIGHT, 0); }
void MRichEdit::HomeLeft() { TxSendMessage(WM_HSCROLL, SB_LEFT, 0); }
void MRichEdit::EndRight() { TxSendMessage(WM_HSCROLL, SB_RIGHT, 0); }

// The format takes the SF_ flags. The call runs the stream's callback until it finishes, and any
// error is left in stream.dwError.
long MRichEdit::StreamIn(int format, EDITSTREAM& stream) {
  return static_cast<long>(TxSendMessage(EM_STREAMIN, format, Ptr(&stream)));
}

long MRichEdit::StreamOut(int format, EDITSTREAM& stream) {
  return static_cast<long>(TxSendMessage(EM_STREAMOUT, format, Ptr(&stream)));
}

// Needs an existing file, and lets others read it meanwhile. The handle serves as the callback's
// cookie and has to stay open until StreamIn returns.
bool MRichEdit::LoadRtf(const std::wstring& file) {
  ScopedHandle handle(::CreateFileW(file.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!handle.IsValid()) return false;
  EDITSTREAM stream{reinterpret_cast<DWORD_PTR>(handle.Get()), 0, &ReadFromFile};
  StreamIn(SF_RTF, stream);
  // dwError was set to 0 above, so a nonzero value comes from the streaming, such as a failed
  // ReadFile.
  return stream.dwError == 0;
}

bool MRichEdit::SaveRtf(const std::wstring& file) {
  // CREATE_ALWAYS empties an existing file on opening, before the first write, and the share mode
  // of 0 keeps others from opening it until the handle is closed.
  ScopedHandle handle(::CreateFileW(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                                    nullptr));
  if (!handle.IsValid()) return false;
  EDITSTREAM stream{reinterpret_cast<DWORD_PTR>(handle.Get()), 0, &WriteToFile};
  StreamOut(SF_RTF, stream);
  return stream.dwError == 0;
}
