/*
 * Maps class names to factory functions and builds controls from them. Registration fills one
 * shared map, while two fixed tables decide which names a window or a panel may create. Create
 * needs a name to pass both the table check and the map lookup, so a listed name yields nothing
 * until its factory is registered, and a registered name that the table lacks is refused.
 */
#include "lumo/core/control_registry.h"

#include <map>
#include <string>

#include "lumo/core/control_list.h"
#include "lumo/core/mcontrol.h"

namespace {

// Names a window creates by itself ("CArea" first, as it is the most used).
const wchar_t* const kWindowTable[] = {
    L"CArea",        L"MText",         L"MPicture",      L"CPhotoFrame",  L"CSliderPicture", L"CGifPicture",
    L"MProgress",    L"MSlider",       L"MLevelCtrl",    L"MButton",      L"CImageButton",   L"CTextButton",
    L"CCheckButton", L"CRadioButton",  L"CColorButton",  L"MSpinButton",  L"CSpinButton",    L"CSwitchButton",
    L"CIconButton",  L"CTimerButton",  L"CHelpButton",   L"MEdit",        L"MRichEdit",      L"MEditEx",
    L"MComboBox",    L"MTabCtrl",      L"MTabLayout",    L"MListBox",     L"MPalette",       L"CColorPalette",
    L"CColorSelect", L"CirclePalette", L"CComboBoxList", L"MenuItem",     L"KeyboardCtrl",   L"CDeviceCtrl",
    L"BatteryCtrl"};

// Names a panel creates: the window's without "CComboBoxList" and
// "BatteryCtrl", plus the device page controls.
const wchar_t* const kPanelExtra[] = {L"KeyFuncControl", L"DListBox",   L"CRecordList",
                                      L"UpgradeButton",  L"DownloadButton", L"DPIControl",
                                      L"MouseKeyCtrl",   L"MouseCtrl",  L"MouseLight"};

// The map is built on first use, so the static initialisers made by LUMO_REGISTER_CONTROL can run
// in any order across source files.
std::map<std::wstring, ControlFactory>& Factories() {
  static std::map<std::wstring, ControlFactory> factories;
  return factories;
}

bool Listed(const wchar_t* const* begin, const wchar_t* const* end, const std::wstring& name) {
  for (auto it = begin; it != end; ++it) {
    if (name == *it) return true;
  }
  return false;
}

}  // namespace

ControlFactory ControlRegistry::Register(const wchar_t* class_name, ControlFactory factory) {
  if (!class_name || !*class_name) return nullptr;
  auto& factories = Factories();
  const auto it = factories.find(class_name);
  // Read before the map changes, because the assignment below overwrites this entry and erase
  // invalidates the iterator.
  ControlFactory previous = it == factories.end() ? nullptr : it->second;
  if (factory) {
    factories[class_name] = factory;
  } else if (it != factories.end()) {
    factories.erase(it);
  }
  return previous;
}

ControlFactory ControlRegistry::Find(const wchar_t* class_name) {
  if (!class_name) return nullptr;
  const auto it = Factories().find(class_name);
  return it == Factories().end() ? nullptr : it->second;
}

bool ControlRegistry::InTable(ControlTable table, const wchar_t* class_name) {
  if (!class_name) return false;
  const std::wstring name = class_name;
  if (table == ControlTable::kWindow) return Listed(std::begin(kWindowTable), std::end(kWindowTable), name);
  // The panel reuses the window's table minus these two names, then adds its own nine: 37 - 2 + 9
  // = 44.
  if (name == L"CComboBoxList" || name == L"BatteryCtrl") return false;
  return Listed(std::begin(kWindowTable), std::end(kWindowTable), name) ||
         Listed(std::begin(kPanelExtra), std::end(kPanelExtra), name);
}

MControl* ControlRegistry::Create(ControlTable table, unsigned kind, MObject* parent, PaintManager* manager,
                                  const wchar_t* class_name, unsigned id, const CRect& rect, const wchar_t* title,
                                  int p1, int p2, ControlList& areas, ControlList& children) {
  if (!class_name || !*class_name || !InTable(table, class_name)) return nullptr;
  const ControlFactory factory = Find(class_name);
  if (!factory) return nullptr;
  // Factories get an empty string in place of a null title.
  MControl* control = factory(parent, id, rect, title ? title : L"", p1, p2);
  if (!control) return nullptr;
  // The manager is set before the control enters a list. For a kind other than 0 or 1 no list
  // takes ownership, so the caller has to keep the returned pointer.
  if (manager) control->SetManager(manager);
  if (kind == 1) {
    children.Append(control);
  } else if (kind == 0) {
    areas.Append(control);
  }
  return control;
}
