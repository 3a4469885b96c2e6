// Which window messages of the main window end every keyboard capture: the
// window is hidden (closed to the tray), minimised, or another window, of
// this program or another, takes the activation. Keys typed then belong to
// whatever the user turned to.
#pragma once
#include <windows.h>

bool EndsKeyCapture(UINT message, WPARAM wparam);
