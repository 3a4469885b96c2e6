// The stand-in main window the dialogs open over (1200 × 720, at 0, 0).
#pragma once
#include <windows.h>

HWND StandInWindow();
