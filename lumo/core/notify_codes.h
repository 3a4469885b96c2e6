// Notification codes a control sends to its parent with
// OnBaseMessage(id, code, wparam, lparam); the dialog receives them in
// OnMessage with the id of the control that sent them.
#pragma once

enum NotifyCode : unsigned {
  NotifyPressed = 1,
  NotifyClicked = 2,
  NotifyDoubleClicked = 3,
  NotifyRightClicked = 5,
  NotifyCheckKey = 7,
  NotifyScrolled = 8,
  NotifyIconPressed = 9,
  NotifyRightReleased = 24,
  NotifyEditChanged = 26,
  NotifyColorChanged = 27,
  NotifySpinChanged = 28,
  NotifyEditHidden = 29,
  NotifyEditShown = 30,
  NotifyIconClicked = 31,
};
