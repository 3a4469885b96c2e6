// The main window's one wait dialog: shown by the window thread after it
// posts a task, ended by the worker when the task is done. Ending may come
// from any thread at any moment, so the dialog is reached only under the
// slot's lock and deleted only by the call that showed it, after it left
// the slot.
#pragma once
#include <windows.h>

#include "lumo/core/scoped_handles.h"

class WaitDlg;

class WaitDialogSlot {
 public:
  WaitDialogSlot() = default;
  WaitDialogSlot(const WaitDialogSlot&) = delete;
  WaitDialogSlot& operator=(const WaitDialogSlot&) = delete;

  // How often End has been called. Taken before posting a task, it lets
  // Show see that the task already ended.
  unsigned EndCount();
  // Window thread. Closes the wait dialog that is open, then runs a new one
  // modally over `parent` until End — unless End was called since
  // `end_count` was taken: a fast task can finish before its dialog opens,
  // and a dialog opened after that would never end.
  void Show(HWND parent, unsigned end_count);
  // Any thread: ends the open wait dialog (DoOK), if there is one.
  void End();
  // Whether a wait dialog is open.
  bool IsOpen();

 private:
  CriticalSection lock_;
  WaitDlg* open_ = nullptr;
  unsigned ends_ = 0;
};
