// The standard open and save dialogs for the exchange files.
#pragma once
#include <windows.h>

#include <string>

// `filter` is the dialog's filter list ("Text\0*.x\0"); the chosen path as
// given, or empty when cancelled.
std::wstring ChooseFile(HWND owner, bool save, const wchar_t* filter);
