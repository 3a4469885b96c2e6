// Lumo is a one-thread toolkit: the controls of a window change only on the
// thread of that window. The item lists of the device list and of the
// keyboard view, which guard themselves, are the only exception. Every
// change of a control (a repaint request, an invalidation, a new rectangle,
// visibility or enabled state) checks the thread; a change from another
// thread is a violation. Without a handler a debug build stops at an
// assertion and a release build lets it pass; a handler set here hears of
// every violation in any build.
#pragma once
#include "lumo/core/lumo_api.h"

class MControl;

using ThreadViolationHandler = void (*)(const MControl* control);

// Sets the handler (null: none) and returns the one set before.
LUMO_API ThreadViolationHandler SetThreadViolationHandler(ThreadViolationHandler handler);

// A control changed off its window's thread.
void ReportThreadViolation(const MControl* control);
