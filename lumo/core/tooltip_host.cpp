/*
 * Shows one tooltip for the whole client area of its owner, creating the tip window when there is
 * first text to show. SetText chooses a font for the text, updates the tool and activates the tip;
 * Clear deactivates it but keeps the window. The tool is added without subclassing, so the owner's
 * mouse messages must come through Relay for the tip to appear.
 */
#include "lumo/core/tooltip_host.h"

#include <commctrl.h>

#include "lumo/core/render/font_fallback.h"

namespace {

// The tip's font under the name of the face it really is: the system gives
// a substitute name ("MS Shell Dlg") whose characters the fallback cannot know.
HFONT RealFaceOf(HWND tip) {
  // A null answer means the control uses the system font, so a stock font is described instead.
  HGDIOBJ font = reinterpret_cast<HGDIOBJ>(SendMessageW(tip, WM_GETFONT, 0, 0));
  if (!font) font = GetStockObject(DEFAULT_GUI_FONT);
  LOGFONTW lf{};
  if (!GetObjectW(font, sizeof(lf), &lf)) return nullptr;
  ScopedGetDC dc(tip);
  ScopedSelectObject selected(dc.Get(), font);
  // Reports the face GDI really chose, which it can do only for a selected font. Just the name in
  // lf is replaced; size and weight stay. The caller owns the font made from it.
  GetTextFaceW(dc.Get(), LF_FACESIZE, lf.lfFaceName);
  return CreateFontIndirectW(&lf);
}

}  // namespace

// Made afresh for each message: lpszText points into text_ and is good only until that changes,
// and the rectangle follows the owner's present size.
TOOLINFOW TooltipHost::ToolInfo() const {
  TOOLINFOW info{};
  // This size leaves out the structure's last field, which older common controls do not accept.
  info.cbSize = TTTOOLINFOW_V2_SIZE;
  info.hwnd = owner_;
  info.uId = kToolId;
  GetClientRect(owner_, &info.rect);
  info.lpszText = const_cast<wchar_t*>(text_.c_str());
  return info;
}

bool TooltipHost::Create(HWND owner) {
  INITCOMMONCONTROLSEX init{sizeof(init), ICC_WIN95_CLASSES};
  InitCommonControlsEx(&init);
  HWND tip = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX,
                             CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, owner, nullptr,
                             GetModuleHandleW(nullptr), nullptr);
  if (!tip) return false;
  window_.Reset(tip);
  owner_ = owner;
  base_font_.Reset(RealFaceOf(tip));
  // Setting a maximum width also lets the tip break its text into several lines.
  SendMessageW(tip, TTM_SETMAXTIPWIDTH, 0, 256);
  SendMessageW(tip, TTM_SETTIPBKCOLOR, RGB(255, 255, 255), 0);
  if (GetACP() == 936) {
    RECT margin{2, 3, 0, 0};
    SendMessageW(tip, TTM_SETMARGIN, 0, reinterpret_cast<LPARAM>(&margin));
  }
  TOOLINFOW info = ToolInfo();
  SendMessageW(tip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&info));
  return true;
}

bool TooltipHost::SetText(HWND owner, const wchar_t* text) {
  if (!text || !*text) {
    Clear();
    return true;
  }
  // The owner matters only when the window is created; later calls stay with the first one.
  if (!window_.Get() && !Create(owner)) return false;
  text_ = text;
  // The system's face may lack the text's glyphs (Chinese under Wine).
  ScopedFont fallback = GdiFallbackFont(base_font_.Get(), text_);
  HFONT shown = fallback.Get() ? fallback.Get() : base_font_.Get();
  if (shown) SendMessageW(window_.Get(), WM_SETFONT, reinterpret_cast<WPARAM>(shown), FALSE);
  // Deletes the previous fallback, so it comes after WM_SETFONT: the tip uses the handle without
  // owning it.
  font_ = std::move(fallback);
  TOOLINFOW info = ToolInfo();
  SendMessageW(window_.Get(), TTM_NEWTOOLRECTW, 0, reinterpret_cast<LPARAM>(&info));
  SendMessageW(window_.Get(), TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&info));
  SendMessageW(window_.Get(), TTM_ACTIVATE, TRUE, 0);
  return true;
}

void TooltipHost::Clear() {
  // Emptied before ToolInfo is built, so the tip is sent the empty text.
  text_.clear();
  if (!window_.Get()) return;
  TOOLINFOW info = ToolInfo();
  SendMessageW(window_.Get(), TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&info));
  SendMessageW(window_.Get(), TTM_ACTIVATE, FALSE, 0);
}

void TooltipHost::Relay(const MSG* msg) {
  if (!window_.Get() || !msg) return;
  // The tip gets a copy, as the message takes a pointer that is not const.
  MSG copy = *msg;
  SendMessageW(window_.Get(), TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&copy));
}
