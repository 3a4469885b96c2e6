#include "periconf/ui/dialogs/wait_dialog_slot.h"

#include <memory>

#include "periconf/ui/dialogs/wait_dlg.h"

unsigned WaitDialogSlot::EndCount() {
  ScopedLock hold(lock_);
  return ends_;
}

void WaitDialogSlot::Show(HWND parent, unsigned end_count) {
  auto dialog = std::make_unique<WaitDlg>();
  {
    ScopedLock hold(lock_);
    // The dialog shown before is only closed here: the Show call running
    // it, further down this thread's stack, deletes it when its loop ends.
    if (open_) open_->DestroyWindow();
    open_ = nullptr;
    if (ends_ != end_count) return;
  }
  if (!dialog->Create(parent)) return;
  {
    ScopedLock hold(lock_);
    if (ends_ != end_count) {
      dialog->DestroyWindow();
      return;
    }
    open_ = dialog.get();
  }
  dialog->ShowModal(SW_SHOW);
  ScopedLock hold(lock_);
  if (open_ == dialog.get()) open_ = nullptr;
}

void WaitDialogSlot::End() {
  ScopedLock hold(lock_);
  ++ends_;
  if (open_) open_->DoOK();
}

bool WaitDialogSlot::IsOpen() {
  ScopedLock hold(lock_);
  return open_ != nullptr && open_->IsValid();
}
