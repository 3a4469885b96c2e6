// An owned, locked list of controls: a control's areas or children, or a
// window's top-level areas or controls. The lock is held by every traversal
// that reads or changes the vector; destruction happens outside the lock so a
// timer tick walking the tree is never waited on by a destructor holding it.
#pragma once
#include <vector>

#include "lumo/core/lumo_api.h"
#include "lumo/core/scoped_handles.h"

class MControl;

struct LUMO_API ControlList {
  std::vector<MControl*> items;
  CriticalSection lock;

  ControlList() = default;
  ~ControlList();
  ControlList(const ControlList&) = delete;
  ControlList& operator=(const ControlList&) = delete;

  void Append(MControl* control);
  // Removes the first occurrence; false when absent. Nothing is destroyed.
  bool Detach(MControl* control);
  bool Contains(const MControl* control);
  // Empties the list and destroys what it held.
  void DestroyAll();
};
