/*
 * Decides from the message and its wparam alone, keeping no state; messages not listed give false.
 */
#include "periconf/ui/window/capture_end_win32.h"

bool EndsKeyCapture(UINT message, WPARAM wparam) {
  switch (message) {
    case WM_SHOWWINDOW:
    case WM_ACTIVATEAPP:
      return wparam == FALSE;
    case WM_ACTIVATE:
      // The high word tells whether the window is minimised, so only the low word is compared.
      return LOWORD(wparam) == WA_INACTIVE;
    case WM_SIZE:
      return wparam == SIZE_MINIMIZED;
    default:
      return false;
  }
}
