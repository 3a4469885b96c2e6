/*
 * Fills one OPENFILENAMEW for either the open or the save dialog.
 */
#include "periconf/ui/dialogs/file_dialog_win32.h"

#include <commdlg.h>

std::wstring ChooseFile(HWND owner, bool save, const wchar_t* filter) {
  // Zeroed because the dialog reads it as the initial file name; empty means none.
  wchar_t path[MAX_PATH] = {};
  OPENFILENAMEW dialog = {};
  dialog.lStructSize = sizeof dialog;
  dialog.hwndOwner = owner;
  dialog.lpstrFilter = filter;
  dialog.lpstrFile = path;
  dialog.nMaxFile = MAX_PATH;
  // The current folder stays the program's own.
  dialog.Flags = OFN_NOCHANGEDIR | (save ? OFN_OVERWRITEPROMPT : OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST);
  const BOOL chosen = save ? GetSaveFileNameW(&dialog) : GetOpenFileNameW(&dialog);
  // The call also gives 0 on an error, which looks like a cancel here.
  return chosen ? std::wstring(path) : std::wstring();
}
