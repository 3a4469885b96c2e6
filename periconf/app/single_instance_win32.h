// One copy per logon: a named mutex, and a window property marking the main
// window so a second copy can bring it to the front.
#pragma once
#include <windows.h>

#include <string>

// Takes the mutex named `name`. False when another copy holds it; the
// handle of a successful take is kept for the life of the process.
bool AcquireSingleInstance(const std::wstring& name);
// Restores and raises the first top-level window carrying the property
// `name` that answers messages, waiting up to `wait_ms` for one (a copy
// still starting has no window yet); false when none answered in time.
bool ActivateRunningCopy(const std::wstring& name, DWORD wait_ms);
// Shows a hidden or minimised window again and brings it to the front.
void BringWindowBack(HWND window);
// Marks `window` as the one a second copy looks for.
void MarkMainWindow(HWND window, const std::wstring& name);
