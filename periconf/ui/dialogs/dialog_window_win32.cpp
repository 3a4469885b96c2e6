/*
 * Places the dialogs and keeps them above other windows.
 */
#include "periconf/ui/dialogs/dialog_window.h"

#include "lumo/core/mwindow.h"

// 360 × 200 on a 1920 × 1080 screen gives left 780, top 440, right 1140, bottom 640.
CRect CentredRect(HWND window, int w, int h) {
  CRect reference(0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN));
  if (window && ::IsWindow(window)) ::GetWindowRect(window, &reference);
  const CPoint centre = reference.CenterPoint();
  const int left = centre.x - w / 2;
  const int top = centre.y - h / 2;
  return CRect(left, top, left + w, top + h);
}

void MakeTopmost(MWindow& window) {
  window.SetWindowPos(HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
}
