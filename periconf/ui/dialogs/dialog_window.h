// What the program's small dialogs share: their window style, where they
// open and staying above other windows.
#pragma once
#include <windows.h>

#include "lumo/core/geometry.h"

class MWindow;

// Pop-up, visible, clip siblings, clip children (0x96000000).
inline constexpr DWORD kDialogStyle = WS_POPUP | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;

// A w × h rectangle centred on the window's rectangle; on the screen when
// `window` is null or not a window.
CRect CentredRect(HWND window, int w, int h);
// Topmost, neither moved nor sized, shown.
void MakeTopmost(MWindow& window);
