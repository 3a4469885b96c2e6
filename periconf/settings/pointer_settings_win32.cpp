/*
 * Reads the pointer settings through the Windows API and applies each row's change straight back
 * to it. The speed and wheel handlers go through small setters, and nothing is cached between
 * calls.
 */
#include "periconf/settings/pointer_settings_win32.h"

#include <windows.h>

namespace {

bool SetWheelLines(UINT lines) {
  return SystemParametersInfoW(SPI_SETWHEELSCROLLLINES, lines, nullptr, SPIF_UPDATEINIFILE) != FALSE;
}

}  // namespace

bool ReadPointerSettings(PointerSettings* settings) {
  bool all = SystemParametersInfoW(SPI_GETMOUSESPEED, 0, &settings->speed, 0) != FALSE;
  // The call stands before && so that it runs even after an earlier failure.
  all = SystemParametersInfoW(SPI_GETMOUSE, 0, settings->mouse, 0) != FALSE && all;
  UINT lines = 0;
  if (SystemParametersInfoW(SPI_GETWHEELSCROLLLINES, 0, &lines, 0)) {
    settings->wheel_lines = lines;
  } else {
    all = false;
  }
  settings->double_click_ms = GetDoubleClickTime();
  return all;
}

bool SetPointerSpeed(int speed, UINT flags) {
  // Windows reads the speed from the pointer argument, Wine from the first.
  return SystemParametersInfoW(SPI_SETMOUSESPEED, static_cast<UINT>(speed),
                               reinterpret_cast<void*>(static_cast<INT_PTR>(speed)), flags) != FALSE;
}

bool OnPointerSpeed(int position) { return SetPointerSpeed(position + 1, SPIF_UPDATEINIFILE | SPIF_SENDCHANGE); }

// Reads the triple first, so that both thresholds go back unchanged beside the new acceleration.
bool OnPointerPrecision(bool checked) {
  int mouse[3] = {0, 0, 0};
  if (!SystemParametersInfoW(SPI_GETMOUSE, 0, mouse, 0)) return false;
  mouse[2] = checked ? 1 : 0;
  return SystemParametersInfoW(SPI_SETMOUSE, 0, mouse, SPIF_UPDATEINIFILE) != FALSE;
}

// A negative count is refused before the cast, which would turn -1 into 0xFFFFFFFF, the value of
// kWheelPageScroll.
bool OnWheelLines(int lines) { return lines >= 0 && SetWheelLines(static_cast<UINT>(lines)); }

int OnWheelPage(bool checked) {
  SetWheelLines(checked ? kWheelPageScroll : kDefaultWheelLines);
  return checked ? 0 : static_cast<int>(kDefaultWheelLines);
}

bool OnDoubleClickTime(int milliseconds) { return SetDoubleClickTime(static_cast<UINT>(milliseconds)) != FALSE; }
