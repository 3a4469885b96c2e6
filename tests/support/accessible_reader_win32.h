// A window of the toolkit as a screen reader reads it: the children of its
// client object (AccessibleObjectFromWindow), and what a reader would find
// wrong with them against the window's own controls.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

class PaintManager;

struct AccessibleChild {
  long id = 0;
  long role = 0;
  long state = 0;
  std::wstring name;
  std::wstring value;
  POINT place{};  // top left, in screen coordinates
};

// Empty when the window answers no client object.
std::vector<AccessibleChild> ReadAccessibleChildren(HWND window);
// Roles of what a user acts on.
bool IsInteractiveRole(long role);
// One line per fault: an interactive child without a name or, enabled, not
// focusable; a control Tab reaches that a reader does not find at its place,
// or finds with another role, name or check state than the control has.
std::vector<std::string> ReaderFaults(HWND window, const PaintManager& manager);
