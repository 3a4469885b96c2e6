#include "lumo/controls/sibling_group.h"

#include "lumo/core/mcontrol.h"
#include "lumo/core/paint_manager.h"

namespace {

ControlList* SiblingList(MControl& control) {
  MObject* parent = control.GetParantObject();
  if (!parent) return nullptr;
  if (parent->IsClass(L"MDialog")) {
    return control.GetManager() ? &control.GetManager()->GetControlList() : nullptr;
  }
  if (auto* container = dynamic_cast<MControl*>(parent)) return &container->GetChildList();
  // A pop-up's face: its window's controls are the siblings.
  return control.GetManager() ? &control.GetManager()->GetControlList() : nullptr;
}

}  // namespace

void ForEachGroupSibling(MControl& control, const std::function<void(MControl*)>& visit) {
  ControlList* list = SiblingList(control);
  if (!list) return;
  ScopedLock hold(list->lock);
  for (size_t i = 0; i < list->items.size(); ++i) {
    if (list->items[i] != &control) visit(list->items[i]);
  }
}

std::vector<MControl*> GroupSiblings(MControl& control) {
  std::vector<MControl*> siblings;
  ForEachGroupSibling(control, [&siblings](MControl* other) { siblings.push_back(other); });
  return siblings;
}
