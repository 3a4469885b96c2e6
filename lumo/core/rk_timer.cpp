/*
 * Runs periodic multimedia timers and keeps a record of each in the RKTimer that started it. The
 * system calls TimerCallProc on its own thread with the object's pointer, and the tick goes on to
 * OnMTimer. Each object's lock_ guards its records, while the lock in Live guards the list of
 * objects and the raising and releasing of the resolution. Where both are held, as in GetFSTimer,
 * the list lock is taken first.
 */
#include "lumo/core/rk_timer.h"

#include <mmsystem.h>

#include <algorithm>

unsigned RKTimer::m_uAccuracy = 1;
int RKTimer::m_bIsTmierOK = 0;

namespace {

struct Registry {
  CriticalSection lock;
  std::vector<RKTimer*> timers;
};

// Built on first use, so even a global RKTimer can register, whatever the order of static
// initialisation.
Registry& Live() {
  static Registry registry;
  return registry;
}

void RaiseResolution() {
  TIMECAPS caps{};
  // On failure the flag stays 0, so the next SetTimer tries again.
  if (timeGetDevCaps(&caps, sizeof(caps)) != TIMERR_NOERROR) return;
  RKTimer::m_uAccuracy = std::min(std::max<unsigned>(caps.wPeriodMin, 1u), static_cast<unsigned>(caps.wPeriodMax));
  timeBeginPeriod(RKTimer::m_uAccuracy);
  RKTimer::m_bIsTmierOK = 1;
}

}  // namespace

RKTimer::RKTimer() {
  ScopedLock hold(Live().lock);
  Live().timers.push_back(this);
}

RKTimer::~RKTimer() {
  // Done before taking the list lock: killing waits for a running tick, and a tick that calls
  // GetFSTimer needs that lock.
  KillTimer();
  ScopedLock hold(Live().lock);
  auto& timers = Live().timers;
  timers.erase(std::remove(timers.begin(), timers.end(), this), timers.end());
  if (timers.empty() && m_bIsTmierOK) {
    // Must be given the same value as timeBeginPeriod, which is why m_uAccuracy keeps it.
    timeEndPeriod(m_uAccuracy);
    m_bIsTmierOK = 0;
  }
}

unsigned RKTimer::SetTimer(unsigned ms, const std::wstring& name, int application) {
  {
    ScopedLock hold(Live().lock);
    if (!m_bIsTmierOK) RaiseResolution();
  }
  const unsigned id = timeSetEvent(ms, m_uAccuracy, &RKTimer::TimerCallProc, reinterpret_cast<DWORD_PTR>(this),
                                   TIME_PERIODIC | TIME_CALLBACK_FUNCTION | TIME_KILL_SYNCHRONOUS);
  ScopedLock hold(lock_);
  records_.push_back(Record{id, name, application});
  return id;
}

// The caller holds lock_. The record is erased before the lock is let go, so no other thread can
// find and kill the same timer during the wait. The count is taken under the lock too. A record
// with id 0 has no system timer and is just dropped.
size_t RKTimer::Stop(std::vector<Record>::iterator it) {
  const unsigned id = it->id;
  records_.erase(it);
  const size_t left = records_.size();
  if (id) {
    // Unlocked: the system waits for a running tick, which may read the records.
    lock_.Leave();
    timeKillEvent(id);
    lock_.Enter();
  }
  return left;
}

size_t RKTimer::KillTimer(unsigned id) {
  ScopedLock hold(lock_);
  auto it = std::find_if(records_.begin(), records_.end(), [id](const Record& r) { return r.id == id; });
  return it == records_.end() ? records_.size() : Stop(it);
}

// Stops only the first timer of that name; others with the same name keep running. An unknown name
// leaves the count as it is.
size_t RKTimer::KillTimer(const std::wstring& name) {
  ScopedLock hold(lock_);
  auto it = std::find_if(records_.begin(), records_.end(), [&name](const Record& r) { return r.name == name; });
  return it == records_.end() ? records_.size() : Stop(it);
}

// Starts from the front each round, because Stop lets go of the lock and the records may have
// changed meanwhile.
void RKTimer::KillTimer() {
  ScopedLock hold(lock_);
  while (!records_.empty()) Stop(records_.begin());
}

int RKTimer::GetTimerIsRun(unsigned id) {
  ScopedLock hold(lock_);
  return std::any_of(records_.begin(), records_.end(), [id](const Record& r) { return r.id == id; }) ? 1 : 0;
}

int RKTimer::GetTimerIsRun(const std::wstring& name) {
  ScopedLock hold(lock_);
  return std::any_of(records_.begin(), records_.end(), [&name](const Record& r) { return r.name == name; }) ? 1
                                                                                                          : 0;
}

std::wstring RKTimer::GetTimerName(unsigned id) {
  ScopedLock hold(lock_);
  for (const Record& r : records_) {
    if (r.id == id) return r.name;
  }
  return L"";
}

int RKTimer::IsAppTimer(unsigned id) {
  ScopedLock hold(lock_);
  for (const Record& r : records_) {
    if (r.id == id) return r.application;
  }
  return 0;
}

RKTimer* RKTimer::GetFSTimer(unsigned id) {
  ScopedLock hold(Live().lock);
  for (RKTimer* timer : Live().timers) {
    if (timer->GetTimerIsRun(id)) return timer;
  }
  return nullptr;
}

// The plain OnMTimer comes first; a nonzero application value adds a second call with the name. No
// lock of this class is held while either handler runs.
void CALLBACK RKTimer::TimerCallProc(UINT id, UINT, DWORD_PTR user, DWORD_PTR, DWORD_PTR) {
  auto* timer = reinterpret_cast<RKTimer*>(user);
  if (!timer) return;
  timer->OnMTimer(id);
  if (timer->IsAppTimer(id)) timer->OnMTimer(id, timer->GetTimerName(id));
}

void RKTimer::OnMTimer(unsigned, const std::wstring&) {}
