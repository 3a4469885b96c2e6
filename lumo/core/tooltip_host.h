// The native tooltip of a skinned window: one top-most tooltip window with
// one tool (id 1313) over the client area. The window relays its mouse
// messages so the system times the tip's appearance as usual.
#pragma once
#include <windows.h>
#include <commctrl.h>

#include <string>

#include "lumo/core/lumo_api.h"
#include "lumo/core/scoped_handles.h"

class LUMO_API TooltipHost {
 public:
  static constexpr UINT_PTR kToolId = 1313;

  // Sets the tool's text and activates the tip, creating the tooltip window
  // on first use; an empty text deactivates it. False when the tooltip
  // window cannot be created.
  bool SetText(HWND owner, const wchar_t* text);
  // Text "" and deactivated.
  void Clear();
  // Passes a mouse message of the owner to the tip; never swallows it.
  void Relay(const MSG* msg);
  HWND Window() const { return window_.Get(); }
  const std::wstring& Text() const { return text_; }
  void Destroy() { window_.Reset(); }

 private:
  bool Create(HWND owner);
  TOOLINFOW ToolInfo() const;

  // Before the window, which uses them until it is destroyed.
  ScopedFont base_font_;
  ScopedFont font_;
  ScopedWindow window_;
  HWND owner_ = nullptr;
  std::wstring text_;
};
