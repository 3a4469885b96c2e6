// The siblings of a grouped control (radio buttons, colour swatches, icon
// buttons, DPI stages): the window's top-level controls when the control
// sits directly on a dialog, else its parent's children. The control itself
// is left out.
#pragma once
#include <vector>

class MControl;

std::vector<MControl*> GroupSiblings(MControl& control);
