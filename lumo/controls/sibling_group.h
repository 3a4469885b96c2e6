// The siblings of a grouped control (radio buttons, colour swatches, icon
// buttons, DPI stages): the window's top-level controls when the control
// sits directly on a dialog, else its parent's children. The control itself
// is left out.
#pragma once
#include <functional>
#include <vector>

class MControl;

std::vector<MControl*> GroupSiblings(MControl& control);

// Visits each sibling while holding the lock of the list they live in, so
// no other thread adds or removes one during the walk.
void ForEachGroupSibling(MControl& control, const std::function<void(MControl*)>& visit);
