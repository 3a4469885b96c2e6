/*
 * Wraps SendInput, with the mouse functions sharing one helper. Buttons and the wheel carry no
 * position, so MoveTo has to come before a Press or Wheel meant for a given point.
 */
#include "tests/support/real_input_win32.h"

namespace realinput {
namespace {

void SendMouse(DWORD flags, LONG dx = 0, LONG dy = 0, DWORD data = 0) {
  INPUT input{};
  input.type = INPUT_MOUSE;
  input.mi.dx = dx;
  input.mi.dy = dy;
  input.mi.mouseData = data;
  input.mi.dwFlags = flags;
  SendInput(1, &input, sizeof(input));
}

}  // namespace

void MoveTo(HWND window, POINT client) {
  POINT screen = client;
  ClientToScreen(window, &screen);
  // Absolute moves count 65536 steps across the primary screen, not pixels: on a screen 1920 wide,
  // pixel 960 becomes 32768.
  SendMouse(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, MulDiv(screen.x, 65536, GetSystemMetrics(SM_CXSCREEN)),
            MulDiv(screen.y, 65536, GetSystemMetrics(SM_CYSCREEN)));
}

void Press() { SendMouse(MOUSEEVENTF_LEFTDOWN); }

void Release() { SendMouse(MOUSEEVENTF_LEFTUP); }

void PressRight() { SendMouse(MOUSEEVENTF_RIGHTDOWN); }

void ReleaseRight() { SendMouse(MOUSEEVENTF_RIGHTUP); }

void Wheel(int delta) { SendMouse(MOUSEEVENTF_WHEEL, 0, 0, static_cast<DWORD>(delta)); }

void Key(WORD virtual_key) {
  INPUT inputs[2] = {};
  for (INPUT& input : inputs) {
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = virtual_key;
    input.ki.wScan = static_cast<WORD>(MapVirtualKeyW(virtual_key, MAPVK_VK_TO_VSC));
  }
  inputs[1].ki.dwFlags = KEYEVENTF_KEYUP;
  // One call sends both events, so no other input can fall between down and up.
  SendInput(2, inputs, sizeof(INPUT));
}

}  // namespace realinput
