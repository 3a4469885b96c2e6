/*
 * Holds raw control pointers that it owns: Append takes a control over, Detach gives it back
 * undeleted, and the destructor deletes the rest.
 */
#include "lumo/core/control_list.h"

#include <algorithm>

#include "lumo/core/mcontrol.h"

ControlList::~ControlList() { DestroyAll(); }

// A control must be listed only once, since DestroyAll deletes each entry.
void ControlList::Append(MControl* control) { items.push_back(control); }

bool ControlList::Detach(MControl* control) {
  auto it = std::find(items.begin(), items.end(), control);
  if (it == items.end()) return false;
  items.erase(it);
  return true;
}

bool ControlList::Contains(const MControl* control) const {
  return std::find(items.begin(), items.end(), control) != items.end();
}

void ControlList::DestroyAll() {
  // Taken out first: a destructor that looks at the list finds it empty.
  std::vector<MControl*> taken;
  taken.swap(items);
  for (MControl* control : taken) delete control;
}
