// One entry of a combo box and of its drop-down list.
#pragma once
#include <windows.h>
#include <gdiplus.h>

#include <string>


struct ComboItem {
  std::wstring text;
  long data = 0;
  std::wstring image;  // kept and copied to the drop-down, not drawn
  Gdiplus::ARGB colour = 0;  // kept and copied, not drawn
};
