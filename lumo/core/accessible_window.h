// The accessible face (MSAA IAccessible) of a skinned window's client area.
// Its children are the window's visible controls that have a role, depth
// first in drawing order, numbered from 1; each is a simple element that
// answers through the control's accessibility accessors.
#pragma once
#include <windows.h>

#include <memory>
#include <vector>

class MControl;
class PaintManager;

// The controls a screen reader sees below the top-level controls.
std::vector<MControl*> AccessibleControls(const std::vector<MControl*>& tops);
// The child id of control among them; 0 when it is not one.
long AccessibleChildId(const std::vector<MControl*>& tops, const MControl* control);
// The answer to WM_GETOBJECT for OBJID_CLIENT. The source points at the
// window's manager while the window lives; a reader that keeps the object
// longer gets CO_E_OBJNOTCONNECTED.
LRESULT AnswerClientObject(const std::shared_ptr<PaintManager*>& source, HWND window, WPARAM wparam);
