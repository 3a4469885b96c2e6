// MRichEdit: a multi-line rich text field hosted windowless through the
// platform's text services (CTxtWinHost). It draws its skinned frame and
// grey tip like the other fields and lets the text services draw the text
// over it; raw window messages reach the services while it has the focus
// (keys) or the mouse is over its text (mouse). MEditEx and CLogonEdit are
// single-line variants.
//
// Sections: settings · text operations (rich_edit_ops.cpp) · host callbacks
// · control overrides · variants
#pragma once
#include <windows.h>
#include <richedit.h>

#include <memory>
#include <string>

#include "lumo/controls/panel.h"

class CTxtWinHost;

class LUMO_API MRichEdit : public MPanel {
 public:
  enum State { kNormal = 0, kHover = 1, kEditing = 2, kDisabled = 3 };

  MRichEdit(MObject* parent, unsigned id, CRect rect, const wchar_t* title, int visible, int enabled);
  ~MRichEdit() override;

  // ---- settings (a window style like the platform's rich edit's) ------------------
  void SetMultiLine(int on);
  void SetWantTab(int on) { want_tab_ = on; }
  void SetWantReturn(int on) { want_return_ = on; }
  void SetWantCtrlReturn(int on) { want_ctrl_return_ = on; }
  void SetRich(int on);
  void SetReadOnly(int on);
  void SetWordWrap(int on);
  void SetPassword(int on);
  void SetPassWordChar(wchar_t c);
  void SetWinStyle(DWORD style);
  void SetLimitText(int limit);
  void SetTextPadding(CRect padding);
  void SetAccumulateDBCMode(int on) { accumulate_dbc_ = on; }
  void SetTipInfo(const wchar_t* tip);
  void SetDropAcceptFile(int on) { accept_files_ = on; }
  void SetTextColor(Gdiplus::Color colour) override;
  void SetTextFont(const std::wstring& name) override;
  void SetFont(const wchar_t* name, int size, int style);
  int GetWantTab() const { return want_tab_; }
  int GetWantReturn() const { return want_return_; }
  int GetWantCtrlReturn() const { return want_ctrl_return_; }
  int GetRich() const { return rich_; }
  int GetReadOnly() const { return read_only_; }
  int GetWordWrap() const { return word_wrap_; }
  int GetPassword() const { return password_; }
  wchar_t GetPassWordChar() const { return password_char_; }
  DWORD GetWinStyle() const { return style_; }
  int GetLimitText() const { return limit_; }
  CRect GetTextPadding() const { return padding_; }
  int GetAccumulateDBCMode() const { return accumulate_dbc_; }
  const std::wstring& GetTipInfo() const { return tip_; }
  int GetDropAcceptFile() const { return accept_files_; }
  int GetState() const { return state_; }
  // Whether the text services could be created (false without Msftedit.dll).
  bool HasTextServices() const;
  CRect GetTextArea() const { return text_area_; }

