// The DPI page's Windows pointer settings: read once for the page, and each
// row's change applied to Windows at once. Nothing is stored by Periconf.
#pragma once
#include "periconf/settings/pointer_page.h"

// False when Windows refused any of the four readings; *settings then holds
// those that succeeded.
bool ReadPointerSettings(PointerSettings* settings);

// Pointer speed 1..20 with SystemParametersInfo's update flags.
bool SetPointerSpeed(int speed, unsigned flags);
// Speed slider position 0..19 sets speed position + 1, saved and announced.
bool OnPointerSpeed(int position);
// Sets the acceleration (third SPI_GETMOUSE value) to 1 or 0, saved.
bool OnPointerPrecision(bool checked);
// Lines per wheel notch, saved.
bool OnWheelLines(int lines);
// One screen per notch, or back to kDefaultWheelLines; gives the line count
// the wheel row now shows (0 or kDefaultWheelLines).
int OnWheelPage(bool checked);
// Double-click time in milliseconds (200..900 on the page).
bool OnDoubleClickTime(int milliseconds);
