/*
 * Reads a window through IAccessible and compares the answers with the toolkit's own controls.
 * ReaderFaults works from both sides: it first goes through the children the window reports and
 * checks names and focusability, then walks the control tree and asks by hit test what a reader
 * finds at each control Tab reaches. Both passes fill one list of faults. ClientObject hands out a
 * counted reference, so whoever calls it must release it.
 */
#include "tests/support/accessible_reader_win32.h"

#include <oleacc.h>

#include <functional>

#include "base/utf8_text.h"
#include "lumo/controls/button.h"
#include "lumo/controls/check_button.h"
#include "lumo/controls/color_button.h"
#include "lumo/controls/combo_box.h"
#include "lumo/controls/edit.h"
#include "lumo/controls/list_box.h"
#include "lumo/controls/slider.h"
#include "lumo/controls/tab_ctrl.h"
#include "lumo/core/paint_manager.h"
#include "lumo/device_controls/button_map_ctrl.h"
#include "lumo/device_controls/circle_palette.h"
#include "lumo/device_controls/device_ctrl.h"
#include "lumo/device_controls/dpi_control.h"
#include "lumo/device_controls/record_list.h"

namespace {

// IAccessible methods take the child number in a VARIANT of type VT_I4. Number 0 is CHILDID_SELF,
// the object itself; children start at 1.
VARIANT ChildId(long id) {
  VARIANT v;
  VariantInit(&v);
  v.vt = VT_I4;
  v.lVal = id;
  return v;
}

// Runs one getter that returns a BSTR, copies the text and frees it, since the caller owns such
// strings. A getter without text answers S_FALSE, which gives an empty string here; SysFreeString
// accepts null.
template <typename Getter>
std::wstring Text(Getter get) {
  BSTR text = nullptr;
  std::wstring out;
  if (get(&text) == S_OK && text) out.assign(text, SysStringLen(text));
  SysFreeString(text);
  return out;
}

// Each property is asked for separately, and one whose call fails keeps its default of 0 or empty,
// so a partly answered child is still returned.
AccessibleChild ReadChild(IAccessible* client, long id) {
  AccessibleChild c;
  c.id = id;
  VARIANT v;
  if (SUCCEEDED(client->get_accRole(ChildId(id), &v))) c.role = v.lVal;
  if (SUCCEEDED(client->get_accState(ChildId(id), &v))) c.state = v.lVal;
  c.name = Text([&](BSTR* text) { return client->get_accName(ChildId(id), text); });
  c.value = Text([&](BSTR* text) { return client->get_accValue(ChildId(id), text); });
  long width = 0, height = 0;
  // accLocation needs somewhere to put the size too, though only the top left corner is kept.
  client->accLocation(&c.place.x, &c.place.y, &width, &height, ChildId(id));
  return c;
}

IAccessible* ClientObject(HWND window) {
  IAccessible* client = nullptr;
  if (AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT), __uuidof(IAccessible),
                                 reinterpret_cast<void**>(&client)) != S_OK) {
    return nullptr;
  }
  return client;
}

// The role a control of each kind must be read with; 0 for a kind the
// table does not know, which must still have an interactive role.
long ExpectedRole(MControl* control) {
  // The first matching row wins. A control can pass several of these casts when one class derives
  // from another, so a special kind has to stand above the general one; moved below it, its row
  // would never be reached.
  const std::pair<std::function<bool(MControl*)>, long> kinds[] = {
      {[](MControl* c) { return dynamic_cast<CRadioButton*>(c) != nullptr; }, ROLE_SYSTEM_RADIOBUTTON},
      {[](MControl* c) { return dynamic_cast<DPIControl*>(c) != nullptr; }, ROLE_SYSTEM_RADIOBUTTON},
      {[](MControl* c) {
         // A swatch in a named group is one choice among several and reads as a radio button. One
         // without a group name falls through to the rows below.
         auto* swatch = dynamic_cast<CColorButton*>(c);
         return swatch && !swatch->GetGroupName().empty();
       },
       ROLE_SYSTEM_RADIOBUTTON},
      {[](MControl* c) { return dynamic_cast<CCheckButton*>(c) != nullptr; }, ROLE_SYSTEM_CHECKBUTTON},
      {[](MControl* c) { return dynamic_cast<MSlider*>(c) != nullptr; }, ROLE_SYSTEM_SLIDER},
      {[](MControl* c) { return dynamic_cast<CirclePalette*>(c) != nullptr; }, ROLE_SYSTEM_SLIDER},
      {[](MControl* c) { return dynamic_cast<MComboBox*>(c) != nullptr; }, ROLE_SYSTEM_COMBOBOX},
      {[](MControl* c) { return dynamic_cast<MEdit*>(c) != nullptr; }, ROLE_SYSTEM_TEXT},
      {[](MControl* c) { return dynamic_cast<MListBox*>(c) != nullptr; }, ROLE_SYSTEM_LIST},
      {[](MControl* c) { return dynamic_cast<ButtonMapCtrl*>(c) != nullptr; }, ROLE_SYSTEM_LIST},
      {[](MControl* c) { return dynamic_cast<CDeviceCtrl*>(c) != nullptr; }, ROLE_SYSTEM_LIST},
      {[](MControl* c) { return dynamic_cast<CRecordList*>(c) != nullptr; }, ROLE_SYSTEM_LIST},
      {[](MControl* c) { return dynamic_cast<MTabCtrl*>(c) != nullptr; }, ROLE_SYSTEM_PAGETABLIST},
      {[](MControl* c) { return dynamic_cast<MButton*>(c) != nullptr; }, ROLE_SYSTEM_PUSHBUTTON},
  };
  for (const auto& kind : kinds) {
    if (kind.first(control)) return kind.second;
  }
  return 0;
}

