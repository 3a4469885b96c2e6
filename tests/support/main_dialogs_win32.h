// The dialogs the pages open, for tests that walk each of them: the title
// a running one is found by, a name for failure messages, and a way to
// open it over a window (returning when it is closed).
#pragma once
#include <windows.h>

#include <functional>
#include <vector>

struct DialogOpening {
  const wchar_t* title;
  const char* name;
  std::function<void(HWND owner)> open;
};

const std::vector<DialogOpening>& MainDialogs();
