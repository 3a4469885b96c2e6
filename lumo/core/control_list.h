// An owned list of controls: a control's areas or children, or a window's
// top-level areas or controls. Like every control, it belongs to the
// window's thread.
#pragma once
#include <vector>

#include "lumo/core/lumo_api.h"

class MControl;

struct LUMO_API ControlList {
  std::vector<MControl*> items;

  ControlList() = default;
  ~ControlList();
  ControlList(const ControlList&) = delete;
  ControlList& operator=(const ControlList&) = delete;

  void Append(MControl* control);
  // Removes the first occurrence; false when absent. Nothing is destroyed.
  bool Detach(MControl* control);
  bool Contains(const MControl* control) const;
  // Empties the list and destroys what it held.
  void DestroyAll();
};
