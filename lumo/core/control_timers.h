// Control timers: ordinary window timers of a skinned window started on
// behalf of one control. Each (control, own id) pair gets its own
// window-timer id; a tick calls the control's OnTimer on the window thread.
// Killing pauses a timer (the record and its window-timer id are kept).
#pragma once
#include <windows.h>

#include <functional>
#include <vector>

#include "lumo/core/lumo_api.h"

class MControl;

class LUMO_API ControlTimers {
 public:
  // Window-timer ids handed to controls start above this and never reach
  // the manager's own (66, 88, 99, 6553) nor the small ids windows use.
  static constexpr UINT_PTR kFirstId = 4096;
  static constexpr UINT_PTR kLastId = 0x7FFF;

  void Attach(HWND window) { window_ = window; }
  // 1 when started (or restarted after a kill); 0 when it runs already or
  // the system refused.
  int Set(MControl* control, unsigned id, unsigned ms);
  // Pauses; 1 when it was running.
  int Kill(MControl* control, unsigned id);
  // Stops and forgets every timer of the control.
  void Kill(MControl* control);
  // Stops and forgets every timer whose control matches.
  void KillIf(const std::function<bool(MControl*)>& match);
  void Clear();
  // Ticks the control of that window-timer id; false when no running record has it.
  bool OnTimer(UINT_PTR window_timer_id);
  // The window-timer id of a record, 0 when there is none.
  UINT_PTR WindowTimerId(MControl* control, unsigned id);

 private:
  struct Record {
    MControl* control;
    unsigned id;
    UINT_PTR window_timer_id;
    bool killed;
  };
  UINT_PTR NextWindowTimerId();

  HWND window_ = nullptr;
  std::vector<Record> records_;
  UINT_PTR counter_ = kFirstId;
};
