#include "lumo/core/control_list.h"

#include <algorithm>

#include "lumo/core/mcontrol.h"

ControlList::~ControlList() { DestroyAll(); }

void ControlList::Append(MControl* control) {
  ScopedLock hold(lock);
  items.push_back(control);
}

bool ControlList::Detach(MControl* control) {
  ScopedLock hold(lock);
  auto it = std::find(items.begin(), items.end(), control);
  if (it == items.end()) return false;
  items.erase(it);
  return true;
}

bool ControlList::Contains(const MControl* control) {
  ScopedLock hold(lock);
  return std::find(items.begin(), items.end(), control) != items.end();
}

void ControlList::DestroyAll() {
  std::vector<MControl*> taken;
  {
    ScopedLock hold(lock);
    taken.swap(items);
  }
  for (MControl* control : taken) delete control;
}
