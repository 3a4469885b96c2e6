#include "lumo/controls/sibling_group.h"

#include "lumo/core/mcontrol.h"
#include "lumo/core/paint_manager.h"

std::vector<MControl*> GroupSiblings(MControl& control) {
  std::vector<MControl*> siblings;
  MObject* parent = control.GetParantObject();
  if (!parent) return siblings;
  const std::vector<MControl*>* list = nullptr;
  if (parent->IsClass(L"MDialog")) {
    if (control.GetManager()) list = &control.GetManager()->GetControls();
  } else if (auto* container = dynamic_cast<MControl*>(parent)) {
    list = &container->GetControls();
  } else if (control.GetManager()) {
    // A pop-up's face: its window's controls are the siblings.
    list = &control.GetManager()->GetControls();
  }
  if (!list) return siblings;
  for (MControl* other : *list) {
    if (other != &control) siblings.push_back(other);
  }
  return siblings;
}
