/*
 * Shares one window's timers among controls through a table of records. Set finds or adds the
 * record of a control and its own id, and OnTimer leads a window tick back to the control. Records
 * hold raw pointers, so a control's records have to be removed with Kill(control) or KillIf before
 * it is destroyed.
 */
#include "lumo/core/control_timers.h"

#include <algorithm>

#include "lumo/core/mcontrol.h"

UINT_PTR ControlTimers::NextWindowTimerId() {
  for (;;) {
    // Ids run from 4097 to 32767 and then wrap to 4097. An id kept by a killed record still counts
    // as used, so restarting that record cannot collide with another.
    counter_ = counter_ >= kLastId ? kFirstId + 1 : counter_ + 1;
    const UINT_PTR candidate = counter_;
    const bool used = std::any_of(records_.begin(), records_.end(),
                                  [candidate](const Record& r) { return r.window_timer_id == candidate; });
    if (!used) return candidate;
  }
}

int ControlTimers::Set(MControl* control, unsigned id, unsigned ms) {
  for (Record& r : records_) {
    if (r.control != control || r.id != id) continue;
    // A running timer keeps its old period; to change ms, kill it first and set it again.
    if (!r.killed) return 0;
    if (!window_ || !::SetTimer(window_, r.window_timer_id, ms, nullptr)) return 0;
    r.killed = false;
    return 1;
  }
  if (!window_) return 0;
  const UINT_PTR window_timer_id = NextWindowTimerId();
  if (!::SetTimer(window_, window_timer_id, ms, nullptr)) return 0;
  records_.push_back(Record{control, id, window_timer_id, false});
  return 1;
}

int ControlTimers::Kill(MControl* control, unsigned id) {
  for (Record& r : records_) {
    if (r.control != control || r.id != id || r.killed) continue;
    if (window_) ::KillTimer(window_, r.window_timer_id);
    r.killed = true;
    return 1;
  }
  return 0;
}

void ControlTimers::Kill(MControl* control) {
  KillIf([control](MControl* c) { return c == control; });
}

void ControlTimers::KillIf(const std::function<bool(MControl*)>& match) {
  auto keep = std::remove_if(records_.begin(), records_.end(), [&](const Record& r) {
    if (!match(r.control)) return false;
    // A killed record has no window timer left to stop, but it is removed all the same.
    if (window_ && !r.killed) ::KillTimer(window_, r.window_timer_id);
    return true;
  });
  records_.erase(keep, records_.end());
}

void ControlTimers::Clear() {
  KillIf([](MControl*) { return true; });
}

bool ControlTimers::OnTimer(UINT_PTR window_timer_id) {
  MControl* control = nullptr;
  for (const Record& r : records_) {
    if (r.window_timer_id == window_timer_id && !r.killed) control = r.control;
  }
  // After the walk: the tick may start, stop or destroy timers and controls.
  if (!control) return false;
  control->OnTimer();
  return true;
}

UINT_PTR ControlTimers::WindowTimerId(MControl* control, unsigned id) {
  for (const Record& r : records_) {
    if (r.control == control && r.id == id) return r.window_timer_id;
  }
  return 0;
}
