/*
 * Collects the other controls from the list that holds a given control, choosing that list by the
 * kind of parent. The result is a fresh vector of borrowed pointers, empty when there is no list
 * to search.
 */
#include "lumo/controls/sibling_group.h"

#include "lumo/core/mcontrol.h"
#include "lumo/core/paint_manager.h"

namespace {

const std::vector<MControl*>* SiblingList(MControl& control) {
  MObject* parent = control.GetParantObject();
  // Without a parent there is no list, and GroupSiblings returns an empty vector.
  if (!parent) return nullptr;
  if (parent->IsClass(L"MDialog")) {
    return control.GetManager() ? &control.GetManager()->GetControls() : nullptr;
  }
  if (auto* container = dynamic_cast<MControl*>(parent)) return &container->GetControls();
  // A pop-up's face: its window's controls are the siblings.
  return control.GetManager() ? &control.GetManager()->GetControls() : nullptr;
}

}  // namespace

std::vector<MControl*> GroupSiblings(MControl& control) {
  std::vector<MControl*> siblings;
  if (const std::vector<MControl*>* list = SiblingList(control)) {
    for (MControl* other : *list) {
      if (other != &control) siblings.push_back(other);
    }
  }
  return siblings;
}
