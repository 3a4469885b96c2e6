// Creation of controls by class name. Each control class registers a
// factory under its class name (LUMO_REGISTER_CONTROL in its .cpp); a window
// (PaintManager) and a panel each accept only the names of their own table.
// A factory builds the class with the arguments of its constructor shape:
//   titled                 (parent, id, rect, title, visible = p1, enabled = p2)
//   titled, visible only   (parent, id, rect, title, visible = p1)
//   plain                  (parent, id, rect, visible = p1, enabled = p2)
//   plain, visible only    (parent, id, rect, visible = p1)
#pragma once
#include <windows.h>

#include "lumo/core/geometry.h"
#include "lumo/core/lumo_api.h"

class MControl;
class MObject;
class PaintManager;
struct ControlList;

using ControlFactory = MControl* (*)(MObject* parent, unsigned id, const CRect& rect, const wchar_t* title,
                                     int p1, int p2);

enum class ControlTable { kWindow, kPanel };

class LUMO_API ControlRegistry {
 public:
  // Registers (or replaces) the factory of a class name; returns the
  // previous factory, null when there was none. Null unregisters.
  static ControlFactory Register(const wchar_t* class_name, ControlFactory factory);
  static ControlFactory Find(const wchar_t* class_name);
  // Whether the name is in the window's table (37 names) or the panel's (44).
  static bool InTable(ControlTable table, const wchar_t* class_name);

  // The creation algorithm shared by windows and panels: null for an empty,
  // unlisted or unregistered name; else the new control, attached to the
  // manager (when there is one, with InitControl) and appended to `children`
  // for kind 1 or to `areas` for kind 0 (another kind lists it nowhere).
  static MControl* Create(ControlTable table, unsigned kind, MObject* parent, PaintManager* manager,
                          const wchar_t* class_name, unsigned id, const CRect& rect, const wchar_t* title,
                          int p1, int p2, ControlList& areas, ControlList& children);
};

template <typename T>
MControl* MakeTitledControl(MObject* parent, unsigned id, const CRect& rect, const wchar_t* title, int p1, int p2) {
  return new T(parent, id, rect, title, p1, p2);
}
template <typename T>
MControl* MakeTitledVisibleControl(MObject* parent, unsigned id, const CRect& rect, const wchar_t* title, int p1,
                                   int) {
  return new T(parent, id, rect, title, p1);
}
template <typename T>
MControl* MakePlainControl(MObject* parent, unsigned id, const CRect& rect, const wchar_t*, int p1, int p2) {
  return new T(parent, id, rect, p1, p2);
}
template <typename T>
MControl* MakePlainVisibleControl(MObject* parent, unsigned id, const CRect& rect, const wchar_t*, int p1, int) {
  return new T(parent, id, rect, p1);
}

// In a control's .cpp: LUMO_REGISTER_CONTROL(MButton, MakeTitledControl);
#define LUMO_REGISTER_CONTROL(Class, Maker) \
  static const bool lumo_registered_##Class = (ControlRegistry::Register(L## #Class, &Maker<Class>), true)
