// Puts back the machine's pointer settings that a test changed, so running
// the tests leaves no trace on it.
#pragma once
#include <windows.h>

#include "periconf/settings/pointer_settings_win32.h"

class PointerSettingsGuard {
 public:
  PointerSettingsGuard() { ok_ = ReadPointerSettings(&saved_); }
  ~PointerSettingsGuard() {
    const UINT keep = SPIF_UPDATEINIFILE | SPIF_SENDCHANGE;
    SetPointerSpeed(saved_.speed, keep);
    SystemParametersInfoW(SPI_SETMOUSE, 0, saved_.mouse, keep);
    SystemParametersInfoW(SPI_SETWHEELSCROLLLINES, saved_.wheel_lines, nullptr, keep);
    SetDoubleClickTime(saved_.double_click_ms);
  }
  PointerSettingsGuard(const PointerSettingsGuard&) = delete;
  PointerSettingsGuard& operator=(const PointerSettingsGuard&) = delete;

  bool ok() const { return ok_; }

 private:
  PointerSettings saved_;
  bool ok_ = false;
};
