// Typed creation: builds a control with its own constructor inside a panel or
// a window, which owns it from then on, and hands back the typed pointer the
// caller keeps. Creation by class name stays for skins and the gallery; code
// that knows the class uses these and never looks a control up by id again.
#pragma once
#include <type_traits>

#include "lumo/controls/panel.h"
#include "lumo/core/mskin_window.h"

namespace lumo {

// Areas are drawn beneath the children and never take the mouse first.
enum class Layer : unsigned { kArea = 0, kChild = 1 };

// Calls whichever of the four constructor shapes T has, visible and enabled.
template <typename T>
T* Construct(MObject* parent, unsigned id, const CRect& rect, const wchar_t* text) {
  if constexpr (std::is_constructible_v<T, MObject*, unsigned, CRect, const wchar_t*, int, int>) {
    return new T(parent, id, rect, text, 1, 1);
  } else if constexpr (std::is_constructible_v<T, MObject*, unsigned, CRect, const wchar_t*, int>) {
    return new T(parent, id, rect, text, 1);
  } else if constexpr (std::is_constructible_v<T, MObject*, unsigned, CRect, int, int>) {
    return new T(parent, id, rect, 1, 1);
  } else {
    static_assert(std::is_constructible_v<T, MObject*, unsigned, CRect, int>, "not a control constructor shape");
    return new T(parent, id, rect, 1);
  }
}

}  // namespace lumo

template <typename T>
T* Make(MPanel& parent, unsigned id, CRect rect = CRect(), const wchar_t* text = L"",
        lumo::Layer layer = lumo::Layer::kChild) {
  T* control = lumo::Construct<T>(&parent, id, rect, text);
  if (layer == lumo::Layer::kArea) {
    parent.AddArea(control);
  } else {
    parent.AddControl(control);
  }
  return control;
}

template <typename T>
T* Make(MSkinWindow& window, unsigned id, CRect rect = CRect(), const wchar_t* text = L"",
        lumo::Layer layer = lumo::Layer::kChild) {
  T* control = lumo::Construct<T>(static_cast<MObject*>(&window), id, rect, text);
  window.GetPaintManager().AddControl(control, static_cast<unsigned>(layer));
  return control;
}
