// Real mouse input through the system's input queue, at client coordinates
// of a window. The caller pumps its messages afterwards.
#pragma once
#include <windows.h>

namespace realinput {

void MoveTo(HWND window, POINT client);
void Press();
void Release();
void PressRight();
void ReleaseRight();
void Wheel(int delta);
// A key pressed and released, as the keyboard would send it.
void Key(WORD virtual_key);

}  // namespace realinput
