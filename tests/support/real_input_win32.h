// Real mouse input through the system's input queue, at client coordinates
// of a window. The caller pumps its messages afterwards.
#pragma once
#include <windows.h>

namespace realinput {

void MoveTo(HWND window, POINT client);
void Press();
void Release();
void Wheel(int delta);

}  // namespace realinput