  // ---- text operations: each passes the rich edit message of the same meaning --------
  LRESULT TxSendMessage(UINT msg, WPARAM wparam, LPARAM lparam, LRESULT* result = nullptr);
  long GetTextLength();
  BOOL GetModify();
  void SetModify(BOOL modified);
  void GetSel(long& start, long& end);
  int SetSel(long start, long end);
  void ReplaceSel(const wchar_t* text, BOOL can_undo = FALSE);
  void ReplaceSelW(const wchar_t* text, BOOL can_undo = FALSE);
  std::wstring GetSelText();
  int SetSelAll();
  int SetSelNone();
  BOOL GetZoom(int& numerator, int& denominator);
  BOOL SetZoom(int numerator, int denominator);
  BOOL SetZoomOff();
  WORD GetSelectionType();
  BOOL GetAutoURLDetect();
  BOOL SetAutoURLDetect(BOOL on);
  DWORD GetEventMask();
  DWORD SetEventMask(DWORD mask);
  std::wstring GetTextRange(long start, long end);
  void HideSelection(BOOL hide, BOOL permanent);
  void ScrollCaret();
  int InsertText(long position, const wchar_t* text, bool can_undo = false);
  int AppendText(const wchar_t* text, bool can_undo = false);
  DWORD GetDefaultCharFormat(CHARFORMAT2W& format);
  BOOL SetDefaultCharFormat(CHARFORMAT2W& format);
  DWORD GetSelectionCharFormat(CHARFORMAT2W& format);
  BOOL SetSelectionCharFormat(CHARFORMAT2W& format);
  BOOL SetWordCharFormat(CHARFORMAT2W& format);
  DWORD GetParaFormat(PARAFORMAT2& format);
  BOOL SetParaFormat(PARAFORMAT2& format);
  BOOL CanUndo();
  BOOL CanRedo();
  BOOL CanPaste(UINT format = 0);
  BOOL Undo();
  BOOL Redo();
  void Clear();
  void Copy();
  void Cut();
  void Paste();
  int GetLineCount();
  std::wstring GetLine(int index, int max_length);
  int LineIndex(int line = -1);
  int LineLength(int line = -1);
  BOOL LineScroll(int lines, int chars = 0);
  long LineFromChar(long index);
  CPoint PosFromChar(UINT index);
  int CharFromPos(CPoint point);
  void EmptyUndoBuffer();
  UINT SetUndoLimit(UINT limit);
  void LineUp();
  void LineDown();
  void PageUp();
  void PageDown();
  void HomeUp();
  void EndDown();
  void LineLeft();
  void LineRight();
  void PageLeft();
  void PageRight();
  void HomeLeft();
  void EndRight();
  long StreamIn(int format, EDITSTREAM& stream);
  long StreamOut(int format, EDITSTREAM& stream);
  // Reads (writes) the whole text as RTF; false when the file cannot be opened.
  bool LoadRtf(const std::wstring& file);
  bool SaveRtf(const std::wstring& file);

  // ---- host callbacks ---------------------------------------------------------------
  virtual void OnTxNotify(DWORD code, void* data);
  // The text colour as a colour reference: the disabled colour while disabled.
  COLORREF TextColourNow() const;
  // The bars follow the text services' scroll state.
  void SyncScrollBars();

  // ---- control overrides --------------------------------------------------------------
  void InitControl(PaintManager* manager) override;
  void SetControlRect(CRect rect) override;
  void SetControlEnabled(int enabled) override;
  int SetControlFocus(int focus) override;
  void SetControlTitle(const wchar_t* title) override;
  void DrawControl(HDC& hdc, CRect clip) override;
  int OnControlMouseMove(unsigned flags, CPoint point) override;
  int OnControlScroll(int bar, unsigned down, CPoint point) override;
  LRESULT OnWindowMessage(UINT msg, WPARAM wparam, LPARAM lparam) override;
  int OnMessage(unsigned id, unsigned code, unsigned wparam, long lparam) override;

 protected:
  // The text area's layout and the bars' places.
  void Layout();
  // A changed setting reaches the text services.
  void PropertyChanged(DWORD bit);
  virtual void OnTextChanged() {}
  void ShowContextMenu(CPoint point);

  std::unique_ptr<CTxtWinHost> host_;
  std::wstring tip_;
  int state_ = kNormal;
  int want_tab_ = 1;
  int want_return_ = 1;
  int want_ctrl_return_ = 1;
  int rich_ = 1;
  int read_only_ = 0;
  int password_ = 0;
  wchar_t password_char_ = 0x2022;
  int word_wrap_ = 0;
  int limit_ = 256;
  DWORD style_ = WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL;
  CRect padding_{5, 5, 5, 5};
  int accumulate_dbc_ = 0;
  int accept_files_ = 0;
  CRect text_area_;
  bool pressed_ = false;
  bool was_empty_ = true;
};

class LUMO_API MEditEx : public MRichEdit {
 public:
  MEditEx(MObject* parent, unsigned id, CRect rect, const wchar_t* title, int visible, int enabled);
};

class LUMO_API CLogonEdit : public MRichEdit {
 public:
  CLogonEdit(MObject* parent, unsigned id, CRect rect, const wchar_t* title, int visible, int enabled);
};
