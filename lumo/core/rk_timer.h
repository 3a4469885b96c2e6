// RKTimer: periodic high-resolution system timers (multimedia timers) whose
// ticks arrive on the system's timer thread. A PaintManager is an RKTimer
// and uses one such timer to tick its animated controls. The timer
// resolution is raised once per process, on the first start, and released
// when the last RKTimer goes away.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

#include "lumo/core/lumo_api.h"
#include "lumo/core/scoped_handles.h"

class LUMO_API RKTimer {
 public:
  RKTimer();
  // Stops every timer of this object; no tick reaches it afterwards.
  virtual ~RKTimer();
  RKTimer(const RKTimer&) = delete;
  RKTimer& operator=(const RKTimer&) = delete;

  // Starts a periodic timer of ms; returns its id, 0 when the system
  // refused (the record is kept all the same).
  unsigned SetTimer(unsigned ms, const std::wstring& name, int application);
  // Stop one timer; return the number of records left.
  size_t KillTimer(unsigned id);
  size_t KillTimer(const std::wstring& name);
  // Stops every timer of this object.
  void KillTimer();
  int GetTimerIsRun(unsigned id);
  int GetTimerIsRun(const std::wstring& name);
  std::wstring GetTimerName(unsigned id);
  int IsAppTimer(unsigned id);

  // The live RKTimer owning a timer with that id, or null.
  static RKTimer* GetFSTimer(unsigned id);
  static void CALLBACK TimerCallProc(UINT id, UINT msg, DWORD_PTR user, DWORD_PTR dw1, DWORD_PTR dw2);

  // Process-wide timer resolution in ms, and whether it has been raised.
  static unsigned m_uAccuracy;
  static int m_bIsTmierOK;

  // On the timer thread: a tick of an application timer, with its name.
  virtual void OnMTimer(unsigned id, const std::wstring& name);
  // On the timer thread: every tick.
  virtual void OnMTimer(unsigned id) = 0;

 private:
  struct Record {
    unsigned id;
    std::wstring name;
    int application;
  };
  size_t Stop(std::vector<Record>::iterator it);

  // Guards the records: ticks read them on the timer thread.
  CriticalSection lock_;
  std::vector<Record> records_;
};
