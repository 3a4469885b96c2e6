// CTxtWinHost: the host of a windowless rich edit. It loads "Msftedit.dll",
// creates the text services for itself and answers their questions (where
// to draw, which font, which window) on behalf of its MRichEdit, turning
// their caret, timer, capture, scroll bar and notification requests into
// the toolkit's own.
#pragma once
#include <windows.h>
#include <richedit.h>
#include <textserv.h>

#include <map>
#include <string>

#include "lumo/core/geometry.h"
#include "lumo/core/scoped_handles.h"

class MRichEdit;

class CTxtWinHost : public ITextHost {
 public:
  explicit CTxtWinHost(MRichEdit* edit);
  ~CTxtWinHost();
  CTxtWinHost(const CTxtWinHost&) = delete;
  CTxtWinHost& operator=(const CTxtWinHost&) = delete;

  // Loads the library and creates the text services with the text; false
  // when the platform has no windowless rich edit.
  bool Init(const std::wstring& text);
  ITextServices* Services() const { return services_; }
  // Sends a message to the text services; false when there are none.
  bool Send(UINT msg, WPARAM wparam, LPARAM lparam, LRESULT* result = nullptr);
  std::wstring GetText() const;
  bool HasCapture() const { return capture_; }
  // The text services' timer behind a window timer id of ours, or 0.
  UINT TimerFor(UINT_PTR window_timer) const;
  // The character format changed (font, colour, enabled state). The whole
  // text takes one face: the edit's, or the fallback face when the edit's
  // lacks some of the text's characters.
  void UpdateCharFormat();
  // The text changed: a new face when it needs one.
  void FollowText();
  void SetClientRect(const CRect& rect);

  // IUnknown
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) override;
  ULONG STDMETHODCALLTYPE AddRef() override;
  ULONG STDMETHODCALLTYPE Release() override;

  // ITextHost
  HDC TxGetDC() override;
  INT TxReleaseDC(HDC hdc) override;
  WINBOOL TxShowScrollBar(INT bar, WINBOOL show) override;
  WINBOOL TxEnableScrollBar(INT flags, INT arrows) override;
  WINBOOL TxSetScrollRange(INT bar, LONG min_pos, INT max_pos, WINBOOL redraw) override;
  WINBOOL TxSetScrollPos(INT bar, INT pos, WINBOOL redraw) override;
  void TxInvalidateRect(LPCRECT rect, WINBOOL mode) override;
  void TxViewChange(WINBOOL update) override;
  WINBOOL TxCreateCaret(HBITMAP bitmap, INT width, INT height) override;
  WINBOOL TxShowCaret(WINBOOL show) override;
  WINBOOL TxSetCaretPos(INT x, INT y) override;
  WINBOOL TxSetTimer(UINT id, UINT timeout) override;
  void TxKillTimer(UINT id) override;
  void TxScrollWindowEx(INT dx, INT dy, LPCRECT scroll, LPCRECT clip, HRGN update_region, LPRECT update,
                        UINT flags) override;
  void TxSetCapture(WINBOOL capture) override;
  void TxSetFocus() override;
  void TxSetCursor(HCURSOR cursor, WINBOOL text) override;
  WINBOOL TxScreenToClient(LPPOINT point) override;
  WINBOOL TxClientToScreen(LPPOINT point) override;
  HRESULT TxActivate(LONG* old_state) override;
  HRESULT TxDeactivate(LONG new_state) override;
  HRESULT TxGetClientRect(LPRECT rect) override;
  HRESULT TxGetViewInset(LPRECT rect) override;
  HRESULT TxGetCharFormat(const CHARFORMATW** format) override;
  HRESULT TxGetParaFormat(const PARAFORMAT** format) override;
  COLORREF TxGetSysColor(int index) override;
  HRESULT TxGetBackStyle(TXTBACKSTYLE* style) override;
  HRESULT TxGetMaxLength(DWORD* length) override;
  HRESULT TxGetScrollBars(DWORD* bars) override;
  HRESULT TxGetPasswordChar(TCHAR* ch) override;
  HRESULT TxGetAcceleratorPos(LONG* cp) override;
  HRESULT TxGetExtent(LPSIZEL extent) override;
  HRESULT OnTxCharFormatChange(const CHARFORMATW* format) override;
  HRESULT OnTxParaFormatChange(const PARAFORMAT* format) override;
  HRESULT TxGetPropertyBits(DWORD mask, DWORD* bits) override;
  HRESULT TxNotify(DWORD notify, void* data) override;
  HIMC TxImmGetContext() override;
  void TxImmReleaseContext(HIMC context) override;
  HRESULT TxGetSelectionBarWidth(LONG* width) override;

 private:
  HWND Window() const;
  std::wstring FaceForText() const;

  MRichEdit* edit_;
  ULONG refs_ = 1;
  HMODULE library_ = nullptr;
  ITextServices* services_ = nullptr;
  CRect client_;
  CHARFORMAT2W char_format_{};
  PARAFORMAT2 para_format_{};
  bool capture_ = false;
  std::map<UINT_PTR, UINT> timers_;  // window timer id -> text services' timer id
};
