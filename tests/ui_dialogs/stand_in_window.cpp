#include "tests/ui_dialogs/stand_in_window.h"

#include "lumo/core/mdialog.h"

// Lives until the process ends: destroying an activated window under Wine
// without a window manager waits for the X server.
HWND StandInWindow() {
  static MDialog* window = [] {
    static ULONG_PTR token = 0;
    Gdiplus::GdiplusStartupInput input;
    Gdiplus::GdiplusStartup(&token, &input, nullptr);
    auto* created = new MDialog;
    created->Create(nullptr, L"Dialog test main window", WS_POPUP | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN,
                    0, CRect(0, 0, 1200, 720));
    return created;
  }();
  return window->GetSafeHwnd();
}