std::string Describe(const MControl* control) {
  const CRect r = control->GetRect();
  return "control " + std::to_string(control->GetControlID()) + " at (" + std::to_string(r.left) + ", " +
         std::to_string(r.top) + ")";
}

bool ReachedByTab(const MControl* control) {
  // A control with an empty rectangle is left out because it has no point at which a reader could
  // hit it.
  return control->IsVisible() && control->IsEnabled() && control->IsTabStop() && control->IsParentVisible() &&
         !control->GetRect().IsRectEmpty();
}

// Asks the client object what lies at the middle of the control, reads that child and compares
// role, name, check state and focus. Several faults can be added for one control.
void CheckTabStop(IAccessible* client, HWND window, MControl* control, std::vector<std::string>* faults) {
  const CRect r = control->GetRect();
  POINT centre{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  ClientToScreen(window, &centre);
  VARIANT hit;
  // CHILDID_SELF means the point is in the window but on no child. Without a child number there is
  // nothing to compare, so the check ends here.
  if (client->accHitTest(centre.x, centre.y, &hit) != S_OK || hit.vt != VT_I4 || hit.lVal == CHILDID_SELF) {
    faults->push_back(Describe(control) + ": a reader finds nothing there");
    return;
  }
  const AccessibleChild child = ReadChild(client, hit.lVal);
  const long role = ExpectedRole(control);
  // For a kind with a known role the two must be equal; for role 0 any interactive role will do.
  if (role ? child.role != role : !IsInteractiveRole(child.role)) {
    faults->push_back(Describe(control) + ": read with role " + std::to_string(child.role));
  }
  if (child.name != control->AccessibleName()) faults->push_back(Describe(control) + ": read with another name");
  // -1 stands for a control without a check state, such as a plain button, and skips the
  // comparison. Otherwise both sides are reduced to true or false, so a check value of 2 counts as
  // checked.
  int checked = -1;
  if (auto* check = dynamic_cast<CCheckButton*>(control)) checked = check->GetCheck();
  if (auto* swatch = dynamic_cast<CColorButton*>(control)) checked = swatch->GetCheck();
  if (checked >= 0 && ((child.state & STATE_SYSTEM_CHECKED) != 0) != (checked != 0)) {
    faults->push_back(Describe(control) + ": check state differs");
  }
  if (((child.state & STATE_SYSTEM_FOCUSED) != 0) != control->IsFocusControl()) {
    faults->push_back(Describe(control) + ": focus state differs");
  }
}

void WalkTabStops(IAccessible* client, HWND window, const std::vector<MControl*>& controls,
                  std::vector<std::string>* faults) {
  for (MControl* control : controls) {
    // A hidden control is skipped with all its children. A visible one that Tab does not reach,
    // such as a container, is not checked itself but its children still are.
    if (!control->IsVisible()) continue;
    if (ReachedByTab(control)) CheckTabStop(client, window, control, faults);
    WalkTabStops(client, window, control->GetControls(), faults);
  }
}

}  // namespace

std::vector<AccessibleChild> ReadAccessibleChildren(HWND window) {
  IAccessible* client = ClientObject(window);
  if (!client) return {};
  long count = 0;
  client->get_accChildCount(&count);
  std::vector<AccessibleChild> children;
  // Relies on the children being numbered 1 to count without gaps. If the count cannot be read it
  // stays 0 and the list is empty.
  for (long id = 1; id <= count; ++id) children.push_back(ReadChild(client, id));
  client->Release();
  return children;
}

bool IsInteractiveRole(long role) {
  for (long r : {ROLE_SYSTEM_PUSHBUTTON, ROLE_SYSTEM_CHECKBUTTON, ROLE_SYSTEM_RADIOBUTTON, ROLE_SYSTEM_SLIDER,
                 ROLE_SYSTEM_COMBOBOX, ROLE_SYSTEM_LIST, ROLE_SYSTEM_PAGETABLIST, ROLE_SYSTEM_TEXT}) {
    if (role == r) return true;
  }
  return false;
}

std::vector<std::string> ReaderFaults(HWND window, const PaintManager& manager) {
  std::vector<std::string> faults;
  for (const AccessibleChild& c : ReadAccessibleChildren(window)) {
    if (!IsInteractiveRole(c.role)) continue;
    // The child's place is in screen coordinates; client coordinates make the message independent
    // of where the window stands.
    POINT at = c.place;
    ScreenToClient(window, &at);
    const std::string which = "child " + std::to_string(c.id) + " at (" + std::to_string(at.x) + ", " +
                              std::to_string(at.y) + ") (role " + std::to_string(c.role) + ", \"" +
                              Utf8FromWide(c.name) + "\")";
    if (c.name.empty()) faults.push_back(which + ": no name");
    // The page strip is reached by Ctrl+Tab, not by Tab.
    const bool needs_focus = !(c.state & STATE_SYSTEM_UNAVAILABLE) && c.role != ROLE_SYSTEM_PAGETABLIST;
    // A disabled child is excused, since it cannot take the focus anyway.
    if (needs_focus && !(c.state & STATE_SYSTEM_FOCUSABLE)) faults.push_back(which + ": not focusable");
  }
  IAccessible* client = ClientObject(window);
  // The first pass finds no children in this case and so reports nothing; returning an empty list
  // would make an unreadable window look faultless.
  if (!client) return {"the window answers no client object"};
  WalkTabStops(client, window, manager.GetControls(), &faults);
  client->Release();
  return faults;
}
